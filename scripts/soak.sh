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
# killed, whose desktop or program could not be started or ended under it,
# or that sent no action, is a failed run, and says which of them failed.
# Every option is read by the driver's own reader before any run starts; a
# bad one exits 2. Every wait is bounded: a run that has not ended well
# after its minutes is ended, and every process a run started (found by a
# mark in its environment) has ended before the verdict is given. Asked to
# end (SIGTERM, SIGINT, SIGHUP: a CI's time limit, Ctrl+C, a closed
# terminal), it ends every run under way with all it started, and gives the
# verdict of what ran, naming the runs cut short and those never started;
# its exit code is then 128 and the signal's number.
#
# Run by hand. It needs the sanitizer build (see docs/architecture.md, "The
# builds"), which also builds the driver tools/soak:
#   CC=clang CXX=clang++ scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
#     -DMORVANE_SANITIZE=ON -DMORVANE_FUZZ=ON -DMORVANE_BENCH=OFF -DMORVANE_DESKTOP_TESTS=OFF
#
# usage: scripts/soak.sh [--target game|tools] [--seeds "1 2 3"] [--minutes 5]
#                        [--parallel 4] [--build build-asan] [--out DIR]
#                        [--hang-seconds 30] [--start-seconds 120]
#                        [--replay ACTIONS.LOG]
# --hang-seconds bounds a window's answer and a program's time without a
# window, --start-seconds a program's first window after its start; each
# is waited on longer, up to five times, while the program makes progress.
# --build is a build folder (under the checkout unless absolute) holding
# tools/soak/morvane_soak and program/Morvane; a relative --replay or --out
# is read from the folder the soak is started in. Each run works on a copy of
# the program folder under DIR (what the random input saves stays there);
# as root the program runs as the user nobody, so that a file dialog walked
# at random writes nowhere else.
set -u
caller=$(pwd)
cd "$(dirname "$0")/.."
repo=$(pwd)
. "$repo/tests/desktop/process-ends.sh"
# A path the caller gave, from the caller's folder.
from_caller() { case "$1" in /*) echo "$1" ;; *) echo "$caller/$1" ;; esac; }

usage() { sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 2; }
refuse() { echo "soak: $*" >&2; exit 2; }
target=game seeds="1" minutes=5 parallel=4 build=build-asan out= hang=30 start=120 replay=
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "soak: $1 needs a value" >&2; usage; }
  case "$1" in
    --target) target=$2 ;;
    --seeds) seeds=$2 ;;
    --minutes) minutes=$2 ;;
    --parallel) parallel=$2 ;;
    --build) build=$2 ;;
    --out) out=$(from_caller "$2") ;;
    --hang-seconds) hang=$2 ;;
    --start-seconds) start=$2 ;;
    --replay) replay=$(realpath -- "$(from_caller "$2")") || refuse "--replay: $2 is missing" ;;
    *) echo "soak: unknown option $1" >&2; usage ;;
  esac
  shift 2
done
[[ "$parallel" =~ ^[1-9][0-9]{0,2}$ ]] || refuse "--parallel \"$parallel\" is not a whole number from 1 to 999"
case "$target" in game|tools) ;; *) refuse "--target is game or tools, not \"$target\"" ;; esac
case "$build" in /*) ;; *) build=$repo/$build ;; esac
driver=$build/tools/soak/morvane_soak
program=$build/program
[ -x "$driver" ] || refuse "$driver is missing: build $build first"
[ -x "$program/Morvane" ] || refuse "$program/Morvane is missing: build $build first"
out=${out:-$repo/soak-results/$(date +%Y%m%d-%H%M%S)-$target}
user=()
[ "$(id -u)" -eq 0 ] && user=(--user nobody)

# A run's options for the driver: the run's own folder is under $out.
driver_args() {  # driver_args SEED -> args
  local dir=$out/$target-seed$1
  args=(--program "$dir/program/Morvane" --target "$target" --seed "$1" --minutes "$minutes"
        --out "$dir" --hang-seconds "$hang" --start-seconds "$start" "${user[@]}")
  [ -n "$replay" ] && args+=(--replay "$replay")
}

# Every run's options go through the driver's own reader (--check) before
# any desktop or run starts; it reads each seed as the number it is, so a
# seed named twice in any spelling ("7 07", a tab between) is found.
read -r -d '' -a named <<<"$seeds"
[ ${#named[@]} -gt 0 ] || refuse "--seeds names no seed"
runs_asked=()
for seed in "${named[@]}"; do
  driver_args "$seed"
  reply=$(timeout -k 5 60 "$driver" --check "${args[@]}" 2>&1) || refuse "$(head -1 <<<"$reply" | sed 's/^morvane_soak: //')"
  [[ "$reply" =~ ^[0-9]+$ ]] || refuse "the driver $driver did not read the seed \"$seed\""
  for earlier in "${runs_asked[@]}"; do
    [ "$earlier" != "$reply" ] || refuse "the seed $reply is named twice in \"$seeds\""
  done
  runs_asked+=("$reply")
done
mkdir -p "$out" || refuse "--out: $out cannot be made"

# How a process ended, by its exit status.
how_ended() {  # how_ended STATUS
  if [ "$1" = none ]; then
    echo "a status not written down"
  elif [ "$1" -gt 128 ] 2>/dev/null; then
    echo "signal $(($1 - 128)) ($(kill -l $(($1 - 128)) 2>/dev/null || echo unknown))"
  else
    echo "exit code $1"
  fi
}

# A run's time bound: its minutes, and beyond them the longest the driver
# can take to end (an action under way, a long text typed, the waits on
# busy programs, a start waited on for up to five start bounds, the stacks
# of a hung one, the programs' own end).
run_bound=$(awk -v m="$minutes" -v h="$hang" -v s="$start" 'BEGIN { printf "%d", m * 60 + 600 + 12 * h + 5 * s }')

# A status a run's file holds: its whole number, or "none" when the file is
# missing or holds anything else (a write cut short).
status_in() {  # status_in FILE
  local status
  status=$(cat "$1" 2>/dev/null)
  [[ "$status" =~ ^[0-9]{1,3}$ ]] && echo "$status" || echo none
}

# A run: the driver on its desktop, with-x-desktop.sh, whose files in the
# run's folder say what happened: desktop.ready (the desktop came up),
# driver.status (the driver's exit status, once it ended by itself),
# desktop.status (the desktop script's own), overtime (the run was ended
# at its bound) or cut-short (the soak was asked to end while it ran). What the run left running is ended, and named at the end
# of its driver.log.
run_one() {
  local seed=$1 dir=$out/$target-seed$1 args wrapper mark
  rm -rf "$dir" && mkdir -p "$dir/home" "$dir/runtime"
  cp -a "$program" "$dir/program"
  if [ ${#user[@]} -gt 0 ]; then
    chown -R nobody "$dir/program" "$dir/home" "$dir/runtime"
    chmod 755 "$dir"
  fi
  chmod 700 "$dir/runtime"
  driver_args "$seed"
  mark=MORVANE_SOAK_RUN=$dir
  env "$mark" HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=64:malloc_context_size=20 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$repo/tests/desktop/with-x-desktop.sh" --openbox-config "$repo/tools/soak/openbox-rc.xml" \
    --ready-file "$dir/desktop.ready" --status-file "$dir/driver.status" "$driver" "${args[@]}" >>"$dir/driver.log" 2>&1 &
  wrapper=$!
  # (How the desktop script ended is told below, not by the shell.)
  if ended_within "$run_bound" "$wrapper" 2>/dev/null; then
    wait "$wrapper" 2>/dev/null
    echo $? >"$dir/desktop.status"
  else
    echo "$run_bound" >"$dir/overtime"
    end_for_good 15 "$wrapper" 2>>"$dir/driver.log"
  fi
  end_left "$dir" "the run left running, now ended"
  echo "seed $seed: $(cat "$dir/summary.txt" 2>/dev/null || echo "no summary, see $dir/driver.log")"
}

# Ends what a run left running, named in its driver.log after WHAT: its
# desktop, when the desktop script did not end it; the driver and its
# programs, when their desktop went first; all of it, when the soak was
# asked to end.
end_left() {  # end_left DIR WHAT
  local left
  left=$(marked_processes "MORVANE_SOAK_RUN=$1")
  [ -n "$left" ] || return 0
  # shellcheck disable=SC2086
  echo "soak: $2: $(named $left)" >>"$1/driver.log"
  # shellcheck disable=SC2086
  end_for_good 3 $left 2>>"$1/driver.log"
}

# Why a run failed that its driver did not end by itself: its X desktop
# never came up, the run passed its bound, or the desktop script ended (was
# killed) under the driver. The driver's summary, if it wrote one, is told.
desktop_why() {  # desktop_why DIR SUMMARY
  local said=
  [ -n "$2" ] && said="; the driver's summary says ${2##*result=}"
  if [ ! -e "$1/desktop.ready" ]; then
    echo "the X desktop could not be started: $(grep -m1 '^with-x-desktop:' "$1/driver.log" 2>/dev/null ||
                                                 echo "no word from it")"
  elif [ -e "$1/overtime" ]; then
    echo "the run did not end within $(cat "$1/overtime") s and was ended$said"
  elif [ "$(status_in "$1/desktop.status")" = 125 ] && grep -q '^with-x-desktop: the status file' "$1/driver.log"; then
    # The driver ended by itself, but how is not known.
    echo "the driver's exit status is not known: $(grep -m1 '^with-x-desktop: the status file' "$1/driver.log")$said"
  else
    echo "the X desktop ended under the driver: its script with-x-desktop.sh ended by" \
         "$(how_ended "$(status_in "$1/desktop.status")") while the driver ran$said"
  fi
}

# What failed in a run whose driver ended without a summary, by how it ended.
unsummed_why() {  # unsummed_why STATUS
  case "$1" in
    126|127) echo "the driver could not be started (exit code $1)" ;;
    1??) echo "the driver died of $(how_ended "$1")" ;;
    *) echo "the driver ended with exit code $1 and wrote no summary" ;;
  esac
}

# Asked to end: the runs' own shells are held still while what they started
# is found, then ended with it; every process of every run started is
# ended, named in its driver.log; the verdict says which runs were cut
# short (under way when asked) and which never started.
declare -A run_pid=()
ended_by=
cut_short() {  # cut_short SIGNAL
  trap '' TERM INT HUP
  ended_by=$1
  local seed dir shells=() started=()
  for seed in "${!run_pid[@]}"; do
    has_ended "${run_pid[$seed]}" && continue
    shells+=("${run_pid[$seed]}")
    # Under way: its driver had not ended by itself, nor its desktop script,
    # nor had it been ended at its bound.
    dir=$out/$target-seed$seed
    if [ ! -e "$dir/driver.status" ] && [ ! -e "$dir/desktop.status" ] && [ ! -e "$dir/overtime" ]; then
      echo "SIG$ended_by" >"$dir/cut-short"
      echo "soak: asked to end (SIG$ended_by): the run is cut short" >>"$dir/driver.log"
    fi
  done
  if [ ${#shells[@]} -gt 0 ]; then
    kill -STOP "${shells[@]}" 2>/dev/null
    mapfile -t started < <(children_of "${shells[@]}")
    kill -TERM "${shells[@]}" "${started[@]}" 2>/dev/null
    kill -CONT "${shells[@]}" "${started[@]}" 2>/dev/null
    end_for_good 3 "${shells[@]}" "${started[@]}" 2>/dev/null
  fi
  for seed in "${!run_pid[@]}"; do
    end_left "$out/$target-seed$seed" "the soak was asked to end (SIG$ended_by): ended" &
  done
  wait
  verdict
  exit $((128 + $(kill -l "$ended_by")))
}

# The table, over the runs asked for: a run without a summary, or whose
# driver's exit status does not match its summary, is a failed run; so is a
# run cut short or never started.
verdict() {
  local seed dir status line expected why value k r
  local -A sum=()
  local keys="actions restarts pixwright closebox altf4 drags resizes holds longtexts desktops clickskept busy slow"
  for k in $keys; do sum[$k]=0; done
  local runs=0 crashes=0 hangs=0 failed=0 total=0 failures= cut=() unstarted=()
  for seed in "${runs_asked[@]}"; do
    dir=$out/$target-seed$seed
    if [ -n "$ended_by" ] && [ -z "${run_pid[$seed]:-}" ]; then
      failed=$((failed + 1))
      unstarted+=("$seed")
      failures+="FAILED seed $seed: not started: the soak was asked to end (SIG$ended_by) before it"$'\n'
      continue
    fi
    status=$(status_in "$dir/driver.status")
    line=$(cat "$dir/summary.txt" 2>/dev/null || true)
    expected=
    case "$line" in
      *result=clean*) expected=0 ;; *result=CRASH*) expected=1 ;; *result=HANG*) expected=2 ;; *result=FAILED*) expected=3 ;;
    esac
    if [ -e "$dir/cut-short" ] || [ "$status" = none ] || [ -z "$line" ] || [ "$status" != "$expected" ] || [ "$expected" = 3 ]; then
      failed=$((failed + 1))
      if [ -e "$dir/cut-short" ]; then
        cut+=("$seed")
        why="cut short: the soak was asked to end ($(cat "$dir/cut-short")) while the run was under way, $(
          tail -1 "$dir/actions.log" 2>/dev/null | awk '{ n = $1 } END { print n + 0 }') actions sent"
      elif [ "$status" = none ]; then
        why=$(desktop_why "$dir" "$line")
        [ -n "$line" ] || why="no summary: $why"
      elif [ -z "$line" ]; then
        why="no summary: $(unsummed_why "$status")"
      elif [ "$expected" = 3 ]; then
        why="the run failed $(head -1 "$dir/report.txt" 2>/dev/null | sed 's/^FAILED //')"
      else
        why="the driver's exit code $status does not match its summary (${line##*result=})"
      fi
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
  {
    printf '%s: %d runs asked, %d with a summary, %.1f minutes, %d actions, %d crashes, %d hangs, %d failed runs\n' \
      "$target" "${#runs_asked[@]}" "$runs" "$total" "${sum[actions]}" "$crashes" "$hangs" "$failed"
    printf '  %d restarts, Pixwright started %d times, %d closes by the close box, %d by Alt+F4, %d drags, %d resizes, %d keys held, %d long texts, %d returns to desktop 0, %d clicks kept off the window manager, %d longer waits on a program busy with its input, %d on a program slow to show a window\n' \
      "${sum[restarts]}" "${sum[pixwright]}" "${sum[closebox]}" "${sum[altf4]}" "${sum[drags]}" "${sum[resizes]}" \
      "${sum[holds]}" "${sum[longtexts]}" "${sum[desktops]}" "${sum[clickskept]}" "${sum[busy]}" "${sum[slow]}"
  } | tee "$out/figures.txt"
  for seed in "${runs_asked[@]}"; do
    r=$out/$target-seed$seed/report.txt
    grep -q '^CRASH\|^HANG' "$r" 2>/dev/null && { echo "--- $r"; cat "$r"; }
  done
  [ -n "$failures" ] && printf '%s' "$failures" | tee -a "$out/figures.txt"
  if [ -n "$ended_by" ]; then
    echo "soak: asked to end (SIG$ended_by): ${#cut[@]} runs cut short${cut:+ (seeds ${cut[*]})}," \
         "${#unstarted[@]} not started${unstarted:+ (seeds ${unstarted[*]})}; every process of the runs has ended" |
      tee -a "$out/figures.txt"
  fi
  [ "$crashes" -eq 0 ] && [ "$hangs" -eq 0 ] && [ "$failed" -eq 0 ]
}

trap 'cut_short TERM' TERM
trap 'cut_short INT' INT
trap 'cut_short HUP' HUP
echo "soak of the $target, seeds: ${runs_asked[*]}, $minutes minutes each, $parallel at a time; results in $out"
running=0
for seed in "${runs_asked[@]}"; do
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
  run_one "$seed" &
  run_pid[$seed]=$!
  running=$((running + 1))
done
wait
# Every run has ended: the verdict is given whole.
trap '' TERM INT HUP
verdict
