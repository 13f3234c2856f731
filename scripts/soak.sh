#!/usr/bin/env bash
# A seeded random-input soak of Morvane built with the sanitizers: each run
# plays the program on an X desktop of its own (Xvfb and openbox, as the
# desktop tests do), sending keys, typed texts and clicks with xdotool to the
# focused window, and stops at the first crash (a sanitizer's report or a
# signal) or hang (the program no longer answers its window within a bound),
# reporting it with its seed and last actions. Every action is logged; a run
# replays from its seed, or from its log with --replay.
#
# Run by hand. It needs the sanitizer build (see docs/architecture.md, "The
# builds"), which also builds the driver tools/soak:
#   CC=clang CXX=clang++ scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
#     -DMORVANE_SANITIZE=ON -DMORVANE_FUZZ=ON -DMORVANE_BENCH=OFF -DMORVANE_DESKTOP_TESTS=OFF
#
# usage: scripts/soak.sh [--target game|tools] [--seeds "1 2 3"] [--minutes 5]
#                        [--parallel 4] [--build build-asan] [--out DIR]
#                        [--hang-seconds 30] [--replay ACTIONS.LOG]
# Each run works on a copy of the program folder under DIR (what the random
# input saves stays there); as root the program runs as the user nobody, so
# that a file dialog walked at random writes nowhere else.
set -u
cd "$(dirname "$0")/.."
repo=$(pwd)

target=game seeds="1" minutes=5 parallel=4 build=build-asan out= hang=30 replay=
while [ $# -gt 0 ]; do
  case "$1" in
    --target) target=$2 ;;
    --seeds) seeds=$2 ;;
    --minutes) minutes=$2 ;;
    --parallel) parallel=$2 ;;
    --build) build=$2 ;;
    --out) out=$2 ;;
    --hang-seconds) hang=$2 ;;
    --replay) replay=$(realpath "$2") ;;
    *) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2 ;;
  esac
  shift 2
done
case "$target" in game|tools) ;; *) echo "soak: --target is game or tools" >&2; exit 2 ;; esac
driver=$repo/$build/tools/soak/morvane_soak
program=$repo/$build/program
[ -x "$driver" ] || { echo "soak: $driver is missing: build $build first" >&2; exit 2; }
[ -x "$program/Morvane" ] || { echo "soak: $program/Morvane is missing: build $build first" >&2; exit 2; }
out=${out:-$repo/soak-results/$(date +%Y%m%d-%H%M%S)-$target}
mkdir -p "$out"

run_one() {
  local seed=$1 dir=$out/$target-seed$1
  rm -rf "$dir" && mkdir -p "$dir/home" "$dir/runtime"
  cp -a "$program" "$dir/program"
  local user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$dir/program" "$dir/home" "$dir/runtime"
    chmod 755 "$dir"
    user=(--user nobody)
  fi
  chmod 700 "$dir/runtime"
  local args=(--program "$dir/program/Morvane" --target "$target" --seed "$seed" --minutes "$minutes"
              --out "$dir" --hang-seconds "$hang" "${user[@]}")
  [ -n "$replay" ] && args+=(--replay "$replay")
  HOME=$dir/home XDG_RUNTIME_DIR=$dir/runtime SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=64:malloc_context_size=20 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$repo/tests/desktop/with-x-desktop.sh" "$driver" "${args[@]}" >"$dir/driver.log" 2>&1
  echo "seed $seed: $(cat "$dir/summary.txt" 2>/dev/null || echo "no summary, see $dir/driver.log")"
}

echo "soak of the $target, seeds: $seeds, $minutes minutes each, $parallel at a time; results in $out"
running=0
for seed in $seeds; do
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
  run_one "$seed" &
  running=$((running + 1))
done
wait

# The table: runs, minutes, actions, crashes, hangs.
runs=0 actions=0 crashes=0 hangs=0 total=0
for s in "$out"/*/summary.txt; do
  [ -f "$s" ] || continue
  runs=$((runs + 1))
  line=$(cat "$s")
  actions=$((actions + $(sed 's/.*actions=\([0-9]*\).*/\1/' <<<"$line")))
  total=$(awk -v t="$total" -v m="$(sed 's/.*minutes=\([0-9.]*\).*/\1/' <<<"$line")" 'BEGIN { print t + m }')
  case "$line" in *result=CRASH*) crashes=$((crashes + 1)) ;; *result=HANG*) hangs=$((hangs + 1)) ;; esac
done
printf '%s: %d runs, %.1f minutes, %d actions, %d crashes, %d hangs\n' "$target" "$runs" "$total" "$actions" "$crashes" "$hangs" | tee "$out/figures.txt"
for r in "$out"/*/report.txt; do
  grep -q '^CRASH\|^HANG' "$r" 2>/dev/null && { echo "--- $r"; cat "$r"; }
done
[ "$crashes" -eq 0 ] && [ "$hangs" -eq 0 ]
