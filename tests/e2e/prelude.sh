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
