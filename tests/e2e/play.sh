#!/usr/bin/env bash
# Plays the real program under a virtual X server and checks what a player would see: the status
# lines in the ship's green, the help page on F1, a white HUD in the free camera, a burst of light
# when the enemy explodes, a minute of mixed play without a crash, and Escape ending it cleanly.
# Usage: bash play.sh <kavo-ship program> <data folder>
# KAVO_E2E_SHOTS=<folder> keeps the screenshots there for a person to look at.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.bash"

# Without auto-repeat a held once-key (F1, W, F2..F4) acts exactly once.
start_xvfb -r
copy_data "${2:-}"
start_program "$program"

# Keys sent before the window is mapped are lost, so wait for it.
wait_for_window 60 >/dev/null

shots=${KAVO_E2E_SHOTS:-$work_dir}
mkdir -p "$shots"
shot_path() { echo "$shots/kavo-play-$1.png"; }
pixels() { count_pixels "$(shot_path "$1")" "$2" "$3"; }

# Mean brightness (0..1) of a region.
brightness() {
    convert "$(shot_path "$1")" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# The program sees a key only if a frame runs while it is down, and software GL under Xvfb on a
# busy machine may draw only a few frames per second: a key is held until the picture shows what
# it does (region $3 of the screen holds more than $4 pixels meeting condition $5), for up to
# $6 seconds. Fails with message $7 when it never does.
hold_until() {
    local key=$1 name=$2
    xdotool keydown "$key"
    if ! wait_for_pixels "$(shot_path "$name")" "$3" "$4" "$5" "$6"; then
        xdotool keyup "$key"
        fail "$7"
    fi
    xdotool keyup "$key"
}

# For the mixed play below, where nothing is waited for: a key held for a while.
hold() {
    xdotool keydown "$1"
    sleep "${2:-0.7}"
    xdotool keyup "$1"
}

# The middle of the screen above the transport, where the help page stands.
help_area='380x230+270+90'
centre='600x500+212+134'

# The window shows before the font and the world are built: wait for the first HUD.
wait_for_first_frame "$(shot_path start)" 60
[[ $(pixels start "$status_area" "$white_text") -lt 30 ]] ||
    fail "the status lines are not in the ship's colour"

help_before=$(pixels start "$help_area" "$green_text")
hold_until F1 help "$help_area" $((help_before + 1500)) "$green_text" 30 \
    "F1 shows no help page"
# Taking the page away: poll until the middle is back to what it was.
xdotool keydown F1
deadline=$((SECONDS + 30))
until shoot "$(shot_path help-off)" &&
    [[ $(pixels help-off "$help_area" "$green_text") -lt $((help_before + 500)) ]]; do
    expect_running "while the help page was shown"
    ((SECONDS < deadline)) || fail "a second F1 does not hide the help page"
    sleep 0.2
done
xdotool keyup F1

hold_until c free "$status_area" 150 "$white_text" 30 "the free camera's HUD is not white"
[[ $(pixels free "$status_area" "$green_text") -lt 30 ]] || fail "the free camera's HUD is still green"

# Follow the enemy (its HUD is red), let the camera settle behind it: until two pictures a
# second apart are equally bright. Then blow it up in front of the camera.
hold_until F4 enemy "$status_area" 150 "$red_text" 30 "F4 does not select the enemy"
before=$(brightness enemy "$centre")
deadline=$((SECONDS + 20))
while ((SECONDS < deadline)); do
    sleep 1
    shoot "$(shot_path enemy)"
    now=$(brightness enemy "$centre")
    awk -v a="$now" -v b="$before" 'BEGIN { exit !(a - b < 0.005 && b - a < 0.005) }' && break
    before=$now
done
xdotool keydown e
deadline=$((SECONDS + 20))
burst=0
while ((SECONDS < deadline)); do
    expect_running "after E"
    shoot "$(shot_path burst)"
    burst=$(brightness burst "$centre")
    awk -v a="$burst" -v b="$before" 'BEGIN { exit !(a > b * 1.3 + 0.01) }' && break
done
xdotool keyup e
awk -v a="$burst" -v b="$before" 'BEGIN { exit !(a > b * 1.3 + 0.01) }' ||
    fail "no bright burst after E (brightness $before -> $burst)"

# A minute of mixed play: fly, turn, fire, change ships and cameras, drop the cargo, explode and
# respawn the enemy, fly the free camera.
end=$((SECONDS + 60))
round=0
while [[ $SECONDS -lt $end ]]; do
    round=$((round + 1))
    hold r 0.4
    hold F2 0.3
    xdotool keydown q keydown KP_4 keydown space
    sleep 1
    xdotool keyup KP_4 keydown KP_8 keydown KP_7
    sleep 0.7
    xdotool keyup KP_8 keyup KP_7 keyup space keyup q
    hold w 0.3
    hold "$((round % 4 + 1))" 0.4
    hold F3 0.3
    xdotool keydown a keydown KP_6 keydown KP_9
    sleep 0.8
    xdotool keyup a keyup KP_6 keyup KP_9
    hold d 0.4
    hold s 0.3
    hold F4 0.3
    hold space 0.6
    hold e 0.4
    hold c 0.4
    xdotool keydown q keydown KP_2
    sleep 0.6
    xdotool keyup q keyup KP_2
    expect_running "during play"
done
# The last round ended in the free camera: its white HUD must come back.
wait_for_pixels "$(shot_path played)" "$status_area" 50 "$white_text" 30 ||
    fail "after $round rounds of play the HUD is gone"

xdotool key Escape
expect_clean_exit 30
echo "PASS: HUD colours, help page, free camera, explosion, $round rounds of play, Escape"
