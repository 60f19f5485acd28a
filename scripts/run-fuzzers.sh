#!/usr/bin/env bash
# run-fuzzers.sh BUILD_DIR SECONDS [RESULTS_FILE]: runs every fuzz target for
# SECONDS, starting from its seed corpus in fuzz/corpus/<target> when there is
# one; each target's outcome goes to RESULTS_FILE as "<name> ok|FAILED".
set -uo pipefail
build=$1 seconds=$2 results=${3:-/dev/null}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0 ran=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  ran=$((ran + 1))
  corpus=$(mktemp -d)
  seeds=$root/fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  if "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" \
       >"$corpus.log" 2>&1; then
    echo "fuzz: $name ok"; echo "$name ok" >>"$results"
  else
    echo "fuzz: $name FAILED"; tail -n 40 "$corpus.log"; echo "$name FAILED" >>"$results"; status=1
  fi
  rm -rf "$corpus" "$corpus.log"
done
[ "$ran" -gt 0 ] || { echo "fuzz: no target was built"; status=1; }
exit $status
