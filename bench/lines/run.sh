#!/bin/bash
# The line benchmark beside its peers: makes one list of segments from one seed, hands it to our
# lines_bench, to OpenCV (python3-opencv, single-threaded) and to cairo, and prints the times and
# ratios, each as min / median / max over the rounds. Usage: bench/lines/run.sh [BUILD_DIR]   (default:
# the repository's build folder)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
seed=${LINES_SEED:-20261218}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in "$build/bin/lines_bench" "$build/bin/lines_cairo_peer"; do
    if [[ ! -x $program ]]; then
        echo "missing $program: build the targets lines_bench and lines_cairo_peer first" >&2
        exit 2
    fi
done

/usr/bin/python3 "$here/make_segments.py" "$work" "$seed"
echo "segments: seed $seed, 100,000 short (8-64 px), 100,000 long (256-512 px) and 100,000 tiny (1-4 px) on 4096 x 4096" >&2

rounds=${LINES_ROUNDS:-3}
# Ours and the two peers by turns, round after round, so that a load that comes and goes on the
# machine falls on all of them alike.
for round in $(seq "$rounds"); do
    echo "round $round of $rounds: ours, OpenCV, cairo..." >&2
    "$build/bin/lines_bench" --segments="$work" --benchmark_out="$work/ours-$round.json" \
        --benchmark_out_format=json >/dev/null
    /usr/bin/python3 "$here/opencv_lines.py" "$work" > "$work/opencv-$round.txt"
    "$build/bin/lines_cairo_peer" "$work" > "$work/cairo-$round.txt"
done

/usr/bin/python3 "$here/compare.py" "$work" "$rounds"
