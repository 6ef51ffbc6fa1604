#!/usr/bin/python3
"""The OpenCV peer: draws the benchmark's segments single-threaded into a 4096 x 4096 BGR image.

Prints one line per group, "GROUP MILLISECONDS", the best of three runs of cv2.polylines over all
100,000 segments of the group (one call, so Python adds nothing per segment).

cv2.polylines converts the Python list of segments into its own arrays inside the call. That cost is
not drawing, so it is measured apart and subtracted: the same call, with the same width and line type,
on the same segments moved wholly outside the image, where OpenCV converts and clips each segment and
draws nothing. The subtraction also takes away OpenCV's own clipping, in the peer's favour.
"""
import sys
import time

import cv2
import numpy as np

SIZE = 4096


def load(path):
    return np.loadtxt(path, dtype=np.int32).reshape(-1, 2, 2)


def best_ms(image, segments, width, line_type):
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        cv2.polylines(image, segments, False, (30, 200, 250), width, line_type)
        best = min(best, time.perf_counter() - start)
    return best * 1000.0


def main():
    folder = sys.argv[1]
    cv2.setNumThreads(1)
    image = np.full((SIZE, SIZE, 3), 40, np.uint8)
    for name in ("short", "long", "tiny"):
        data = load(f"{folder}/{name}.txt")
        inside = list(data)
        outside = list(data + 2 * SIZE)  # every end point beyond the right and bottom edges
        for width in (1, 3, 4):
            for mode, line_type in (("plain", cv2.LINE_8), ("aa", cv2.LINE_AA)):
                drawn = best_ms(image, inside, width, line_type)
                overhead = best_ms(image, outside, width, line_type)
                print(f"{name}-w{width}-{mode} {max(drawn - overhead, 0.0):.1f}", flush=True)


if __name__ == "__main__":
    main()
