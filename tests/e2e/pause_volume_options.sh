#!/usr/bin/env bash
# What a player reaches for, end to end: a bad option ends the game before anything is shown
# (status 2, one line); --list-modes prints the screen's mode; P pauses (two pictures a second
# apart are the same and show "Paused" in the HUD's green, nothing is heard, and the picture comes
# back after another window covered it) and P again lets the world go on; M silences the sound and
# M brings it back.
# Usage: bash pause_volume_options.sh <kavo-ship program> <data folder>
# KAVO_E2E_SHOTS=<folder> keeps the screenshots there for a person to look at.
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.bash"
source "$(dirname "$0")/disk_audio.bash"

shots=${KAVO_E2E_SHOTS:-$work_dir}
mkdir -p "$shots"
shot_path() { echo "$shots/kavo-pause-$1.png"; }

# Pixels that differ between two screenshots.
differing_pixels() {
    pixels_differing "$(shot_path "$1")" "$(shot_path "$2")"
}

# The middle of a 1024 x 768 screen, where the word "Paused" stands.
readonly middle='200x60+412+354'

# --- a bad option: one line and status 2, with no display to show anything on -------------------
status=0
errors=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --volume 101 2>&1 >/dev/null) || status=$?
((status == 2)) || fail "--volume 101 ended with status $status, not 2"
[[ $(wc -l <<<"$errors") -eq 1 && $errors == *--volume* ]] ||
    fail "--volume 101 did not say so in one line naming the option: $errors"

# --- the screen's modes -----------------------------------------------------------------------
start_xvfb -r
copy_data "${2:-}"
modes=$("$program" --list-modes) || fail "--list-modes failed"
grep -qx '1024x768' <<<"$modes" || fail "--list-modes did not print the screen's 1024x768: $modes"

# --- pause ---------------------------------------------------------------------------------------
start_program env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$stream" "$program"
wait_for_window 60 >/dev/null
wait_for_first_frame "$(shot_path running)" 60
running_green=$(count_pixels "$(shot_path running)" "$middle" "$green_text")
hum=$(listen 5)
((hum > 30)) || fail "no engine hum before the pause ($hum)"

xdotool key p
wait_for_pixels "$(shot_path paused)" "$middle" $((running_green + 40)) "$green_text" 30 ||
    fail "P shows no \"Paused\" in the middle of the screen"
sleep 1
shoot "$(shot_path paused-later)"
[[ $(differing_pixels paused paused-later) -eq 0 ]] ||
    fail "the picture changes while paused ($(differing_pixels paused paused-later) pixels)"
listen 2 >/dev/null
paused_loudness=$(listen 5)
((paused_loudness == 0)) || fail "the game is heard while paused ($paused_loudness)"

# Covered by another window and uncovered, the paused game draws its picture again.
xmessage -geometry 600x400+200+150 -name kavo-other "another application" >/dev/null 2>&1 &
other_pid=$!
timeout 10 xdotool search --sync --onlyvisible --classname '^kavo-other$' >/dev/null ||
    fail "the other window did not appear"
end_process "$other_pid"
sleep 1
shoot "$(shot_path uncovered)"
[[ $(differing_pixels paused uncovered) -eq 0 ]] ||
    fail "the paused picture is not drawn again once uncovered ($(differing_pixels paused uncovered) pixels)"
expect_running "after the other window went"

xdotool key p
sleep 1
shoot "$(shot_path going-on)"
sleep 1
shoot "$(shot_path going-on-later)"
(($(differing_pixels going-on going-on-later) > 500)) ||
    fail "after P again the world stands still (the exhaust does not move)"
(($(count_pixels "$(shot_path going-on-later)" "$middle" "$green_text") < running_green + 40)) ||
    fail "\"Paused\" stays after P again"

# --- mute ----------------------------------------------------------------------------------------
xdotool key m
listen 2 >/dev/null
muted=$(listen 5)
((muted == 0)) || fail "M does not silence the game ($muted)"
xdotool key m
listen 2 >/dev/null
unmuted=$(listen 5)
((unmuted > 30)) || fail "a second M does not bring the sound back ($unmuted)"
grep -qx 'mute = no' "$work_dir/settings.cfg" || fail "the sound's choice was not remembered"

expect_no_message
xdotool key Escape
expect_clean_exit 30
echo "PASS: bad option status 2, --list-modes $modes, P pauses and goes on, M silences ($unmuted -> $muted) and brings it back"
