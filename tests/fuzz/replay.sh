#!/usr/bin/env bash
# Builds the skin loader's fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs every input of the corpus through it.
# Given a number of seconds, it then fuzzes for that long, from a copy of the
# corpus in the build folder (new finds stay there; copy the useful ones into
# tests/fuzz/corpus by hand).
#
#   tests/fuzz/replay.sh [build folder] [seconds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-$root/build/fuzz}
seconds=${2:-0}
lzma=${LZMA_DECODER_SOURCE_DIR:-/usr/include/lzma}
mkdir -p "$out"

sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=all -g -O1)
clang "${sanitizers[@]}" -fsanitize=fuzzer-no-link -w -I"$lzma" -c "$lzma/LzmaDec.c" -o "$out/LzmaDec.o"
clang "${sanitizers[@]}" -fsanitize=fuzzer-no-link -I"$lzma" -c "$root/platform/skin_engine/lzma_raw_decoder.c" \
    -o "$out/lzma_raw_decoder.o"
clang++ -std=c++20 "${sanitizers[@]}" -fsanitize=fuzzer -fno-exceptions -fno-rtti -I"$root" \
    "$here/skin_loader_fuzzer.cpp" "$root/platform/skin_engine/skin_loader.cpp" \
    "$out/LzmaDec.o" "$out/lzma_raw_decoder.o" -o "$out/skin_loader_fuzzer"

"$out/skin_loader_fuzzer" "$here"/corpus/*

if [ "$seconds" -gt 0 ]; then
    mkdir -p "$out/corpus"
    cp -n "$here"/corpus/* "$out/corpus/"
    "$out/skin_loader_fuzzer" -max_total_time="$seconds" -max_len=65536 "$out/corpus"
fi
