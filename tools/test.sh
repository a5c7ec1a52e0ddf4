#!/usr/bin/env bash
# Builds and runs every test twice: with warnings as errors, then under Address and
# UndefinedBehavior sanitizers; then a short soak of headless matches (every one must end) and
# a minute of fuzzing for each loader.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/check-format.sh
jobs=$(nproc)
for preset in ci asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== soak"
python3 tools/soak.py --short --binary build/ci/barrierduel --jobs "$jobs"
echo "== fuzz"
tools/fuzz.sh 60
