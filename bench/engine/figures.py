#!/usr/bin/python3
"""The engine's own figures (engine_bench), nanoseconds a command, as min / median / max of three
repetitions run interleaved at random; BM_PlainRewrite, the plain rewrite of the same grammar, is the
peer of BM_Init (peer_expansion.js prints their ratio).

    /usr/bin/python3 bench/engine/figures.py BUILD_DIR

Goals: a raster pass below 15 ns a command, drawing into the do-nothing image below 10.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import rounds  # noqa: E402

FIGURES = ["dragon, 17 steps", "F -> FF, 19 steps", "bracketed plant, 8 steps", "weed, 10 steps", "bush, 7 steps"]


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    runs = rounds.repetitions([os.path.join(argv[1], "bin", "engine_bench")], 3)
    print("The engine at the expansion limit, ns a command, min / median / max of 3 repetitions")
    for name in sorted(runs, key=lambda n: (n.split("/")[0], n)):
        entries = runs[name]
        ns = [e["ms"] * 1e6 / e["commands"] for e in entries]
        figure = int(name.split("figure:")[1].split("/")[0])
        print(f"  {name:36} {FIGURES[figure]:26} {rounds.spread(ns, 3):>24}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
