#!/usr/bin/env bash
# What the window costs on a virtual X server: the frame scaled into a window against the frame
# drawn straight, and the switch (Alt+Enter, F11) from the key to the first frame in the new
# state; the real program's start-up and main loop in a fresh folder with the program's data, with
# the default res.cfg (2 samples) and then without multisampling (bench/window_mode_bench.cpp).
# Usage: bash window_mode.sh <kavo-window-bench program> <data folder> [switches]
set -euo pipefail
bench=$(realpath "$1")
data=$(realpath "$2")
source "$(dirname "$0")/../tests/e2e/xvfb_session.bash"

start_xvfb
copy_data "$data"
echo "with the default res.cfg (1024x768, 2 samples):"
"$bench" "$work_dir" "${3:-10}"
echo "without multisampling:"
printf '1024 768 32 \t// resolution, bitrate\n85\n1\n0\n1\n' >"$work_dir/res.cfg"
rm -f "$work_dir/settings.cfg"
"$bench" "$work_dir" "${3:-10}"
