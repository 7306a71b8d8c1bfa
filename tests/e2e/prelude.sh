# Sourced by the end-to-end scripts: what each of them does before it drives the program.

# require_tools [--for PURPOSE] TOOL...: ends the test as skipped (CTest's code 77) when one of
# the tools is not installed; scripts/setup.sh PURPOSE (test unless named) installs them.
require_tools() {
    local purpose=test tool
    if [[ ${1-} == --for ]]; then
        purpose=$2
        shift 2
    fi
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (bash scripts/setup.sh $purpose installs it)"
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

# start_own_display [-screen WIDTHxHEIGHTxDEPTH] [-noreset]: starts a virtual X server of the
# script's own and exports DISPLAY and XAUTHORITY for it; end_own_display ends it. The screen is
# 1280x1024x24 unless -screen names another; -noreset keeps the root window's resources when the
# last client goes. Xvfb takes the first free display number itself and tells it (-displayfd):
# no other server on the machine can take the number between its choice and the start. As under
# xvfb-run, only a client with the server's cookie gets in.
start_own_display() {
    local screen=1280x1024x24 options=()
    while (($#)); do
        case $1 in
        -screen)
            screen=$2
            shift 2
            ;;
        -noreset)
            options+=(-noreset)
            shift
            ;;
        *)
            echo "start_own_display: unknown option $1" >&2
            return 2
            ;;
        esac
    done
    own_display_dir=$(mktemp -d)
    local auth=$own_display_dir/auth cookie number=
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # The server takes every cookie of its file, whatever display the entry names; a client
    # looks for the entry of its display, added once the number is known.
    : >"$auth"
    xauth -q -f "$auth" add :0 . "$cookie"
    mkfifo "$own_display_dir/number"
    Xvfb -displayfd 3 -nolisten tcp -auth "$auth" -screen 0 "$screen" "${options[@]}" \
        3>"$own_display_dir/number" 2>"$own_display_dir/server.log" &
    own_display_pid=$!
    # The number comes once the server takes clients; a server that ends first closes the pipe.
    read -r -t "$(scaled 30)" number <"$own_display_dir/number" || true
    if [[ ! $number =~ ^[0-9]+$ ]]; then
        echo "FAIL: the virtual X server did not start:"
        cat "$own_display_dir/server.log"
        end_own_display
        return 1
    fi
    xauth -q -f "$auth" add ":$number" . "$cookie"
    export DISPLAY=:$number XAUTHORITY=$auth
}

end_own_display() {
    if [[ -n ${own_display_pid-} ]]; then
        kill "$own_display_pid" 2>/dev/null || true
        wait "$own_display_pid" 2>/dev/null || true
        own_display_pid=
    fi
    [[ -z ${own_display_dir-} ]] || rm -rf "$own_display_dir"
    own_display_dir=
}

# on_own_display [-screen WIDTHxHEIGHTxDEPTH] [-noreset] SECONDS COMMAND [ARG...]: runs the command
# on a virtual X server of its own (start_own_display) within the scaled limit, and ends the
# server however the command ends. Returns the command's status, 124 when it ran out of time.
# The caller's DISPLAY stays as it was.
on_own_display() (
    options=()
    while [[ $1 == -* ]]; do
        if [[ $1 == -screen ]]; then
            options+=("$1" "$2")
            shift
        else
            options+=("$1")
        fi
        shift
    done
    seconds=$1
    shift
    trap end_own_display EXIT
    start_own_display "${options[@]}" || exit 1
    status=0
    timeout "$(scaled "$seconds")" "$@" || status=$?
    exit "$status"
)

# drive_on_own_display [-screen WIDTHxHEIGHTxDEPTH] SECONDS DRIVE_SCRIPT ARGS...: runs the script
# that drives the program on a virtual X server of its own (on_own_display), within the scaled
# limit; when it does not finish, shows what the program wrote to $workdir/report.log and fails
# the test.
drive_on_own_display() {
    local options=()
    if [[ $1 == -screen ]]; then
        options=("$1" "$2")
        shift 2
    fi
    local seconds=$1
    shift
    if ! on_own_display "${options[@]}" "$seconds" bash "$@"; then
        echo "FAIL: driving the program did not finish"
        cat "$workdir/report.log" 2>/dev/null || true
        exit 1
    fi
}

# start_in_german PROGRAM LOG [NAME=VALUE...]: starts the program in German, with the variables
# given, its output added to LOG, and sets $pid; the script's end ends it (end_program, its EXIT
# trap). Waits for the Info window that greets every start and the main window behind it, and
# sets $info and $main to them.
start_in_german() {
    local program=$1 log=$2
    shift 2
    env "$@" LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$program" >>"$log" 2>&1 &
    pid=$!
    trap end_program EXIT
    info=$(timeout "$(scaled 30)" xdotool search --sync --onlyvisible --name '^Info$' | head -n1)
    main=$(timeout "$(scaled 10)" xdotool search --sync --onlyvisible --name '^Pegulon 3\.1$' | head -n1)
}

end_program() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# check_report FILE WHAT: the report in FILE is the expected one (expected_report.sh), byte for
# byte; else the test fails, WHAT named, with the bytes that differ.
check_report() {
    local report expected_report
    # shellcheck source=expected_report.sh
    source "$(dirname "${BASH_SOURCE[0]}")/expected_report.sh"
    report=$(cat "$1"; printf x)
    report=${report%x}
    if [[ "$report" != "$expected_report" ]]; then
        echo "FAIL: $2 differs from the expected one:"
        diff <(printf '%s' "$expected_report" | od -c) <(printf '%s' "$report" | od -c) | head -40
        exit 1
    fi
}
