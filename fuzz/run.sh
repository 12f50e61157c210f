#!/usr/bin/env bash
# Builds the fuzz targets with clang (the fuzz preset) and runs each for the given number of
# seconds (default 60) on the project's seed corpus and what earlier runs found: convert_fuzzer
# on objects, sprite_fuzzer on sprite files, port_fuzzer on whole ports, then caos_fuzzer on
# scripts. Fails on any finding; the input that caused it is left in build-fuzz/findings/.
#
#   fuzz/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz

cmake --preset fuzz
cmake --build --preset fuzz --target convert_fuzzer sprite_fuzzer port_fuzzer caos_fuzzer

# fuzz TARGET DICTIONARY [--sprites]: seeds from fuzz/make_corpus.py; new inputs go to
# corpus/TARGET/, which later runs start from; a hang of 10 seconds is a finding.
fuzz() {
  local target="$1" seeds="$build/seeds/$1" corpus="$build/corpus/$1"
  rm -rf "$seeds"
  python3 fuzz/make_corpus.py ${3:-} "$seeds"
  mkdir -p "$corpus" "$build/findings"
  "$build/$target" "$corpus" "$seeds" \
    -dict="$2" -max_len=8192 -timeout=10 \
    -rss_limit_mb=512 -malloc_limit_mb=512 \
    -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-"
}

fuzz convert_fuzzer fuzz/cob.dict
fuzz sprite_fuzzer fuzz/sprite.dict --sprites
fuzz port_fuzzer fuzz/port.dict --port
fuzz caos_fuzzer fuzz/caos.dict --caos
