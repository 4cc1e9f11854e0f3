#!/usr/bin/env bash
# The program on a Wayland desktop, natively: weston nested in a private virtual X server (its
# output is a window on the X root), the program started with only WAYLAND_DISPLAY set. At the
# output's own size (1024x768, the default res.cfg) and at 800x600, which the compositor scales
# up, the first frame must show the green HUD on the output, and Escape, typed through the
# compositor, must end the program with status 0. Where XWayland is installed, the program is
# also run as an X11 client of the same compositor: its window must cover the output from the
# corner (a full-screen request the compositor dropped leaves a plain window lower down).
# Skips (exit 77) where weston cannot start.
# Usage: bash wayland.sh <kavo-ship program> <data folder>
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.bash"

weston_pid=""
runtime_dir=""

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

cleanup_weston() {
    if [[ -n $program_pid ]]; then
        end_process "$program_pid" group
        program_pid=""
    fi
    if [[ -n $weston_pid ]]; then
        end_process "$weston_pid"
        weston_pid=""
    fi
    [[ -z $runtime_dir ]] || rm -rf "$runtime_dir"
    cleanup
}
trap cleanup_weston EXIT

# weston's X11 back end draws its output into a window of the virtual X server; the pixman
# renderer needs no GPU. Its socket in a private runtime folder says it is ready.
start_weston() {
    command -v weston >/dev/null || skip "weston is not installed"
    runtime_dir=$(mktemp -d /tmp/kavo-wayland-XXXXXX)
    chmod 700 "$runtime_dir"
    export XDG_RUNTIME_DIR=$runtime_dir
    local xwayland=()
    command -v Xwayland >/dev/null && xwayland=(--xwayland)
    weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
        --socket=kavo-e2e "${xwayland[@]}" >"$work_dir/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
        kill -0 "$weston_pid" 2>/dev/null || break
        [[ -S $runtime_dir/kavo-e2e ]] && return 0
        sleep 0.1
    done
    tail -n 5 "$work_dir/weston.log" >&2 || true
    skip "weston could not be started here; see above"
}

# The program sees Wayland only: no X display to fall back on.
start_on_wayland() {
    start_program env -u DISPLAY WAYLAND_DISPLAY=kavo-e2e "$program"
}

# The keyboard focus reaches a new surface a little after it is drawn; a key sent before that is
# lost, so Escape is pressed again (a few times at most) until the program ends.
press_escape_until_ended() {
    for _ in $(seq 5); do
        xdotool key Escape
        for _ in $(seq 10); do
            program_running || return 0
            sleep 0.1
        done
    done
}

# The X display weston's XWayland listens on, if it has one.
xwayland_display() {
    sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work_dir/weston.log" | head -n 1
}

start_on_xwayland() {
    start_program env DISPLAY="$1" WAYLAND_DISPLAY=kavo-e2e SDL_VIDEODRIVER=x11 "$program"
}

run_at() {
    wait_for_first_frame "$work_dir/frame.png" 30
    press_escape_until_ended
    expect_clean_exit 10
    echo "$1: HUD drawn on the compositor's output, Escape ended it with 0"
}

start_xvfb
start_weston
echo "weston nested in $DISPLAY"
copy_data "${2:-}"

start_on_wayland
run_at "1024x768 (default res.cfg)"
[[ -f $work_dir/res.cfg ]] || fail "no default res.cfg was written"

printf '800 600 32 \t// resolution, bitrate\n85\n1\n2\n1\n' >"$work_dir/res.cfg"
start_on_wayland
run_at "800x600, scaled by the compositor"

x_display=$(xwayland_display)
if [[ -n $x_display ]]; then
    printf '1024 768 32 \t// resolution, bitrate\n85\n1\n2\n1\n' >"$work_dir/res.cfg"
    start_on_xwayland "$x_display"
    run_at "X11 through XWayland"
else
    echo "XWayland is not installed: the X11 client run is left out"
fi

echo "PASS"
