#!/usr/bin/python3
"""Writes the benchmark's segments: one seed, the same list for every side.

Three sets of 100,000 segments with integer end points inside a 4096 x 4096 image: short ones of 8 to
64 pixels, long ones of 256 to 512 and tiny ones of 1 to 4 (shorter than a wide pen, as the turtle's
steps of a detailed curve are), in random directions. Each line of a file is "x1 y1 x2 y2".
"""
import math
import random
import sys

SIZE = 4096
COUNT = 100000
SETS = {"short": (8, 64), "long": (256, 512), "tiny": (1, 4)}


def write_set(path, rng, lo, hi):
    margin = hi + 1
    with open(path, "w") as out:
        for _ in range(COUNT):
            x1 = rng.randrange(margin, SIZE - margin)
            y1 = rng.randrange(margin, SIZE - margin)
            angle = rng.uniform(0.0, 2.0 * math.pi)
            length = rng.uniform(lo, hi)
            x2 = x1 + round(length * math.cos(angle))
            y2 = y1 + round(length * math.sin(angle))
            out.write(f"{x1} {y1} {x2} {y2}\n")


def main():
    folder, seed = sys.argv[1], int(sys.argv[2])
    rng = random.Random(seed)
    for name, (lo, hi) in SETS.items():
        write_set(f"{folder}/{name}.txt", rng, lo, hi)


if __name__ == "__main__":
    main()
