# Shared by the end-to-end scripts (sourced, not a test itself): a fresh working folder with the
# program's data, a virtual X server on a free display, the program started in that folder, and
# everything ended again on exit. Waits poll for what they wait for, up to a deadline in seconds,
# so that a loaded machine only makes them slower; ending a process that does not listen (a
# program sitting in a message box, say) escalates to SIGKILL.

work_dir=$(mktemp -d /tmp/kavo-e2e-XXXXXX)
# No sound card on a test machine, and none wanted: SDL's driver that plays nothing. A script that
# listens names its own driver for the program.
export SDL_AUDIODRIVER=dummy
xvfb_pid=""
program_pid=""

# Seconds a process gets to end after SIGTERM before it is killed.
readonly kill_grace_seconds=5

# True while process group $1 has a member that is not a zombie (an ended process not yet
# waited for).
group_alive() {
    ps -e -o pgid=,stat= | awk -v group="$1" '$1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

# Ends process $1 (and with "group", every process of its process group): SIGTERM, then SIGKILL
# once the grace time has passed.
end_process() {
    local pid=$1 target=$1
    [[ ${2:-} == group ]] && target=-$1
    kill -TERM -- "$target" 2>/dev/null || return 0
    local deadline=$((SECONDS + kill_grace_seconds))
    while ((SECONDS < deadline)); do
        if [[ ${2:-} == group ]]; then
            group_alive "$pid" || break
        else
            kill -0 "$pid" 2>/dev/null || break
        fi
        sleep 0.1
    done
    kill -KILL -- "$target" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    if [[ -n $program_pid ]]; then
        end_process "$program_pid" group
        program_pid=""
    fi
    if [[ -n $xvfb_pid ]]; then
        end_process "$xvfb_pid"
        xvfb_pid=""
    fi
    rm -rf "$work_dir"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -f $work_dir/program.log ]]; then
        echo "--- program output:" >&2
        cat "$work_dir/program.log" >&2
    fi
    exit 1
}

program_running() {
    [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null
}

# Fails at once when the program has ended while the script waits for something of it.
expect_running() {
    program_running || fail "the program ended ${1:-unasked}"
}

# Several test runs may share the machine: take the first display nobody holds, and move on when
# another server wins the race for it.
start_xvfb() {
    local number deadline
    for number in $(seq 91 160); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        # -noreset: by default the server starts over when its last client leaves, and refuses
        # connections meanwhile; a program started just after another one quit would find no X
        # server (SDL then falls back to a headless driver and the start fails).
        Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset "$@" >"$work_dir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        deadline=$((SECONDS + 10))
        while ((SECONDS < deadline)); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            # Only a server whose lock holds our own server's id is ours: another run may have
            # won the race for this display.
            if [[ $(tr -d " " 2>/dev/null <"/tmp/.X$number-lock") == "$xvfb_pid" ]] &&
                DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$number"
                return 0
            fi
            sleep 0.1
        done
        end_process "$xvfb_pid"
        xvfb_pid=""
    done
    fail "no virtual X server could be started"
}

# Copies the data folder (which may be empty or missing) into the working folder.
copy_data() {
    if [[ -n ${1:-} && -d $1 ]]; then
        cp -r "$1/." "$work_dir/"
    fi
    rm -f "$work_dir/res.cfg"
}

# Every process the program starts inherits this mark in its environment, also those that leave
# its process group (the mode guardian has a session of its own) or its parentage (a daemon).
readonly run_mark="KAVO_E2E_RUN=$$-$RANDOM"

# Starts the program in the working folder, in a process group of its own whose id is the
# program's (a message box is drawn by a child it forks); its output goes to program.log.
start_program() {
    cd "$work_dir" || fail "no working folder"
    setsid env "$run_mark" "$@" >"$work_dir/program.log" 2>&1 &
    program_pid=$!
}

# The pids of the running processes (zombies aside) that carry the run's mark.
marked_processes() {
    local environ pid
    for environ in $(grep -lzxF "$run_mark" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [[ $(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) == Z ]] && continue
        echo "$pid"
    done
}

# Waits up to $1 seconds for the program's window to be mapped and prints its id.
wait_for_window() {
    local deadline=$((SECONDS + $1)) window
    while ((SECONDS < deadline)); do
        expect_running "before its window appeared"
        window=$(xdotool search --onlyvisible --name '^Kavo Ship - OpenGL$' 2>/dev/null | head -n 1) || true
        if [[ -n $window ]]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    fail "the window did not appear within $1 seconds"
}

# Photographs the screen into $1.
shoot() {
    import -window root "$1" 2>/dev/null || fail "no screenshot"
}

# Number of pixels in region WxH+X+Y ($2) of picture $1 whose r, g, b meet an awk condition ($3).
count_pixels() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- |
        sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk "{ r = \$1; g = \$2; b = \$3; if ($3) n++ } END { print n + 0 }"
}

# Number of pixels that differ between pictures $1 and $2 (of one size).
pixels_differing() {
    # compare's status says only whether the pictures differ.
    compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | awk '{ print $1 }' || true
}

# Conditions on a pixel's r, g, b for the HUD's colours (read by the scripts that source this).
# shellcheck disable=SC2034
readonly green_text='g > 200 && r < 140 && b < 140'
# shellcheck disable=SC2034
readonly white_text='r > 200 && g > 200 && b > 200'
# shellcheck disable=SC2034
readonly red_text='r > 200 && g < 140 && b < 140'
# The status lines at the top left of a 1024 x 768 screen.
readonly status_area='300x70+0+0'

# A message box blocks the program until someone answers it: once one shows, nothing the
# script waits for will come. Its text also goes to the program's standard error.
expect_no_message() {
    if grep -q '^Error' "$work_dir/program.log" 2>/dev/null; then
        fail "the program showed a message"
    fi
}

# Photographs the screen into $1 until region $2 holds more than $3 pixels meeting condition $4,
# for up to $5 seconds; false when it never does.
wait_for_pixels() {
    local deadline=$((SECONDS + $5))
    while ((SECONDS < deadline)); do
        expect_running "while the script waited for the picture"
        expect_no_message
        shoot "$1"
        (($(count_pixels "$1" "$2" "$4") > $3)) && return 0
        sleep 0.2
    done
    return 1
}

# The first frame is there when the HUD is: the status lines in the Kavo Ship's green. Neither a
# black window nor a message box is a frame.
wait_for_first_frame() {
    wait_for_pixels "$1" "$status_area" 150 "$green_text" "$2" ||
        fail "no HUD (green status lines) on the screen within $2 seconds"
}

# Waits up to $1 seconds for the program to end and checks its exit status: $2 is a number, or
# "nonzero". Nothing of the program may outlive it: no process of its process group is left.
expect_exit() {
    local deadline=$((SECONDS + $1)) status=0 group=$program_pid
    while ((SECONDS < deadline)) && program_running; do
        sleep 0.1
    done
    program_running && fail "the program did not end within $1 seconds"
    wait "$program_pid" || status=$?
    program_pid=""
    if [[ $2 == nonzero ]]; then
        [[ $status -ne 0 ]] || fail "exit status 0, expected a failure status"
    else
        [[ $status -eq $2 ]] || fail "exit status $status, expected $2"
    fi
    if group_alive "$group"; then
        end_process "$group" group
        fail "a process of the program is still running after it ended"
    fi
    # What left the group (the guardian, a session bus launched for it) ends within a second.
    local left deadline=$((SECONDS + 2))
    while left=$(marked_processes) && [[ -n $left ]] && ((SECONDS < deadline)); do
        sleep 0.1
    done
    if [[ -n $left ]]; then
        ps -o pid=,args= -p "${left//$'\n'/,}" >&2 || true
        kill -KILL $left 2>/dev/null || true
        fail "processes started for the program outlived it (above)"
    fi
}

expect_clean_exit() {
    expect_exit "$1" 0
}
