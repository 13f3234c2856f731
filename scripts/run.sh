#!/usr/bin/env bash
# Fresh machine to a running game: install what is missing, build the
# program folder (the two programs and their content, not the tests), start
# Morvane. scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build --program
exec build/program/Morvane
