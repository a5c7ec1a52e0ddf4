#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the project's own sources with the compile database of
# the build folder given (default build/ci), every file in parallel; fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
[ -f "$build/compile_commands.json" ] || { echo "no compile database in $build (configure it first)" >&2; exit 1; }
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$PWD/(src|app)/" >"$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u >&2
  exit 1
}
