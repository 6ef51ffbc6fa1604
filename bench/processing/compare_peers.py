"""Runs processing_bench and the peers (peers.py) in one go and prints each operation's time, the
peer's, and the ratio ours / peer.

    /usr/bin/python3 bench/processing/compare_peers.py BUILD_DIR/bin/processing_bench

Goal: no slower than the fastest single-threaded peer that has the operation (ratio <= 1).
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    # Best of three repetitions, as the peers are timed best of several runs.
    bench = subprocess.run([argv[1], "--benchmark_format=json", "--benchmark_min_time=0.3",
                            "--benchmark_repetitions=3"], check=True, capture_output=True, text=True)
    ours = {}
    for b in json.loads(bench.stdout)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b.get("run_name", b["name"])
        ours[name] = min(ours.get(name, float("inf")), b["real_time"])
    env = dict(os.environ, MAGICK_THREAD_LIMIT="1", OMP_NUM_THREADS="1")
    peers = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "peers.py")], check=True,
                           capture_output=True, text=True, env=env)
    print(f"{'operation':34} {'ours ms':>9} {'peer':>12} {'peer ms':>9} {'ratio':>7}  goal")
    failed = 0
    for line in peers.stdout.splitlines():
        name, peer, ms = line.split()
        mine = ours.get(name)
        if mine is None:
            continue
        ratio = mine / float(ms)
        limit = 1.0
        met = ratio <= limit
        failed += not met
        print(f"{name:34} {mine:9.1f} {peer:>12} {float(ms):9.1f} {ratio:7.2f}  {'<=' if met else '> '}{limit:.0f}x")
    print(f"{failed} goal(s) missed")
    print("How the peers differ: OpenCV's Gaussian blur rounds where ours truncates, its sharpening\n"
          "saturates where ours keeps the low 8 bits, it equalises each channel on its own plane and\n"
          "its nearest-neighbour and smooth resizes sample by its own rules; OpenCV gets the same\n"
          "24-bit picture, blue first. Pillow and ImageMagick map to the same standard palette; the\n"
          "ImageMagick time is that of its process less the same process without the operation.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
