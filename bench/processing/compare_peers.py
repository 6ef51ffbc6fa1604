"""Runs processing_bench and the peers (peers.py) by turns, round after round, and prints each
operation's time, the peer's, and the ratio ours / peer as min / median / max over the rounds.

    /usr/bin/python3 bench/processing/compare_peers.py BUILD_DIR/bin/processing_bench

Goal: no slower than the fastest single-threaded peer that has the operation (ratio <= 1).
"""
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import rounds  # noqa: E402

ROUNDS = 3


def main(bench):
    env = dict(os.environ, MAGICK_THREAD_LIMIT="1", OMP_NUM_THREADS="1")

    def run_ours():
        # The faster of two repetitions: a first call may fault in a result's fresh pages, as the
        # peers' first calls do before their best of several runs.
        out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_min_time=0.3",
                              "--benchmark_repetitions=2"], check=True, capture_output=True, text=True).stdout
        return rounds.benchmark_ms(out)

    def run_peers():
        out = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "peers.py")], check=True,
                             capture_output=True, text=True, env=env).stdout
        return [line.split() for line in out.splitlines()]

    ours, peers = rounds.by_turns(ROUNDS, run_ours, run_peers)
    print(f"{'operation':32} {'ours ms':>9} {'peer':>12} {'peer ms':>9} {'ours/peer':>20}  goal   ({ROUNDS} rounds,"
          " min / median / max)")
    failed = 0
    for k, (name, peer, _) in enumerate(peers[0]):
        if name not in ours[0]:
            continue
        mine = [o[name] for o in ours]
        theirs = [float(p[k][2]) for p in peers]
        ratios = [m / t for m, t in zip(mine, theirs)]
        met = statistics.median(ratios) <= 1.0
        failed += not met
        print(f"{name:32} {statistics.median(mine):9.1f} {peer:>12} {statistics.median(theirs):9.1f}"
              f" {rounds.spread(ratios):>20}  {'<=' if met else '> '}1x")
    print(f"{failed} goal(s) missed (by the median)")
    print("How the peers differ: OpenCV's Gaussian blur rounds where ours truncates, its sharpening\n"
          "saturates where ours keeps the low 8 bits, it equalises each channel on its own plane and\n"
          "its nearest-neighbour and smooth resizes sample by its own rules; OpenCV gets the same\n"
          "24-bit picture, blue first. Pillow and ImageMagick map to the same standard palette; the\n"
          "ImageMagick time is that of its process less the same process without the operation.")
    return 0


if __name__ == "__main__":
    sys.exit(rounds.run(main, __doc__))
