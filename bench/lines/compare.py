#!/usr/bin/python3
"""Prints the line benchmark's table from the rounds run.sh ran: our times beside OpenCV's and cairo's on
the same segments in the same round, and how many times faster ours is (peer / ours) as min / median /
max over the rounds. Usage: compare.py FOLDER ROUNDS"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import rounds  # noqa: E402


def ours(path):
    with open(path) as f:
        return rounds.benchmark_ms(f.read())


def peer(path):
    times = {}
    with open(path) as f:
        for line in f:
            name, ms = line.split()
            times[name] = float(ms)
    return times


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    runs = [(ours(f"{folder}/ours-{k}.json"), peer(f"{folder}/opencv-{k}.txt"), peer(f"{folder}/cairo-{k}.txt"))
            for k in range(1, count + 1)]
    fill = [mine["BM_Fill"] / mine["BM_Memset"] for mine, _, _ in runs]
    print(f"Fill 4096 x 4096 x 24 bit over a memset of the same bytes (goal <= 1.5): {rounds.spread(fill)}"
          f"  ({statistics.median(m['BM_Fill'] for m, _, _ in runs):.2f} ms, memset"
          f" {statistics.median(m['BM_Memset'] for m, _, _ in runs):.2f} ms)")
    print(f"{'segments':16} {'ours ms':>8} {'OpenCV ms':>10} {'OpenCV/ours':>20} {'cairo ms':>9} {'cairo/ours':>20}"
          f"   ({count} rounds, min / median / max)")
    for name in runs[0][0]:
        if name.startswith("BM_"):
            continue
        mine = [r[0][name] for r in runs]
        opencv = [r[1][name] for r in runs]
        cairo = [r[2][name] for r in runs]
        print(f"{name:16} {statistics.median(mine):8.1f} {statistics.median(opencv):10.1f}"
              f" {rounds.spread([o / m for o, m in zip(opencv, mine)]):>20} {statistics.median(cairo):9.1f}"
              f" {rounds.spread([c / m for c, m in zip(cairo, mine)]):>20}")
    print("How the peers differ: OpenCV's wide lines have round caps where ours are drawn with a square\n"
          "pen, and its time is that of polylines less the same call on segments wholly outside the image\n"
          "(its conversion of the list and its clipping). cairo strokes with butt caps, computes exact\n"
          "area coverage when antialiasing and writes 32-bit pixels; ours writes 24-bit pixels.")


if __name__ == "__main__":
    main()
