#!/usr/bin/env bash
# Start-up time of the real program under a virtual X server: from launching the program to (a)
# its window being mapped and (b) its first frame on the screen, seen as the HUD's green text in
# the top left corner of a screenshot. Measured alternately without multisampling and with the
# default 2 samples (which makes a second, hidden window for the multisample format), median of 5
# starts each, so that both see the same machine load; the last line is the ratio of the two
# first-frame medians. The screenshot poll takes a few hundredths of a second per picture, which
# bounds how finely (b) is measured.
# Usage: bash startup_time.sh <kavo-ship program> <data folder> [starts]
set -euo pipefail
program=$(realpath "$1")
data=$(realpath "$2")
starts=${3:-5}
source "$(dirname "$0")/../tests/e2e/xvfb_session.bash"

now_ms() { date +%s%3N; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Pixels of the HUD's green in the corner where "Engine power" is written.
hud_pixels() {
    import -window root -crop 300x40+0+0 miff:- 2>/dev/null |
        convert - +repage -fuzz 25% -fill white -opaque lime -fill black +opaque white \
            -format '%[fx:round(mean*w*h)]' info: 2>/dev/null || echo 0
}

# One start with $1 samples; prints "mapped_ms frame_ms".
time_one_start() {
    copy_data "$data"
    printf '1024 768 32 \t// resolution, bitrate\n85\n1\n%s\n1\n' "$1" >"$work_dir/res.cfg"
    local started mapped="" drawn=""
    started=$(now_ms)
    start_program "$program"
    # One poll for both: the window is looked for until it shows, the HUD until it is drawn.
    while [[ -z $drawn ]]; do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended during start-up"
        (($(now_ms) - started < 30000)) || fail "no HUD was drawn within 30 seconds"
        if [[ -z $mapped ]]; then
            xdotool search --onlyvisible --name '^Kavo Ship - OpenGL$' >/dev/null 2>&1 &&
                mapped=$(now_ms)
            continue
        fi
        (($(hud_pixels) > 20)) && drawn=$(now_ms)
    done
    xdotool key Escape
    expect_clean_exit 10
    echo "$((mapped - started)) $((drawn - started))"
}

start_xvfb
declare -A mapped_times frame_times
for run in $(seq "$starts"); do
    for samples in 0 2; do
        read -r mapped drawn < <(time_one_start "$samples")
        mapped_times[$samples]+="$mapped "
        frame_times[$samples]+="$drawn "
        echo "start $run, $samples samples: window mapped after $mapped ms, first frame after $drawn ms"
    done
done
declare -A frame_medians
for samples in 0 2; do
    label="without multisampling"
    [[ $samples == 0 ]] || label="with $samples samples"
    # shellcheck disable=SC2086 # the lists are space-separated numbers
    echo "start-up to window mapped, $label (median of $starts): $(printf '%s\n' ${mapped_times[$samples]} | median) ms"
    # shellcheck disable=SC2086
    frame_medians[$samples]=$(printf '%s\n' ${frame_times[$samples]} | median)
    echo "start-up to first frame, $label (median of $starts): ${frame_medians[$samples]} ms"
done
# What the multisample pass adds: its context and its first frame, and no second shown window.
echo "first frame with 2 samples / without: $(awk -v a="${frame_medians[2]}" -v b="${frame_medians[0]}" \
    'BEGIN { printf "%.2f", a / b }') (our goal: 1.40 or less)"
