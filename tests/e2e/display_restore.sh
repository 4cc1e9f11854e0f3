#!/usr/bin/env bash
# The desktop gets its own mode back, end to end, on a screen that really switches modes: an X
# server with the dummy video driver (Xvfb has one fixed mode). The desktop runs at 1024x768 and
# the program asks for 800x600 with 2 samples, so start-up builds its window twice: the screen
# must switch once only. The program is ended three ways (Escape, SIGTERM, SIGINT); each time it
# must return 0 with the desktop back at 1024x768. In the first run another window takes the
# focus and gives it back: the desktop mode must come back meanwhile, and the program's mode when
# it has the focus again. Then F11 shows the program in a window of its picture's size, the world
# moving in it: the desktop's mode is back, and stays when the focus goes and comes back; Alt+Enter makes it full screen in its mode again. Then
# it is killed (SIGKILL, SIGSEGV) without its tear-down: the desktop must still come back within 2
# seconds, with no process of the program left, also with a stale WAYLAND_DISPLAY, when SIGTERM
# and SIGKILL go to its whole process group at once, and when SIGKILL comes at moments of start-up
# around the switch itself. Last, a second program starts while the first holds its mode: it must
# not switch (and say so), and after the first, then the second, end with Escape and status 0,
# the desktop must be back at 1024x768.
# Skips (exit 77) when no such X server can run here.
# Usage: bash display_restore.sh <kavo-ship program> <data folder>
set -euo pipefail
program=$(realpath "$1")
script_dir=$(cd "$(dirname "$0")" && pwd)
source "$script_dir/xvfb_session.bash"

readonly desktop_size=1024x768
readonly program_size=800x600
xorg_pid=""
other_pid=""
sampler_pid=""
second_pid=""

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# The shared clean-up ends the program and removes the folder; the X server and the other window
# are ours to end before that.
cleanup_xorg() {
    if [[ -n $sampler_pid ]]; then
        kill "$sampler_pid" 2>/dev/null || true
        wait "$sampler_pid" 2>/dev/null || true
    fi
    if [[ -n $other_pid ]]; then
        end_process "$other_pid"
        other_pid=""
    fi
    if [[ -n $program_pid ]]; then
        end_process "$program_pid" group
        program_pid=""
    fi
    if [[ -n $second_pid ]]; then
        end_process "$second_pid" group
        second_pid=""
    fi
    if [[ -n $xorg_pid ]]; then
        end_process "$xorg_pid"
        xorg_pid=""
    fi
    cleanup
}
trap cleanup_xorg EXIT

# The server's own errors, without its complaints about the missing system bus.
xorg_log_tail() {
    if [[ -f $work_dir/xorg.log ]]; then
        grep -E '\(EE\)|Fatal' "$work_dir/xorg.log" | grep -v dbus | tail -n 5 >&2 || true
    fi
    if [[ -f $work_dir/xorg.out ]]; then
        tail -n 5 "$work_dir/xorg.out" >&2 || true
    fi
}

# Like the virtual server of the other scripts: the first free display, moving on when another
# server wins the race for it. -sharevts and -novtswitch keep it off the machine's consoles.
start_xorg() {
    command -v Xorg >/dev/null || skip "Xorg is not installed (xserver-xorg-core)"
    [[ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
        skip "the dummy video driver is not installed (xserver-xorg-video-dummy)"
    local number
    for number in $(seq 171 230); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        Xorg ":$number" -config "$script_dir/xorg-dummy.conf" -noreset -nolisten tcp \
            -sharevts -novtswitch -logfile "$work_dir/xorg.log" >"$work_dir/xorg.out" 2>&1 &
        xorg_pid=$!
        for _ in $(seq 100); do
            kill -0 "$xorg_pid" 2>/dev/null || break
            # The server answering must be ours, not one that won the display meanwhile.
            if [[ $(tr -d " " 2>/dev/null <"/tmp/.X$number-lock") == "$xorg_pid" ]] &&
                DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$number"
                return 0
            fi
            sleep 0.1
        done
        end_process "$xorg_pid"
        xorg_pid=""
        # Another server on this display is worth the next number; anything else will not get
        # better there.
        grep -q 'already active' "$work_dir/xorg.out" 2>/dev/null || break
    done
    xorg_log_tail
    skip "Xorg with the dummy driver could not be started here (user $(id -un)); see above"
}

screen_size() {
    xdpyinfo | awk '/dimensions:/ { print $2 }'
}

# Waits up to $2 tenths of a second for the screen to show the size $1.
expect_screen_size() {
    local size=""
    for _ in $(seq "$2"); do
        size=$(screen_size)
        [[ $size == "$1" ]] && return 0
        sleep 0.1
    done
    fail "$3: the screen is ${size:-unknown}, not $1"
}

# A background job of a script ignores SIGINT unless told otherwise, and SDL keeps an ignored
# signal ignored; start the program as it would be from a terminal. Arguments: assignments for
# its environment.
start_program_interruptible() {
    cd "$work_dir"
    start_program env --default-signal=INT "$@" "$program"
}

# Starts the program (with the assignments after $1 in its environment) and waits until its
# window (kept in program_window) shows in the program's mode.
program_window=""
program_children=""
start_in_program_mode() {
    start_program_interruptible "${@:2}"
    expect_screen_size "$program_size" 100 "$1, after start-up"
    # With multisampling the window is made twice; the one to talk to is the one that stays.
    local found="" previous=""
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name '^Kavo Ship - OpenGL$' 2>/dev/null || true)
        [[ -n $found && $found != *$'\n'* && $found == "$previous" ]] && break
        previous=$found
        found=""
        sleep 0.1
    done
    [[ -n $found ]] || fail "$1: no single window of the program stayed on the screen"
    program_window=$found
    program_children=$(pgrep -P "$program_pid" || true)
}

# Waits until the focus is at window $1 again (a change of mode may move it for a moment).
expect_focus_at() {
    local focused=""
    for _ in $(seq 50); do
        focused=$(xdotool getwindowfocus 2>/dev/null || true)
        [[ $focused == "$1" ]] && return 0
        sleep 0.1
    done
    fail "$2: the program's window does not have the focus (focus: ${focused:-none})"
}

# Another application takes the focus, then the program gets it back.
lose_and_regain_focus() {
    local window=$1 other
    xmessage -name kavo-other "another application" >/dev/null 2>&1 &
    other_pid=$!
    other=$(timeout 10 xdotool search --sync --classname '^kavo-other$' | awk 'NR == 1') ||
        fail "the other window did not appear"
    timeout 30 xdotool windowfocus --sync "$other" || fail "the other window did not get the focus"
    expect_screen_size "$desktop_size" 50 "focus given to another window"
    timeout 30 xdotool windowfocus --sync "$window" || fail "the program did not get the focus back"
    expect_screen_size "$program_size" 50 "focus back at the program"
    end_process "$other_pid"
    other_pid=""
    # Going full screen again may move the focus for a moment; a key pressed then would be lost.
    expect_focus_at "$window" "focus back at the program"
}

# On this desktop the window is the picture's own size, so the picture is drawn straight into it:
# the HUD must be in the window's corner and the world must go on (a frame left in the offscreen
# picture would stand still).
expect_live_picture_in_window() {
    local size shot_before="$work_dir/window-before.png" shot_after="$work_dir/window-after.png"
    size=$(xdotool getwindowgeometry "$1" | awk '/Geometry:/ { print $2 }')
    [[ $size == "$program_size" ]] || fail "F11: a window of $size, not the picture's $program_size"
    sleep 1
    import -window "$1" "$shot_before" 2>/dev/null || fail "no picture of the window"
    sleep 1
    import -window "$1" "$shot_after" 2>/dev/null || fail "no picture of the window"
    (($(count_pixels "$shot_after" "$status_area" "$green_text") > 150)) ||
        fail "F11: no HUD in the window's top left corner"
    local moved
    moved=$(pixels_differing "$shot_before" "$shot_after")
    ((moved > 500)) || fail "F11: the picture in the window stands still ($moved pixels moved)"
}

# Window and full screen: the desktop's mode while it is a window, also across a focus round trip,
# and the program's mode again in full screen.
switch_to_window_and_back() {
    local window=$1 other
    xdotool key F11
    expect_screen_size "$desktop_size" 50 "F11, in a window"
    xdotool search --onlyvisible --name '^Kavo Ship - OpenGL$' >/dev/null ||
        fail "F11: the program's window is not on the screen"
    expect_live_picture_in_window "$window"
    xmessage -name kavo-other "another application" >/dev/null 2>&1 &
    other_pid=$!
    other=$(timeout 10 xdotool search --sync --classname '^kavo-other$' | awk 'NR == 1') ||
        fail "the other window did not appear"
    timeout 30 xdotool windowfocus --sync "$other" || fail "the other window did not get the focus"
    timeout 30 xdotool windowfocus --sync "$window" || fail "the program did not get the focus back"
    end_process "$other_pid"
    other_pid=""
    # Back in front as a window, the program must not switch the screen.
    sleep 1
    expect_screen_size "$desktop_size" 10 "in a window, the focus back"
    expect_focus_at "$window" "in a window"
    xdotool key alt+Return
    expect_screen_size "$program_size" 50 "Alt+Enter, full screen again"
    expect_focus_at "$window" "full screen again"
    # Written once full screen is really there, not when it was only asked for: the game may
    # still be settling when the screen's size has changed.
    local waited=0
    until grep -qx 'display = fullscreen' "$work_dir/settings.cfg"; do
        ((waited++ < 50)) || fail "full screen again is not what settings.cfg remembers"
        sleep 0.1
    done
    echo "window and back: desktop mode in the window (also after a focus round trip), $program_size in full screen"
}

# Writes every change of the screen size to $1, one line each, until stopped.
sample_screen_sizes() {
    local size previous=""
    while :; do
        size=$(screen_size 2>/dev/null || true)
        if [[ -n $size && $size != "$previous" ]]; then
            echo "$size" >>"$1"
            previous=$size
        fi
    done
}

# Starts the program while the screen size is sampled, and checks that start-up (two windows,
# for the multisample format) switched the screen exactly once.
start_with_one_switch() {
    local sizes=$work_dir/sizes.txt
    rm -f "$sizes"
    sample_screen_sizes "$sizes" &
    sampler_pid=$!
    start_in_program_mode "$1"
    # Start-up is over once the program draws; give a late switch the time to show.
    sleep 1
    kill "$sampler_pid" 2>/dev/null || true
    wait "$sampler_pid" 2>/dev/null || true
    sampler_pid=""
    local seen
    seen=$(paste -sd ' ' "$sizes")
    [[ $seen == "$desktop_size $program_size" ]] ||
        fail "$1: the screen went through $seen during start-up, not one switch"
    echo "$1: one switch during start-up ($seen)"
}

# The processes the program started (its mode guardian) must end with it, within 2 s.
expect_children_gone() {
    local pid
    for pid in $program_children; do
        for _ in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && fail "$1: process $pid of the program is still running"
    done
    return 0
}

# Kills the program with signal $1 and expects the desktop back within 2 s with neither the
# program nor any process it started left running.
kill_and_expect_desktop() {
    kill "-$1" "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    expect_screen_size "$desktop_size" 20 "after SIG$1"
    expect_children_gone "after SIG$1"
    echo "SIG$1: desktop back at $desktop_size, nothing left running"
}

# What `timeout -k` does to a program that is slow to end: SIGTERM to its whole process group,
# SIGKILL before the program has torn down. The guardian lives in a session of its own, so the
# group's signal does not end it before it has given the desktop its mode back.
kill_group_and_expect_desktop() {
    kill -TERM -- "-$program_pid"
    kill -KILL -- "-$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    expect_screen_size "$desktop_size" 20 "after SIGTERM and SIGKILL to the process group"
    expect_children_gone "after SIGTERM and SIGKILL to the process group"
    echo "SIGTERM, SIGKILL to the group: desktop back at $desktop_size, nothing left running"
}

# SIGKILL $1 seconds into start-up, before, during or after the switch: once the guardian has
# ended, the desktop must have its mode, and keep it.
kill_early_and_expect_desktop() {
    start_program_interruptible
    sleep "$1"
    program_children=$(pgrep -P "$program_pid" || true)
    kill -KILL "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    expect_children_gone "SIGKILL after ${1}s"
    [[ $(screen_size) == "$desktop_size" ]] ||
        fail "SIGKILL after ${1}s: the screen stays at $(screen_size)"
}

# The window of the program's that is not $1.
other_program_window() {
    local window
    for _ in $(seq 300); do
        for window in $(xdotool search --onlyvisible --name '^Kavo Ship - OpenGL$' 2>/dev/null); do
            [[ $window != "$1" ]] && echo "$window" && return 0
        done
        sleep 0.1
    done
    fail "the second program's window did not appear"
}

# Gives window $1 the focus and presses Escape there; the program $2 must end with status 0.
escape_in() {
    timeout 30 xdotool windowfocus --sync "$1" || fail "$3 did not get the focus"
    xdotool key Escape
    local status=0
    timeout 30 tail --pid="$2" -f /dev/null || fail "$3 did not end after Escape"
    wait "$2" || status=$?
    [[ $status -eq 0 ]] || fail "$3 ended with status $status after Escape"
}

# The menu entry clicked twice: the second program must not take the first one's mode for the
# desktop's.
two_programs_one_after_the_other() {
    start_in_program_mode "the first of two programs"
    local first_pid=$program_pid first_window=$program_window first_children=$program_children
    cd "$work_dir"
    setsid env "$run_mark" env --default-signal=INT "$program" >"$work_dir/second.log" 2>&1 &
    second_pid=$!
    local second_window
    second_window=$(other_program_window "$first_window")
    escape_in "$first_window" "$first_pid" "the first program"
    program_pid=""
    escape_in "$second_window" "$second_pid" "the second program"
    second_pid=""
    expect_screen_size "$desktop_size" 20 "two programs, after both ended"
    grep -q "another Kavo Ship holds this screen's mode" "$work_dir/second.log" ||
        fail "the second program does not say that it leaves the mode alone"
    program_children="$first_children"
    expect_children_gone "two programs"
    echo "two programs: the second left the mode alone; desktop back at $desktop_size"
}

end_and_expect_desktop() {
    expect_clean_exit 30
    expect_screen_size "$desktop_size" 20 "$1, after the program ended"
    expect_children_gone "$1"
    echo "$1: exit status 0, desktop back at $desktop_size, nothing left running"
}

start_xorg
echo "Xorg with the dummy driver on $DISPLAY"
copy_data "${2:-}"
printf '800 600 32 \t// resolution, bitrate\n60 \t\t// refresh rate\n1\n2\n1\n' >"$work_dir/res.cfg"
[[ $(screen_size) == "$desktop_size" ]] || fail "the desktop does not start at $desktop_size"

start_with_one_switch "Escape"
lose_and_regain_focus "$program_window"
switch_to_window_and_back "$program_window"
xdotool key Escape
end_and_expect_desktop "Escape"

start_in_program_mode "SIGTERM"
kill -TERM "$program_pid"
end_and_expect_desktop "SIGTERM"

start_in_program_mode "SIGINT"
kill -INT "$program_pid"
end_and_expect_desktop "SIGINT"

start_in_program_mode "SIGKILL"
kill_and_expect_desktop KILL

start_in_program_mode "SIGSEGV"
kill_and_expect_desktop SEGV

# A WAYLAND_DISPLAY left over from another session: SDL falls back to X11 and switches, so the
# guardian must be there all the same.
start_in_program_mode "a stale WAYLAND_DISPLAY" WAYLAND_DISPLAY=kavo-no-such-display
kill_and_expect_desktop KILL

start_in_program_mode "SIGTERM and SIGKILL to the process group"
kill_group_and_expect_desktop

for delay in 0.1 0.15 0.2 0.25 0.3 0.35 0.45 0.6; do
    kill_early_and_expect_desktop "$delay"
done
echo "SIGKILL early in start-up: desktop back at $desktop_size every time"

two_programs_one_after_the_other

echo "PASS"
