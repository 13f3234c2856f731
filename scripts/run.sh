#!/usr/bin/env bash
# Fresh machine to a running game: install what is missing, build, start Morvane.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
exec build/program/Morvane
