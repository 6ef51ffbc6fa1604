#!/usr/bin/python3
"""The OpenCV peer: draws the benchmark's segments single-threaded into a 4096 x 4096 BGR image.

Prints one line per group, "GROUP MILLISECONDS", the best of three runs of cv2.polylines over all
100,000 segments of the group (one call, so Python adds nothing per segment).
"""
import sys
import time

import cv2
import numpy as np

SIZE = 4096


def load(path):
    data = np.loadtxt(path, dtype=np.int32).reshape(-1, 2, 2)
    return list(data)


def main():
    folder = sys.argv[1]
    cv2.setNumThreads(1)
    image = np.full((SIZE, SIZE, 3), 40, np.uint8)
    for name in ("short", "long"):
        segments = load(f"{folder}/{name}.txt")
        for width in (1, 3):
            for mode, line_type in (("plain", cv2.LINE_8), ("aa", cv2.LINE_AA)):
                best = float("inf")
                for _ in range(3):
                    start = time.perf_counter()
                    cv2.polylines(image, segments, False, (30, 200, 250), width, line_type)
                    best = min(best, time.perf_counter() - start)
                print(f"{name}-w{width}-{mode} {best * 1000.0:.1f}", flush=True)


if __name__ == "__main__":
    main()
