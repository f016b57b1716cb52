#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to spindle.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
exec ./build/release/spindle "$@"
