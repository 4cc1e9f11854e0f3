#!/usr/bin/env bash
# The program on the desktops players run, as a player uses it: GNOME (mutter), sway, KDE (kwin,
# natively and through its XWayland), weston (natively and through XWayland) and an X11 window
# manager (openbox). Each runs nested in a private virtual X server of its own, so its output is
# photographed on the X root and xdotool types into its focused client, with a private runtime
# folder. On each desktop and each res.cfg below: the first frame (the green HUD), F1 shows the
# help page, another client takes the focus (the program must then rest, not burn a core) and the
# focus comes back (F1 hides the help again), Escape ends the program with status 0, and nothing
# it started is left running. An X server that cannot switch to the size asked for ends start-up
# with the window message instead. The first res.cfg starts in a window (--window, at the size
# settings.cfg remembers, of another shape than the picture, so it has bars) and goes to full
# screen and back twice (F11, Alt+Enter), with the focus round trip and F1 in each state; the
# way it was left is remembered in settings.cfg.
#
# The first two desktops are the two crashes this script was written for: quitting after a focus
# round trip on GNOME, and sway dying as the program started.
#
# Each desktop runs two settings: the default res.cfg (1024x768, 2 samples), started in a window,
# and 800x600 without multisampling (drawn scaled where the screen cannot switch), started full
# screen. KAVO_DESKTOPS=full runs all four pairs, each both ways. A desktop that cannot start here is skipped with one line; exit 77 when all were.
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
# Where the desktop can say so: true once the other client really has the focus, and how a
# player clicks it when the desktop keeps the focus where it was (its guard against stealing).
focus_taken=""
focus_give=""
switches_modes=false
# A command that is true while the program is full screen, where the picture cannot tell (sway
# tiles a window over its whole workspace); empty: the picture tells.
full_screen_query=""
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
    full_screen_query="sway_full_screen $swaysock"
}

# True when sway shows the program full screen.
sway_full_screen() {
    swaymsg -s "$1" -t get_tree -r | tr -d '\n' |
        grep -Eo '"name": ?"Kavo Ship - OpenGL"[^{}]*"fullscreen_mode": ?[0-9]+' |
        grep -Eq '"fullscreen_mode": ?1'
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
    # A loaded machine may take longer than the program's two seconds of rest to start xterm, and
    # openbox may decline to give a new window the focus if it judges the player busy elsewhere.
    focus_taken="[[ \$(xdotool getactivewindow getwindowname 2>/dev/null) == xterm ]]"
    focus_give="xdotool search --name '^xterm\$' windowactivate"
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

# Pixels of the HUD's green in region $2 of picture $1: what count_pixels counts with $green_text,
# by ImageMagick's own channel operations, fast enough for a whole screen many times over.
count_green() {
    convert "$1" -crop "$2" +repage \
        \( -clone 0 -channel G -separate +channel -threshold 78.4% \) \
        \( -clone 0 -channel R -separate +channel -threshold 54.9% -negate \) \
        \( -clone 0 -channel B -separate +channel -threshold 54.9% -negate \) \
        -delete 0 -evaluate-sequence min -format '%[fx:round(mean*w*h)]' info:
}

# The help page's lines, left of the screen's middle, below the status lines; the status lines
# at the top right (frame rate, vertex buffers, samples).
readonly help_area='300x240+270+95'
readonly right_status_area='230x90+794+0'
help_shown() {
    shoot "$work_dir/help.png"
    (($(count_green "$work_dir/help.png" "$help_area") > 800))
}

# Full screen: the status lines at the top left and the top right and the speed line at the
# bottom left are all where a picture covering the screen has them; no window of the size the
# test gives it can show all three.
readonly bottom_status_area='300x50+0+715'
full_screen_picture() {
    local shot=$work_dir/state.png
    shoot "$shot"
    (($(count_green "$shot" "$status_area") > 150)) &&
        (($(count_green "$shot" "$right_status_area") > 100)) &&
        (($(count_green "$shot" "$bottom_status_area") > 50))
}

shown_full_screen() {
    if [[ -n $full_screen_query ]]; then
        eval "$full_screen_query" && full_screen_picture
    else
        full_screen_picture
    fi
}

# In a window: the HUD is on the screen, but not as full screen shows it.
green_on_screen() {
    shoot "$work_dir/screen.png"
    count_green "$work_dir/screen.png" 1024x768+0+0
}
shown_in_window() {
    if [[ -n $full_screen_query ]]; then
        ! eval "$full_screen_query" && (($(green_on_screen) > 150))
    else
        (($(green_on_screen) > 150)) && ! full_screen_picture
    fi
}

# The help page in a window of any size: far more green on the screen than the HUD alone shows.
hud_green=0
help_shown_in_window() {
    (($(green_on_screen) > 2 * hud_green))
}

# A switch between window and full screen: the key once, and again only when it was lost (no
# change at all for a good while), never while a switch may still be under way.
switch_to() {
    local key=$1 state=$2
    for _ in 1 2 3; do
        expect_running "while switching with $key"
        xdotool key "$key"
        wait_until "$state" 10 && return 0
    done
    fail "$key did not switch the program ($state)"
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
        wait_until "$focus_taken" 10 ||
            { [[ -n $focus_give ]] && wait_until "$focus_give 2>/dev/null" 20 &&
                wait_until "$focus_taken" 10; } ||
            fail "the other client did not take the focus (the active window:" \
                "$(xdotool getactivewindow getwindowname 2>&1); the client: $(cat "$work_dir/client.log"))"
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
    # For this run only: settings.cfg may remember a window.
    start_program "${game_env[@]}" "$program" --fullscreen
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
    (($(count_green "$work_dir/frame.png" "$right_status_area") > 100)) ||
        fail "no status lines at the top right: the picture does not cover the screen"
    press_until F1 help_shown "the help page"
    focus_round_trip
    # Back in front, the game shows its help page again over whatever covered it; only then does
    # the help page going show that a key reached it.
    wait_until help_shown 20 || fail "the game did not come back in front of the other client"
    press_until F1 "! help_shown" "the help page going after the focus came back"
    # The next start must not find another client to give the focus back to.
    end_client
    # Kept for a person to look at when KAVO_E2E_SHOTS names a folder.
    shoot "${KAVO_E2E_SHOTS:-$work_dir}/$desktop-${size/ /x}-$samples.png"
    end_with_escape
    echo "$label: first frame, help, focus round trip, Escape ended it with 0, nothing left"
}

# Started in a window (the option, at the size settings.cfg remembers), then full screen and back
# twice, the focus round trip and F1 in each state.
play_windowed() {
    local label=$1 size=$2 samples=$3
    printf '%s 32 \t// resolution, bitrate\n85\n1\n%s\n1\n' "$size" "$samples" >"$work_dir/res.cfg"
    printf 'window-size = 800x450\n' >"$work_dir/settings.cfg"
    start_program "${game_env[@]}" "$program" --window
    wait_until shown_in_window 60 || fail "no window with the HUD in it on the screen"
    expect_no_message
    hud_green=$(green_on_screen)
    shoot "${KAVO_E2E_SHOTS:-$work_dir}/$desktop-window.png"
    press_until F1 help_shown_in_window "the help page in the window"
    focus_round_trip
    press_until F1 "! help_shown_in_window" "the help page going in the window"
    end_client
    switch_to F11 shown_full_screen
    shoot "${KAVO_E2E_SHOTS:-$work_dir}/$desktop-full-screen.png"
    press_until F1 help_shown "the help page after the switch to full screen"
    focus_round_trip
    wait_until help_shown 20 || fail "the game did not come back in front in full screen"
    press_until F1 "! help_shown" "the help page going in full screen"
    end_client
    switch_to alt+Return shown_in_window
    switch_to F11 shown_full_screen
    switch_to alt+Return shown_in_window
    end_with_escape
    grep -qx 'display = window' "$work_dir/settings.cfg" ||
        fail "settings.cfg does not remember the window: $(cat "$work_dir/settings.cfg")"
    echo "$label: in a window, full screen and back twice, focus and help in each, Escape: 0"
}

end_client() {
    if [[ -n $client_pid ]]; then
        end_process "$client_pid" group
        client_pid=""
    fi
}

end_with_escape() {
    for _ in $(seq 5); do
        program_running || break
        xdotool key Escape
        wait_until "! program_running" 2 || true
    done
    expect_clean_exit 20
}

run_desktop() {
    desktop=$1
    socket_name=kavo-e2e
    start_xvfb
    game_env=()
    focus_taken=""
    focus_give=""
    switches_modes=false
    full_screen_query=""
    if ! "desktop_$desktop"; then
        end_desktop
        return 0
    fi
    local windowed=("1024 768:2") full_screen=("800 600:0")
    if [[ ${KAVO_DESKTOPS:-} == full ]]; then
        windowed=("1024 768:2" "1024 768:0" "800 600:2" "800 600:0")
        full_screen=("${windowed[@]}")
    fi
    local setting
    for setting in "${windowed[@]}"; do
        $switches_modes && [[ ${setting%:*} != "1024 768" ]] && continue
        play_windowed "$desktop, ${setting%:*} with ${setting#*:} samples, in a window" \
            "${setting%:*}" "${setting#*:}"
    done
    for setting in "${full_screen[@]}"; do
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
