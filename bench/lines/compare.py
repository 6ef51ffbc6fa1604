#!/usr/bin/python3
"""Prints the line benchmark's table: our times (the fastest of the repetitions) beside OpenCV's
and cairo's on the same segments, and how many times faster ours is (peer / ours)."""
import json
import sys


def ours(path):
    times = {}
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("aggregate_name") != "min":
                continue
            name = b["run_name"].replace("/real_time", "")
            scale = {"ms": 1.0, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
            times[name] = b["real_time"] * scale
    return times


def peer(path):
    times = {}
    with open(path) as f:
        for line in f:
            name, ms = line.split()
            times[name] = float(ms)
    return times


def main():
    mine, opencv, cairo = ours(sys.argv[1]), peer(sys.argv[2]), peer(sys.argv[3])
    fill, memset = mine["BM_Fill"], mine["BM_Memset"]
    print(f"Fill 4096 x 4096 x 24 bit: {fill:.2f} ms, memset of the same bytes {memset:.2f} ms, "
          f"ratio {fill / memset:.2f} (goal <= 1.5)")
    print(f"{'segments':18} {'ours ms':>9} {'OpenCV ms':>10} {'OpenCV/ours':>12} {'cairo ms':>9} {'cairo/ours':>11}")
    for name, ms in mine.items():
        if name.startswith("BM_"):
            continue
        o, c = opencv.get(name), cairo.get(name)
        print(f"{name:18} {ms:9.1f} {o:10.1f} {o / ms:12.2f} {c:9.1f} {c / ms:11.2f}")
    print("How the peers differ: OpenCV's wide lines have round caps where ours are drawn with a square\n"
          "pen, and its time is that of polylines less the same call on segments wholly outside the image\n"
          "(its conversion of the list and its clipping). cairo strokes with butt caps, computes exact\n"
          "area coverage when antialiasing and writes 32-bit pixels; ours writes 24-bit pixels.")


if __name__ == "__main__":
    main()
