#!/usr/bin/env bash
# Builds everything and runs the benchmarks, each beside the peers it is compared with in the same run:
# ours and the peer by turns, round after round, every ratio printed as min / median / max over the
# rounds. BENCH_CPU names the processor the one-processor figures share (default: the idlest).
# Usage: scripts/bench.sh [engine] [lines] [imageserver] [processing] [render] [svg] [mesh] [animation] [build]
#        [shell]   (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
packages=("${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}")
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
scripts/install-deps.sh "${packages[@]}"
scripts/build.sh

build=$(pwd)/build
suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=(engine lines imageserver processing render svg mesh animation build shell)
for suite in "${suites[@]}"; do
    echo "== $suite" >&2
    case "$suite" in
        engine) /usr/bin/python3 bench/engine/figures.py "$build" && bench/engine/run_peer_comparison.sh "$build" ;;
        lines) bench/lines/run.sh "$build" ;;
        imageserver) /usr/bin/python3 bench/imageserver/peers.py build/bin/orvimage_bench &&
            MAGICK_THREAD_LIMIT=1 build/bin/rle8_magick_peer ;;
        processing) /usr/bin/python3 bench/processing/compare_peers.py build/bin/processing_bench ;;
        render) /usr/bin/python3 bench/render/compare.py "$build" ;;
        svg) /usr/bin/python3 bench/svg/compare.py "$build" ;;
        mesh) build/bin/mesh_bench ;;
        animation) /usr/bin/python3 bench/animation/compare.py "$build" ;;
        build) /usr/bin/python3 bench/build/compare.py "$build" ;;
        # On two processors, as the program is expected to run on, by turns with unpinned.
        shell) /usr/bin/python3 bench/shell/compare.py "$build" ;;
        *) echo "unknown benchmark suite: $suite" >&2; exit 2 ;;
    esac
done
