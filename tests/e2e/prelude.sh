# Sourced by the end-to-end scripts: what each of them does before it drives the program.

# Ends the test as skipped (CTest's code 77) when one of the tools is not installed.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (bash scripts/setup.sh test installs it)"
            exit 77
        fi
    done
}

# A scratch folder for the test's files, removed however the script ends.
make_workdir() {
    workdir=$(mktemp -d)
    trap 'rm -rf "$workdir"' EXIT
}

# A time limit of the plain build, in seconds, as this build needs it: CTest passes on the
# factor by which a slower build (the sanitizer's) multiplies every limit.
scaled() {
    echo $(($1 * ${PEGULON_TEST_TIME_FACTOR:-1}))
}

fail() {
    echo "FAIL: $*"
    exit 1
}

# drive_on_own_display SECONDS DRIVE_SCRIPT ARGS...: runs the script that drives the program on a
# virtual X server of its own, within the scaled limit; when it does not finish, shows what the
# program wrote to $workdir/report.log and fails the test. Not display 99, where another test's
# server may still be going away: xvfb-run -a would take it as free.
drive_on_own_display() {
    local seconds=$1
    shift
    if ! timeout "$(scaled "$seconds")" xvfb-run -a -n $((100 + RANDOM % 400)) bash "$@"; then
        echo "FAIL: driving the program did not finish"
        cat "$workdir/report.log" 2>/dev/null || true
        exit 1
    fi
}
