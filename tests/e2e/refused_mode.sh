#!/usr/bin/env bash
# A screen mode the display refuses: start-up ends with the window-creation message and no game
# window, standard error names the mode, the res.cfg read and the modes there are, and the
# program ends with a failure status once the message is dismissed.
# Usage: bash refused_mode.sh <kavo-ship program> <data folder>
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.bash"

start_xvfb
copy_data "${2:-}"
# The virtual screen has one mode, 1024 x 768; ask for another.
printf '800 600 32 \t// resolution, bitrate\n85\n0\n0\n1\n' >"$work_dir/res.cfg"
start_program "$program"

# The box's title is a UTF-8 name, which xdotool's name search does not see.
box=""
deadline=$((SECONDS + 60))
while [[ -z $box ]] && ((SECONDS < deadline)); do
    expect_running "without showing its message box"
    box=$(xwininfo -root -tree | awk '$2 == "\"Error!\":" { print $1; exit }')
    [[ -n $box ]] || sleep 0.1
done
[[ -n $box ]] || fail "no error message appeared within 60 seconds"
grep -qxF 'Error!: Error creating window. Try to change screen resolution or bitrate.' \
    "$work_dir/program.log" || fail "the message is not the window-creation one"
# Beside the box, standard error says what to change where: the mode, the file's full path and
# the screen's own modes.
grep -qxF "kavo-ship: the screen has no mode of 800x600, asked for in $work_dir/res.cfg. The screen offers: 1024x768." \
    "$work_dir/program.log" || fail "standard error does not name the mode, res.cfg and the screen's modes"
if xwininfo -root -tree | grep -qF '"Kavo Ship - OpenGL"'; then
    fail "a game window exists although the mode was refused"
fi
# The refused request must not have rewritten the user's file.
[[ $(head -n 1 "$work_dir/res.cfg") == $'800 600 32 \t// resolution, bitrate' ]] ||
    fail "res.cfg was changed"

# No window manager here: give the box the keyboard, then press its default button.
timeout 30 xdotool windowfocus --sync "$box" || fail "the message box did not get the focus"
xdotool key Return
expect_exit 30 nonzero
echo "PASS"
