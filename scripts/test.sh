#!/usr/bin/env bash
# Fresh machine to a full test run: install what is missing, build, run every
# test; then the same under address and undefined-behaviour sanitizers, and a
# short run of each fuzz target from that same build.
# The window tests labelled "desktop" run under a real X server with a window
# manager of their own (tests/desktop/with-x-desktop.sh).
#   --quick   only the plain build and its tests, without the desktop ones
#             (for a developer's loop)
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
[ "${1:-}" = "--quick" ] && quick=1

jobs=$(nproc)
scripts/install-deps.sh

echo "== build and test"
scripts/build.sh build
if [ $quick -eq 1 ]; then
  ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs" -LE desktop
  exit 0
fi
ctest --test-dir build --no-tests=error --output-on-failure -j "$jobs"

echo "== sanitizer build: the tests, then a short run of each fuzz target"
# One clang build serves both: the libraries carry the fuzzers' coverage, the
# tests link without libFuzzer. The benchmarks and the desktop tests are
# built and run once, in the plain build.
CC=clang CXX=clang++ scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug \
  -DMORVANE_SANITIZE=ON -DMORVANE_FUZZ=ON -DMORVANE_BENCH=OFF -DMORVANE_DESKTOP_TESTS=OFF
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$jobs"
scripts/run-fuzzers.sh build-asan 20
