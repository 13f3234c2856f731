#!/usr/bin/env bash
# The sound's threads under ThreadSanitizer: builds the media tests, the tests
# that run SDL's own audio thread on its "disk" driver (label "audio") and the
# clock's tests (work posted to the main thread from another thread), runs
# them, and fails on any race report that names the project's own code. The
# libraries (Qt, SDL, FluidSynth, GLib) are not built for the sanitizer:
# what it reports wholly inside them is listed, not counted.
#   scripts/tsan.sh [build-folder]     (default build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dir=${1:-build-tsan}
start=$(date +%s)

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DMORVANE_BENCH=OFF -DMORVANE_DESKTOP_TESTS=OFF >/dev/null
tests=(tests/platform/media/platform_media_tests tests/platform/media/platform_audio_tests
       tests/platform/system/platform_system_tests)
cmake --build "$dir" --target "${tests[@]##*/}"

logs=$dir/tsan-logs
rm -rf "$logs"
mkdir -p "$logs"
failed=0
for test in "${tests[@]}"; do
  name=${test##*/}
  # The kernel's address space layout may not suit the sanitizer's shadow
  # memory: run without its randomisation when setarch can.
  run=("$dir/$test")
  setarch "$(uname -m)" -R true 2>/dev/null && run=(setarch "$(uname -m)" -R "${run[@]}")
  echo "== $name"
  TSAN_OPTIONS="halt_on_error=0 exitcode=0 second_deadlock_stack=1 log_path=$root/$logs/$name" \
    "${run[@]}" >"$logs/$name.out" 2>&1 || { echo "$name failed:"; tail -30 "$logs/$name.out"; failed=1; }
  grep -E '^\[ *(PASSED|FAILED|SKIPPED) ' "$logs/$name.out" || true
done

# Each report is a block of a log between two lines of "=" signs. It is the
# project's when one of its two accesses was made by the project's code: the
# first frame of the access's stack below the sanitizer's own (malloc, free,
# memcpy: no source line, in the test program) is in the test program, not
# in a library. A race that the libraries' own threads run into among
# themselves (FluidSynth's OpenMP workers, Qt's queue, whose locks the
# sanitizer cannot see) is listed, not counted.
shopt -s nullglob
ours=0
theirs=0
for log in "$logs"/*.[0-9]*; do
  while IFS= read -r -d '' report; do
    if awk '
        /^[^ ]/ { access = 0 }
        /^  [A-Z]/ { access = ($0 ~ /^  (Previous )?(read|write|Read|Write|Atomic|atomic)/) }
        access && /^    #[0-9]+ / {
          if ($0 ~ / <null> \(/ && $0 !~ /\.so/) next   # the sanitizer itself
          if ($0 !~ /\((\/[^ ]*\/)?lib[^ ]*\.so/) found = 1
          access = 0
        }
        END { exit !found }' <<<"$report"; then
      ours=$((ours + 1))
      printf '%s\n' "$report"
    else
      theirs=$((theirs + 1))
      grep -m1 '^SUMMARY' <<<"$report" || true
    fi
  done < <(awk 'BEGIN { RS = "==================\n" } /WARNING: ThreadSanitizer/ { printf "%s%c", $0, 0 }' "$log")
done
echo "ThreadSanitizer: $ours report(s) in the project's code, $theirs inside the libraries only (logs in $logs)"
echo "took $(($(date +%s) - start)) s"
[ $ours -eq 0 ] && [ $failed -eq 0 ]
