#!/usr/bin/python3
"""tendril-render writing the gallery's dragon at 17 steps as SVG against the same process writing its
BMP (svg_bench runs both by turns in every iteration), five repetitions.

    /usr/bin/python3 bench/svg/compare.py BUILD_DIR

Goals: the SVG process below 2 x the BMP one; the SVG file below 2 MB.
"""
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import rounds  # noqa: E402

ROUNDS = 5


def main(build):
    runs = rounds.repetitions([os.path.join(build, "bin", "svg_bench")], ROUNDS)
    print(f"SVG against BMP, the whole tendril-render process, {ROUNDS} repetitions (goal < 2 x, SVG < 2 MB)")
    for aa, name in ((0, "plain"), (1, "aa")):
        entries = runs[f"BM_SvgAgainstBmp/aa:{aa}"]
        print("  " + rounds.line(f"{name}, SVG over BMP", [e["ms"] for e in entries], [e["bmp_ms"] for e in entries],
                                 [e["x_bmp"] for e in entries], "svg/bmp", 18, ("svg", "bmp"))
              + f"  SVG {statistics.median(e['svg_MB'] for e in entries):.2f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(rounds.run(main, __doc__))
