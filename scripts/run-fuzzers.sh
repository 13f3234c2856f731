#!/usr/bin/env bash
# Runs every fuzz target in the given build folder for the given seconds,
# starting from its seed corpus in fuzz/corpus/<target>; as many at once as
# the machine has cores (each target runs on one).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-asan}
seconds=${2:-20}
jobs=$(nproc)
shopt -s nullglob

# Runs one target; its last lines (or all of them when it fails) go to $2.
fuzz_one() {
  local target=$1 log=$2 name work seeds status=0
  name=$(basename "$target")
  work=$(mktemp -d)
  seeds=fuzz/corpus/${name#fuzz_}
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan-suppressions.txt \
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work" \
    >"$log.all" 2>&1 || status=$?
  { echo "-- $name for ${seconds}s"
    if [ $status -eq 0 ]; then tail -n 3 "$log.all"; else cat "$log.all"; echo "-- $name FAILED ($status)"; fi
  } >"$log"
  rm -rf "$work" "$log.all"
  return $status
}

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
targets=()
for target in "$dir"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
failed=0
running=0
for i in "${!targets[@]}"; do
  if [ $running -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "${targets[$i]}" "$logs/$i" &
  running=$((running + 1))
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
for i in "${!targets[@]}"; do cat "$logs/$i"; done
echo "fuzz targets run: ${#targets[@]}"
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $dir/fuzz"; exit 1; }
exit $failed
