#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1); the program
# folder with both executables and the data folders is build/program.
# --program after the folder builds only what the program folder needs
# (Morvane with its content, and Pixwright), not the tests and benchmarks.
#   usage: scripts/build.sh [DIR [--program] [CMAKE OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
targets=()
if [ "${1:-}" = "--program" ]; then
  targets=(--target Morvane Pixwright)
  shift
fi
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" "${targets[@]}"
