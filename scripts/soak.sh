#!/usr/bin/env bash
# A seeded random-input soak of Morvane built with the sanitizers: each run
# plays the program on an X desktop of its own (Xvfb and openbox, with the
# soak's own openbox configuration tools/soak/openbox-rc.xml), sending keys,
# typed texts, clicks and drags with xdotool to the program's windows, and
# stops at the first crash (a sanitizer's report or a signal) or hang (a
# window no longer answers within a bound) of any program it made start,
# Pixwright included, reporting it with its seed and last actions. Every
# action is logged; a run replays from its seed, or from its log with --replay.
#
# The verdict fails unless every run asked for ended with a summary of its
# own and no crash or hang: a run whose driver could not start, died or was
# killed, or whose desktop or program could not be started, is a failed run.
#
# Run by hand. It needs the sanitizer build (see docs/architecture.md, "The
# builds"), which also builds the driver tools/soak:
#   CC=clang CXX=clang++ scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
#     -DMORVANE_SANITIZE=ON -DMORVANE_FUZZ=ON -DMORVANE_BENCH=OFF -DMORVANE_DESKTOP_TESTS=OFF
#
# usage: scripts/soak.sh [--target game|tools] [--seeds "1 2 3"] [--minutes 5]
#                        [--parallel 4] [--build build-asan] [--out DIR]
#                        [--hang-seconds 30] [--replay ACTIONS.LOG]
# --build is a build folder (under the checkout unless absolute) holding
# tools/soak/morvane_soak and program/Morvane. Each run works on a copy of
# the program folder under DIR (what the random input saves stays there);
# as root the program runs as the user nobody, so that a file dialog walked
# at random writes nowhere else.
set -u
cd "$(dirname "$0")/.."
repo=$(pwd)

usage() { sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2; }
refuse() { echo "soak: $*" >&2; exit 2; }
target=game seeds="1" minutes=5 parallel=4 build=build-asan out= hang=30 replay=
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case "$1" in
    --target) target=$2 ;;
    --seeds) seeds=$2 ;;
    --minutes) minutes=$2 ;;
    --parallel) parallel=$2 ;;
    --build) build=$2 ;;
    --out) out=$2 ;;
    --hang-seconds) hang=$2 ;;
    --replay) replay=$(realpath "$2") || refuse "--replay: $2 is missing" ;;
    *) usage ;;
  esac
  shift 2
done
case "$target" in game|tools) ;; *) refuse "--target is game or tools, not \"$target\"" ;; esac
[ -n "${seeds// /}" ] || refuse "--seeds names no seed"
for seed in $seeds; do
  # A whole number within 64 bits (up to 19 digits here), each once.
  [[ "$seed" =~ ^[0-9]{1,19}$ ]] || refuse "the seed \"$seed\" is not a whole number from 0 to 9999999999999999999"
done
[ "$(tr ' ' '\n' <<<"$seeds" | sed '/^$/d' | sort | uniq -d)" = "" ] || refuse "a seed is named twice in \"$seeds\""
[[ "$minutes" =~ ^[0-9]*\.?[0-9]+$ ]] && awk -v m="$minutes" 'BEGIN { exit !(m > 0) }' ||
  refuse "--minutes \"$minutes\" is not a number of minutes above 0"
[[ "$parallel" =~ ^[1-9][0-9]*$ ]] || refuse "--parallel \"$parallel\" is not a whole number above 0"
[[ "$hang" =~ ^[1-9][0-9]*$ ]] || refuse "--hang-seconds \"$hang\" is not a whole number above 0"
case "$build" in /*) ;; *) build=$repo/$build ;; esac
driver=$build/tools/soak/morvane_soak
program=$build/program
[ -e "$driver" ] || refuse "$driver is missing: build $build first"
[ -x "$program/Morvane" ] || refuse "$program/Morvane is missing: build $build first"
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
    "$repo/tests/desktop/with-x-desktop.sh" --openbox-config "$repo/tools/soak/openbox-rc.xml" \
    "$driver" "${args[@]}" >"$dir/driver.log" 2>&1
  echo $? >"$dir/driver.status"
  echo "seed $seed: $(cat "$dir/summary.txt" 2>/dev/null || echo "no summary, see $dir/driver.log")"
}

# How a run's driver ended, from its exit status.
ended_how() {
  case "$1" in
    0) echo "a clean run" ;; 1) echo "a crash" ;; 2) echo "a hang" ;; 3) echo "a run that could not be made" ;;
    126|127) echo "exit code $1: it could not be started" ;;
    1??) echo "signal $(($1 - 128)) ($(kill -l $(($1 - 128)) 2>/dev/null || echo unknown))" ;;
    *) echo "exit code $1" ;;
  esac
}

echo "soak of the $target, seeds: $seeds, $minutes minutes each, $parallel at a time; results in $out"
running=0
for seed in $seeds; do
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
  run_one "$seed" &
  running=$((running + 1))
done
wait

# The table, over the runs asked for: a run without a summary, or whose
# driver's exit status does not match its summary, is a failed run.
declare -A sum=()
keys="actions restarts pixwright closebox altf4 drags resizes holds longtexts desktops clickskept"
for k in $keys; do sum[$k]=0; done
runs=0 crashes=0 hangs=0 failed=0 total=0 failures=
for seed in $seeds; do
  dir=$out/$target-seed$seed
  status=$(cat "$dir/driver.status" 2>/dev/null || echo none)
  line=$(cat "$dir/summary.txt" 2>/dev/null || true)
  expected=
  case "$line" in
    *result=clean*) expected=0 ;; *result=CRASH*) expected=1 ;; *result=HANG*) expected=2 ;; *result=FAILED*) expected=3 ;;
  esac
  if [ -z "$line" ] || [ "$status" != "$expected" ] || [ "$expected" = 3 ]; then
    failed=$((failed + 1))
    why="the driver ended with $(ended_how "$status")"
    [ -z "$line" ] && why="no summary: $why"
    [ "$expected" = 3 ] && why="the run could not be made: $(head -1 "$dir/report.txt" 2>/dev/null)"
    failures+="FAILED seed $seed: $why; see $dir/driver.log"$'\n'
    failures+="$(tail -5 "$dir/driver.log" 2>/dev/null | sed 's/^/    /')"$'\n'
    [ -z "$line" ] && continue
  fi
  runs=$((runs + 1))
  for k in $keys; do
    value=$(sed -n "s/.*\b$k=\([0-9]*\).*/\1/p" <<<"$line")
    sum[$k]=$((sum[$k] + ${value:-0}))
  done
  total=$(awk -v t="$total" -v m="$(sed 's/.*minutes=\([0-9.e+-]*\).*/\1/' <<<"$line")" 'BEGIN { print t + m }')
  case "$line" in *result=CRASH*) crashes=$((crashes + 1)) ;; *result=HANG*) hangs=$((hangs + 1)) ;; esac
done
asked=$(wc -w <<<"$seeds")
{
  printf '%s: %d runs asked, %d with a summary, %.1f minutes, %d actions, %d crashes, %d hangs, %d failed runs\n' \
    "$target" "$asked" "$runs" "$total" "${sum[actions]}" "$crashes" "$hangs" "$failed"
  printf '  %d restarts, Pixwright started %d times, %d closes by the close box, %d by Alt+F4, %d drags, %d resizes, %d keys held, %d long texts, %d returns to desktop 0, %d clicks kept off the window manager\n' \
    "${sum[restarts]}" "${sum[pixwright]}" "${sum[closebox]}" "${sum[altf4]}" "${sum[drags]}" "${sum[resizes]}" \
    "${sum[holds]}" "${sum[longtexts]}" "${sum[desktops]}" "${sum[clickskept]}"
} | tee "$out/figures.txt"
for seed in $seeds; do
  r=$out/$target-seed$seed/report.txt
  grep -q '^CRASH\|^HANG' "$r" 2>/dev/null && { echo "--- $r"; cat "$r"; }
done
[ -n "$failures" ] && printf '%s' "$failures" | tee -a "$out/figures.txt"
[ "$crashes" -eq 0 ] && [ "$hangs" -eq 0 ] && [ "$failed" -eq 0 ]
