#!/usr/bin/env bash
# Builds the fuzz target with clang (the fuzz preset) and runs it for the given number of seconds (default 60) on
# the project's seed corpus and what earlier runs found. Fails on any finding; the input that
# caused it is left in build-fuzz/findings/.
#
#   fuzz/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz

cmake --preset fuzz
cmake --build --preset fuzz --target convert_fuzzer

rm -rf "$build/seeds"
python3 fuzz/make_corpus.py "$build/seeds"
mkdir -p "$build/corpus" "$build/findings"

# New inputs go to corpus/, which later runs start from; a hang of 10 seconds is a finding.
"$build/convert_fuzzer" "$build/corpus" "$build/seeds" \
  -dict=fuzz/cob.dict -max_len=8192 -timeout=10 \
  -rss_limit_mb=512 -malloc_limit_mb=512 \
  -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$build/findings/"
