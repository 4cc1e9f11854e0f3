#!/usr/bin/env bash
# The X server goes away under the running program (the session ends, an ssh -X link drops): the
# program must end at once with a failure status and one line on standard error that says so,
# without spinning on the dead connection, and nothing it started (the mode guardian) may live on.
# Usage: bash display_lost.sh <kavo-ship program> <data folder>
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/xvfb_session.bash"

start_xvfb
copy_data "${2:-}"
start_program "$program"
wait_for_window 60 >/dev/null
wait_for_first_frame "$work_dir/frame.png" 60

kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
expect_exit 10 nonzero
lines=$(grep -c 'connection to the X display .* was lost' "$work_dir/program.log") || true
[[ $lines == 1 ]] || fail "standard error does not say once that the display was lost"
echo "PASS"
