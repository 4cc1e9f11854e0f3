#!/usr/bin/env bash
# Plays the program with a game pad made in software, as a player would: Back shows and hides the
# help page, the stick and the right trigger fly, a pad unplugged mid-turn and another plugged in
# during play, the left stick walks to the enemy (red HUD), Start explodes it (the camera is freed:
# white HUD), and Back with Start held together ends the program cleanly.
# Usage: bash game_pad.sh <kavo-ship program> <data folder>; KAVO_PAD_DRIVER names the pad driver
# (the program's own start-up with a thread taking pad commands, tests/e2e/pad_driver.cpp).
# KAVO_E2E_SHOTS=<folder> keeps the screenshots there for a person to look at.
set -euo pipefail
source "$(dirname "$0")/xvfb_session.bash"
[[ -n ${KAVO_PAD_DRIVER:-} ]] || fail "KAVO_PAD_DRIVER does not name the pad driver"
driver=$(realpath "$KAVO_PAD_DRIVER")

start_xvfb -r
copy_data "${2:-}"
# The driver reads its commands from a pipe that this script holds open for writing.
mkfifo "$work_dir/pad-commands"
exec 3<>"$work_dir/pad-commands"
cd "$work_dir"
setsid "$driver" <"$work_dir/pad-commands" >"$work_dir/program.log" 2>&1 &
program_pid=$!
pad() { echo "$*" >&3; }
# A pad is taken up between two frames; a button already down when that happens was pressed before
# the pad was ours, and does not count as a press.
plug_in() {
    pad plug
    sleep 1
}

wait_for_window 60 >/dev/null
shots=${KAVO_E2E_SHOTS:-$work_dir}
mkdir -p "$shots"
shot_path() { echo "$shots/kavo-pad-$1.png"; }
pixels() { count_pixels "$(shot_path "$1")" "$2" "$3"; }
wait_for_first_frame "$(shot_path start)" 60
help_area='380x230+270+90'

# A button is held until the picture shows what it does (region $3 holds more, or with "fewer"
# in $7 fewer, than $4 pixels meeting $5) for up to $6 seconds; the frame rate under Xvfb may be
# a few frames per second.
press_until() {
    local button=$1 name=$2 shown=0
    pad press 0 "$button"
    local deadline=$((SECONDS + $6))
    while ((SECONDS < deadline)); do
        expect_running "while $button was held"
        shoot "$(shot_path "$name")"
        local count
        count=$(pixels "$name" "$3" "$5")
        if [[ ${7:-more} == fewer ]]; then ((count < $4)) && shown=1; else ((count > $4)) && shown=1; fi
        ((shown)) && break
        sleep 0.2
    done
    pad release 0 "$button"
    # A virtual pad is read only between frames: a release and the next press within one frame
    # would never be seen apart.
    sleep 0.5
    ((shown)) || fail "pressing $button does not show $name"
}
# A press the picture does not show: held, and let go, long enough for frames at any rate to see.
press_a_while() {
    pad press 0 "$1"
    sleep 1
    pad release 0 "$1"
    sleep 0.5
}

plug_in
help_before=$(pixels start "$help_area" "$green_text")
press_until back help "$help_area" $((help_before + 1500)) "$green_text" 30
press_until back help-off "$help_area" $((help_before + 500)) "$green_text" 30 fewer

# Turning left with the engine rising, then the pad is pulled out mid-turn.
pad axis 0 leftx -1
pad axis 0 righttrigger 1
sleep 2
shoot "$(shot_path turning)"
pad unplug 0
sleep 1
expect_running "after the pad was unplugged"

# Another pad, plugged in during play, walks to the enemy: transport, then enemy.
plug_in
press_a_while leftstick
press_until leftstick enemy "$status_area" 150 "$red_text" 30
press_until start exploded "$status_area" 150 "$white_text" 30
[[ $(pixels exploded "$status_area" "$red_text") -lt 30 ]] || fail "the HUD is still red after Start"

# Quitting: Back, then Start while Back is held.
pad press 0 back
sleep 0.5
pad press 0 start
expect_clean_exit 30
grep -q '^pad 0$' "$work_dir/program.log" || fail "the driver did not plug its pads in"
echo "PASS: help page on Back, a pad unplugged mid-turn and another plugged in, the enemy selected and exploded from the pad, Back+Start quits"
