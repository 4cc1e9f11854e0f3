#!/usr/bin/env bash
# The program on the desktops players run, as a player uses it: GNOME (mutter), sway, KDE (kwin,
# natively and through its XWayland), weston (natively and through XWayland) and an X11 window
# manager (openbox). Each runs nested in a private virtual X server of its own, so its output is
# photographed on the X root and xdotool types into its focused client, with a private runtime
# folder. On each desktop and each res.cfg below: the first frame (the green HUD), F1 shows the
# help page, another client takes the focus (the program must then rest, not burn a core) and the
# focus comes back (F1 hides the help again), Escape ends the program with status 0, and nothing
# it started is left running. An X server that cannot switch to the size asked for ends start-up
# with the window message instead.
#
# The first two desktops are the two crashes this script was written for: quitting after a focus
# round trip on GNOME, and sway dying as the program started.
#
# Each desktop runs two settings: the default res.cfg (1024x768, 2 samples) and 800x600 without
# multisampling (drawn scaled where the screen cannot switch). KAVO_DESKTOPS=full runs all four
# pairs. A desktop that cannot start here is skipped with one line; exit 77 when all were.
# Usage: bash desktops.sh <kavo-ship program> <data folder> [desktop...]
set -euo pipefail
program=$(realpath "$1")
data_dir=${2:-}
shift $(($# < 2 ? $# : 2))
source "$(dirname "$0")/xvfb_session.bash"

desktops=("$@")
((${#desktops[@]})) || desktops=(gnome sway kde kde-xwayland weston weston-xwayland openbox)

compositor_pid=""
runtime_dir=""
client_pid=""
# Set by each desktop: how the program and another client reach it, how the other client takes
# the focus and how it is given back, and whether its screen really switches modes.
game_env=()
client_env=()
client_command=()
focus_back=""
# Where the desktop can say so: true once the other client really has the focus.
focus_taken=""
switches_modes=false
passed=0

end_desktop() {
    if [[ -n $program_pid ]]; then
        end_process "$program_pid" group
        program_pid=""
    fi
    if [[ -n $client_pid ]]; then
        end_process "$client_pid" group
        client_pid=""
    fi
    if [[ -n $compositor_pid ]]; then
        end_process "$compositor_pid" group
        compositor_pid=""
    fi
    [[ -z $runtime_dir ]] || rm -rf "$runtime_dir"
    runtime_dir=""
    if [[ -n $xvfb_pid ]]; then
        end_process "$xvfb_pid"
        xvfb_pid=""
    fi
}
trap 'end_desktop; cleanup' EXIT

skip_desktop() {
    echo "SKIP $desktop: $*"
    return 1
}

# A private runtime folder (0700) owned by $1, with the compositor's log in it.
make_runtime_dir() {
    runtime_dir=$(mktemp -d /tmp/kavo-desktop-XXXXXX)
    chmod 700 "$runtime_dir"
    chown "$1" "$runtime_dir"
}

# Starts the compositor in a session of its own and waits up to 30 s until `$1` (a command) is
# true; its output goes to compositor.log.
start_compositor() {
    local ready=$1
    shift
    (cd "$runtime_dir" && exec setsid "$@") >"$runtime_dir/compositor.log" 2>&1 &
    compositor_pid=$!
    local deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        kill -0 "$compositor_pid" 2>/dev/null || break
        eval "$ready" && return 0
        sleep 0.2
    done
    tail -n 5 "$runtime_dir/compositor.log" >&2 || true
    skip_desktop "the compositor did not start (above)"
}

# The compositor's Wayland socket, once it listens; sway names its own.
socket_name=kavo-e2e
socket_ready() {
    local socket
    for socket in "$runtime_dir/$socket_name" "$runtime_dir"/wayland-[0-9]; do
        [[ -S $socket ]] || continue
        socket_name=${socket##*/}
        return 0
    done
    return 1
}

# The X display of the compositor's XWayland, once it listens (weston starts its server at the
# first client, and says where it listens).
xwayland_display() {
    local server
    server=$(pgrep -a -s "$compositor_pid" Xwayland | grep -o ' :[0-9]*' | head -n 1) ||
        server=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/ \1/p' \
            "$runtime_dir/compositor.log" | head -n 1)
    echo "${server# }"
}

wayland_client() {
    game_env=(env -u DISPLAY XDG_RUNTIME_DIR="$runtime_dir" WAYLAND_DISPLAY="$socket_name")
    client_env=("${game_env[@]}")
    client_command=(weston-terminal)
}

xwayland_client() {
    local x_display
    x_display=$(xwayland_display)
    [[ -n $x_display ]] || skip_desktop "its XWayland did not start" || return 1
    game_env=(env DISPLAY="$x_display" XDG_RUNTIME_DIR="$runtime_dir"
        WAYLAND_DISPLAY="$socket_name" SDL_VIDEODRIVER=x11)
    client_env=(env -u DISPLAY XDG_RUNTIME_DIR="$runtime_dir" WAYLAND_DISPLAY="$socket_name")
    client_command=(weston-terminal)
}

need() {
    local command
    for command in "$@"; do
        command -v "$command" >/dev/null || skip_desktop "$command is not installed" || return 1
    done
}

desktop_gnome() {
    need mutter dbus-run-session weston-terminal || return 1
    make_runtime_dir root
    start_compositor socket_ready env XDG_RUNTIME_DIR="$runtime_dir" \
        MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 dbus-run-session -- \
        mutter --nested --wayland --no-x11 --wayland-display=kavo-e2e || return 1
    wayland_client
    focus_back="xdotool key alt+Tab"
}

# sway and its wlroots refuse to run as root: it runs as nobody, in a folder nobody owns.
desktop_sway() {
    need sway swaymsg setpriv weston-terminal || return 1
    make_runtime_dir nobody:nogroup
    printf 'output * bg #203040 solid_color\n' >"$runtime_dir/config"
    start_compositor socket_ready env -u WAYLAND_DISPLAY HOME="$runtime_dir" \
        XDG_RUNTIME_DIR="$runtime_dir" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
        setpriv --reuid=nobody --regid=nogroup --init-groups \
        sway -c "$runtime_dir/config" || return 1
    wayland_client
    swaysock=$(ls "$runtime_dir"/sway-ipc.*.sock 2>/dev/null | head -n 1)
    # The other client opens on a workspace of its own, taking the focus with it.
    client_command=(sh -c 'swaymsg -q -s "$0" workspace 2 && exec weston-terminal' "$swaysock")
    focus_back="swaymsg -q -s $swaysock '[title=\"Kavo Ship - OpenGL\"] focus'"
}

# kwin's installed binary carries a file capability these machines refuse; a copy has none.
start_kwin() {
    need kwin_wayland dbus-run-session weston-terminal || return 1
    make_runtime_dir root
    cp "$(command -v kwin_wayland)" "$runtime_dir/kwin_wayland"
    start_compositor socket_ready env XDG_RUNTIME_DIR="$runtime_dir" dbus-run-session -- \
        "$runtime_dir/kwin_wayland" --x11-display "$DISPLAY" --width 1024 --height 768 \
        --socket kavo-e2e --xwayland || return 1
    focus_back="xdotool key alt+Tab"
}

desktop_kde() {
    start_kwin || return 1
    wayland_client
}

desktop_kde-xwayland() {
    start_kwin || return 1
    wait_until "[[ -n \$(xwayland_display) ]]" 20
    xwayland_client
}

# weston gives the focus back to the program when the other client goes.
start_weston() {
    need weston weston-terminal || return 1
    make_runtime_dir root
    local xwayland=()
    [[ ${1:-} == xwayland ]] && xwayland=(--xwayland)
    start_compositor socket_ready env XDG_RUNTIME_DIR="$runtime_dir" \
        weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --idle-time=0 \
        --socket=kavo-e2e "${xwayland[@]}" || return 1
    focus_back="end_process \$client_pid group; client_pid=''"
}

desktop_weston() {
    start_weston || return 1
    wayland_client
}

desktop_weston-xwayland() {
    need Xwayland || return 1
    start_weston xwayland || return 1
    wait_until "[[ -n \$(xwayland_display) ]]" 20
    xwayland_client
}

# A real X server with a window manager. The program is started without a session bus, as from
# a plain X session or a script: none may be launched for it.
desktop_openbox() {
    need openbox xterm || return 1
    make_runtime_dir root
    start_compositor "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window" \
        openbox --sm-disable || return 1
    game_env=(env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime_dir")
    client_env=(env)
    client_command=(xterm)
    focus_back="xdotool search --name '^Kavo Ship - OpenGL\$' windowactivate"
    # A loaded machine may take longer than the program's two seconds of rest to start xterm.
    focus_taken="[[ \$(xdotool getactivewindow getwindowname 2>/dev/null) == xterm ]]"
    switches_modes=true
}

# Waits up to $2 seconds until `$1` (a command) is true.
wait_until() {
    local deadline=$((SECONDS + $2))
    until eval "$1"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# The help page's lines, left of the screen's middle, below the status lines; the status lines
# at the top right (frame rate, vertex buffers, samples).
readonly help_area='300x240+270+95'
readonly right_status_area='230x90+794+0'
help_shown() {
    shoot "$work_dir/help.png"
    (($(count_pixels "$work_dir/help.png" "$help_area" "$green_text") > 800))
}

# The keyboard focus reaches a new surface a little after it is drawn, and comes back a little
# after it is given back; a key sent before that is lost, so it is sent again until it shows.
press_until() {
    local key=$1 condition=$2 what=$3
    for _ in $(seq 10); do
        eval "$condition" && return 0
        expect_running "while waiting for $what"
        xdotool key "$key"
        wait_until "$condition" 2 && return 0
    done
    fail "$what did not show"
}

# Processor time the program spent over two seconds, in hundredths of a second.
cpu_over_two_seconds() {
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$program_pid/stat")
    sleep 2
    after=$(awk '{ print $14 + $15 }' "/proc/$program_pid/stat")
    echo $((after - before))
}

focus_round_trip() {
    (cd "$work_dir" && exec setsid "${client_env[@]}" "${client_command[@]}") \
        >"$work_dir/client.log" 2>&1 &
    client_pid=$!
    if [[ -n $focus_taken ]]; then
        wait_until "$focus_taken" 30 || fail "the other client did not take the focus"
    fi
    # The program has lost the focus when a key no longer reaches it; meanwhile it must rest.
    sleep 2
    expect_running "when another client took the focus"
    local spent
    spent=$(cpu_over_two_seconds)
    ((spent < 60)) || fail "in the background the program used ${spent}0 ms of processor in 2 s"
    eval "$focus_back"
}

play() {
    local label=$1 size=$2 samples=$3
    printf '%s 32 \t// resolution, bitrate\n85\n1\n%s\n1\n' "$size" "$samples" >"$work_dir/res.cfg"
    start_program "${game_env[@]}" "$program"
    if $switches_modes && [[ $size != "1024 768" ]]; then
        wait_until "grep -q '^Error!: Error creating window' '$work_dir/program.log'" 30 ||
            fail "no window message for a mode the screen lacks"
        # The box has the focus: its default button ends the program.
        press_until Return "! program_running" "the end after the message"
        expect_exit 10 1
        echo "$label: the screen has no such mode: the window message, status 1"
        return
    fi
    wait_for_first_frame "$work_dir/frame.png" 60
    # The status lines at the top right too: a picture drawn unscaled in a corner lacks them.
    (($(count_pixels "$work_dir/frame.png" "$right_status_area" "$green_text") > 100)) ||
        fail "no status lines at the top right: the picture does not cover the screen"
    press_until F1 help_shown "the help page"
    focus_round_trip
    # Back in front, the game shows its help page again over whatever covered it; only then does
    # the help page going show that a key reached it.
    wait_until help_shown 20 || fail "the game did not come back in front of the other client"
    press_until F1 "! help_shown" "the help page going after the focus came back"
    # The next start must not find another client to give the focus back to.
    if [[ -n $client_pid ]]; then
        end_process "$client_pid" group
        client_pid=""
    fi
    # Kept for a person to look at when KAVO_E2E_SHOTS names a folder.
    shoot "${KAVO_E2E_SHOTS:-$work_dir}/$desktop-${size/ /x}-$samples.png"
    for _ in $(seq 5); do
        program_running || break
        xdotool key Escape
        wait_until "! program_running" 2 || true
    done
    expect_clean_exit 20
    echo "$label: first frame, help, focus round trip, Escape ended it with 0, nothing left"
}

run_desktop() {
    desktop=$1
    socket_name=kavo-e2e
    start_xvfb
    game_env=()
    focus_taken=""
    switches_modes=false
    if ! "desktop_$desktop"; then
        end_desktop
        return 0
    fi
    local settings=("1024 768:2" "800 600:0")
    [[ ${KAVO_DESKTOPS:-} == full ]] && settings=("1024 768:2" "1024 768:0" "800 600:2" "800 600:0")
    local setting
    for setting in "${settings[@]}"; do
        play "$desktop, ${setting%:*} with ${setting#*:} samples" "${setting%:*}" "${setting#*:}"
    done
    end_desktop
    passed=$((passed + 1))
}

copy_data "$data_dir"
for desktop in "${desktops[@]}"; do
    run_desktop "$desktop"
done
((passed > 0)) || {
    echo "SKIP: no desktop could start here"
    exit 77
}
echo "PASS ($passed desktops)"
