#!/usr/bin/env bash
# Fuzzes the two loaders (tuning files, stage maps) with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: tools/fuzz.sh [SECONDS per target, default 60].
# Each corpus (build/fuzz/corpus/<target>) is seeded from the shipped assets and grows across
# runs; tests/fuzz/regressions/<target> holds inputs that once broke a loader. A crash, leak or
# hang stops the script with its input in build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

root=build/fuzz
mkdir -p "$root/corpus/tiled_map_fuzzer" "$root/corpus/tuning_fuzzer"
cp assets/stages/*.tmj "$root/corpus/tiled_map_fuzzer/"
# A tuning input is the name of the file it replaces, a line break, then the file's text.
for file in assets/data/*.json; do
  { basename "$file"; cat "$file"; } >"$root/corpus/tuning_fuzzer/$(basename "$file").seed"
done

for target in tuning_fuzzer tiled_map_fuzzer; do
  echo "== $target for ${seconds}s"
  mkdir -p "$root/crashes/$target"
  "$root/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=32768 \
    -print_final_stats=1 -artifact_prefix="$root/crashes/$target/" \
    "$root/corpus/$target" "tests/fuzz/regressions/$target"
done
