#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour checks, coverage on every
# library they load through) into build-fuzz/ and runs each on a copy of its seeds:
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default: 30 seconds, every target)
# A target that does not build, or an input that crashes one, fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(attach_dib_fuzzer render_settings_fuzz render_document_fuzzer)

declare -A seeds=(
    [attach_dib_fuzzer]=fuzz/seeds
    [render_settings_fuzz]=tests/document/render/fuzz/seeds
    [render_document_fuzzer]="fuzz/documents examples"
)
declare -A options=(
    [attach_dib_fuzzer]="-max_len=4096 -timeout=20"
    [render_settings_fuzz]="-max_len=8192 -timeout=20"
    [render_document_fuzzer]="-max_len=4096 -timeout=20"
)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTENDRIL_BUILD_FUZZ=ON -DTENDRIL_BUILD_GUI=OFF -DTENDRIL_BUILD_BENCH=OFF \
    -DTENDRIL_SANITIZE=address "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,undefined" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

for target in "${targets[@]}"; do
    corpus="$(mktemp -d)"
    for folder in ${seeds[$target]}; do cp "$folder"/* "$corpus/"; done
    echo "fuzz: $target for ${seconds}s"
    # The crash file, if any, goes to build-fuzz/ so that a failed run leaves the input behind.
    if ! build-fuzz/bin/"$target" -max_total_time="$seconds" ${options[$target]} \
        -artifact_prefix=build-fuzz/"$target"- -print_final_stats=1 "$corpus" 2>build-fuzz/"$target".log; then
        tail -n 60 build-fuzz/"$target".log
        rm -rf "$corpus"
        echo "fuzz: $target failed; the input is in build-fuzz/" >&2
        exit 1
    fi
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" build-fuzz/"$target".log || true
    rm -rf "$corpus"
done
