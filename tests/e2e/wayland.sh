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
    if [[ -n $program_pid ]] && kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    program_pid=""
    if [[ -n $weston_pid ]]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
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

# Pixels of the HUD's green where "Engine power" is written, on the compositor's output.
hud_pixels() {
    import -window root -crop 300x40+0+0 miff:- 2>/dev/null |
        convert - +repage -fuzz 25% -fill white -opaque lime -fill black +opaque white \
            -format '%[fx:round(mean*w*h)]' info: 2>/dev/null || echo 0
}

expect_hud() {
    for _ in $(seq 300); do
        kill -0 "$program_pid" 2>/dev/null || fail "$1: the program ended before drawing"
        (($(hud_pixels) > 20)) && return 0
        sleep 0.1
    done
    import -window root "$work_dir/no-hud.png" 2>/dev/null || true
    fail "$1: no HUD on the compositor's output"
}

# The program sees Wayland only: no X display to fall back on.
start_on_wayland() {
    cd "$work_dir"
    env -u DISPLAY WAYLAND_DISPLAY=kavo-e2e "$program" >"$work_dir/program.log" 2>&1 &
    program_pid=$!
}

# The keyboard focus reaches a new surface a little after it is drawn; a key sent before that is
# lost, so Escape is pressed again (a few times at most) until the program ends.
press_escape_until_ended() {
    for _ in $(seq 5); do
        xdotool key Escape
        for _ in $(seq 10); do
            kill -0 "$program_pid" 2>/dev/null || return 0
            sleep 0.1
        done
    done
}

# The X display weston's XWayland listens on, if it has one.
xwayland_display() {
    sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work_dir/weston.log" | head -n 1
}

start_on_xwayland() {
    cd "$work_dir"
    env DISPLAY="$1" WAYLAND_DISPLAY=kavo-e2e SDL_VIDEODRIVER=x11 "$program" \
        >"$work_dir/program.log" 2>&1 &
    program_pid=$!
}

run_at() {
    expect_hud "$1"
    press_escape_until_ended
    expect_clean_exit 100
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
