#!/usr/bin/env bash
# Builds the game optimised and starts it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target barrierduel
exec build/release/barrierduel "$@"
