#!/usr/bin/python3
"""The whole build at the expansion limit through the document's worker thread and its notifications,
against the same build called directly (build_bench), repetitions interleaved at random.

    /usr/bin/python3 bench/build/compare.py BUILD_DIR
"""
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import rounds  # noqa: E402

ROUNDS = 5


def main(build):
    runs = rounds.repetitions([os.path.join(build, "bin", "build_bench")], ROUNDS)
    direct = runs["DirectBuild"]
    print(f"The dragon at 17 steps on 1024 x 1024, threaded build over the direct one, {ROUNDS} repetitions")
    for coalesce in (1, 0):
        threaded = runs[f"ThreadedBuild/coalesce:{coalesce}"]
        name = "coalesced progress" if coalesce else "every progress count"
        print("  " + rounds.line(name, [e["ms"] for e in threaded], [e["ms"] for e in direct],
                                 [t["ms"] / d["ms"] for t, d in zip(threaded, direct)], "threaded/direct", 22,
                                 ("threaded", "direct")))
        print(f"  {'':22} queue at most {max(e['peak_queue'] for e in threaded):.0f}, event loop late at most "
              f"{max(e['ui_late_ms'] for e in threaded):.0f} ms, "
              f"{statistics.median(e['peak_MiB_above'] for e in threaded):.1f} MiB above the process")
    million = [e["ms"] for e in runs["MillionCheckpoints"]]
    print(f"  a million checkpoints through the worker: {rounds.spread(million)} ms")
    return 0


if __name__ == "__main__":
    sys.exit(rounds.run(main, __doc__))
