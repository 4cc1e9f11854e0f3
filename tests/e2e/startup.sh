#!/usr/bin/env bash
# Start-up and Escape, end to end: the program starts under a virtual X server in a fresh folder,
# writes the default res.cfg, shows one window (none other is ever mapped), draws its HUD without
# a message, and on Escape exits with status 0, leaving no process behind: not even a session bus,
# which its address asks libdbus to launch.
# Usage: bash startup.sh <kavo-ship program> <data folder>
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.bash"

start_xvfb
copy_data "${2:-}"
# Every window mapped on the screen is written down: start-up (with 2 samples, so a second window
# is made for the multisample format) must show exactly one.
xev -root -event substructure >"$work_dir/mapped.log" 2>&1 &
xev_pid=$!
start_program env DBUS_SESSION_BUS_ADDRESS=autolaunch: "$program"

# Keys sent before the window is mapped are lost, so wait for it.
window=$(wait_for_window 60)

# Full screen: the window covers the whole 1024 x 768 screen.
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ { print $2 }')
[[ $geometry == 1024x768 ]] || fail "the window is $geometry, not 1024x768"

[[ -f res.cfg ]] || fail "res.cfg was not written"
cmp -s res.cfg <(printf '%s\n' \
    $'1024 768 32 \t// resolution, bitrate' \
    $'85 \t\t// refresh rate' \
    $'1 \t\t// vertex buffer; 0 - off, 1 - on' \
    $'2 \t\t// multisampling; 0 - off, 2,4,8,16,... - number of samples' \
    $'1 \t\t// background, 0 - off, 1 - on') ||
    fail "res.cfg is not the five default lines: $(cat -A res.cfg)"

# The window shows before the font and the world are built: photograph the screen until the HUD
# is on it, and keep the picture for a person to look at.
screenshot=${KAVO_E2E_SHOTS:-/tmp}/kavo-e2e-startup.png
wait_for_first_frame "$screenshot" 60
echo "screenshot: $screenshot"
# Every data file loaded: a file that could not be read would have shown a message.
expect_no_message
kill "$xev_pid"
wait "$xev_pid" 2>/dev/null || true
mapped=$(grep -c '^MapNotify' "$work_dir/mapped.log") || true
[[ $mapped == 1 ]] || fail "$mapped windows were mapped during start-up, not one"

xdotool key Escape
expect_clean_exit 30
echo "PASS"
