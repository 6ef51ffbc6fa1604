#!/usr/bin/env bash
# Builds the settings-load fuzzer with clang (address and undefined-behaviour checks, coverage on every
# library it loads through) into build-fuzz/ and runs it on a copy of the seeds: run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../../../.."
seconds="${1:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTENDRIL_BUILD_GUI=OFF -DTENDRIL_BUILD_BENCH=OFF \
    -DTENDRIL_SANITIZE=address "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,undefined" >/dev/null
cmake --build build-fuzz --target render_settings_fuzz
corpus="$(mktemp -d)"
cp tests/document/render/fuzz/seeds/* "$corpus/"
build-fuzz/bin/render_settings_fuzz -max_total_time="$seconds" -max_len=8192 "$corpus"
rm -rf "$corpus"
