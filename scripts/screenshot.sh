#!/usr/bin/env bash
# screenshot.sh OUT.png SECONDS PROGRAM [ARGS...]: starts a Windows program in
# a Wine virtual desktop (so top-level windows get a frame) on a display of
# its own, waits, and saves the screen as a PNG. Uses WINEPREFIX when set.
set -euo pipefail
out=$1 wait_seconds=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
unset DISPLAY
vexal_wine_start
wine explorer /desktop=shot,1024x768 "$@" >/dev/null 2>&1 &
program=$!
sleep "$wait_seconds"
vexal_screenshot "$out" 1024x768+0+0
kill "$program" 2>/dev/null || true
echo "screenshot: $out"
