#!/usr/bin/env bash
# What the game plays, end to end. SDL's disk audio driver writes the mixed stream into a file at
# the device's pace (16-bit stereo, 44100 Hz), so the script can listen to stretches of it: idle
# flight hums quietly, firing and an explosion are much louder, losing the focus silences it after
# a fade (no click). A sound file the player deleted is one line on standard error and no message
# box. Then, with a device that cannot be opened, the game says so in one line, plays on silently
# and ends with 0.
# Usage: bash sound.sh <kavo-ship program> <data folder>
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.bash"
source "$(dirname "$0")/disk_audio.bash"

# True when loudness $1 is more than twice loudness $2.
much_louder() {
    (($1 > 2 * $2))
}

# Lines of the program's standard error that match $1.
said() {
    grep -c -- "$1" "$work_dir/program.log" || true
}

# --- playing, with one sound file missing ---------------------------------------------------------
start_xvfb -r
copy_data "${2:-}"
rm -f "$work_dir/cargo_release.wav"
start_program env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$stream" "$program"
wait_for_window 60 >/dev/null
wait_for_first_frame "$work_dir/start.png" 60

idle=$(listen 10)
((idle > 30)) || fail "idle flight is silent (loudness $idle): no engine hum"

xdotool keydown space
sleep 0.3
firing=$(listen 15)
xdotool keyup space
much_louder "$firing" "$idle" || fail "firing is not much louder than idle flight ($idle -> $firing)"

# Follow the enemy and blow it up in front of the camera.
xdotool keydown F4
sleep 0.5
xdotool keyup F4
listen 20 >/dev/null
xdotool keydown e
sleep 0.3
xdotool keyup e
explosion=$(listen 15)
much_louder "$explosion" "$idle" || fail "the explosion is not much louder than idle flight ($idle -> $explosion)"

# The explosion's noise dies away first: the fade is judged over the engines' steadier hum.
listen 30 >/dev/null
# In the background the game holds its sound with everything else.
xmessage -name kavo-other "another application" >/dev/null 2>&1 &
other_pid=$!
other=$(timeout 10 xdotool search --sync --classname '^kavo-other$' | awk 'NR == 1') ||
    fail "the other window did not appear"
before_focus_loss=$(stream_size)
timeout 30 xdotool windowfocus --sync "$other" || fail "the other window did not get the focus"
listen 5 >/dev/null
background=$(listen 10)
((background == 0)) || fail "the game is heard while another application has the focus ($background)"
# Not cut off in one sample, which clicks: no sample of the last millisecond reaches a tenth of
# the loudness before.
read -r fade_last fade_before < <(edge_of_silence "$before_focus_loss" "$(stream_size)") ||
    fail "no sound before the focus went"
((fade_last * 10 <= fade_before)) ||
    fail "the sound stops without a fade as the focus goes (largest sample of the last 1 ms" \
        "$fade_last, loudness of the 50 ms before $fade_before)"
# The window that is there now: start-up may have made it again for multisampling.
timeout 30 xdotool windowfocus --sync "$(wait_for_window 30)" ||
    fail "the program did not get the focus back"
end_process "$other_pid"
sleep 0.5
back=$(listen 10)
((back > 30)) || fail "no sound after the focus came back ($back)"

[[ $(said 'cargo_release.wav') -eq 1 ]] || fail "no single line about the missing cargo_release.wav"
expect_no_message
xdotool key Escape
expect_clean_exit 30
echo "loudness: idle $idle, firing $firing, explosion $explosion, in the background $background," \
    "fading out $fade_before -> $fade_last"

# --- no device to be had --------------------------------------------------------------------------
start_program env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work_dir/no such folder/stream.raw" \
    "$program"
wait_for_window 60 >/dev/null
wait_for_first_frame "$work_dir/silent.png" 60
[[ $(said 'no sound') -eq 1 && $(wc -l <"$work_dir/program.log") -eq 1 ]] ||
    fail "without a device the program did not say so in one line: $(cat "$work_dir/program.log")"
xdotool key Escape
expect_clean_exit 30
echo "PASS: idle hum, firing and explosion louder, silent in the background after a fade, one line for a missing file and for no device"
