#!/usr/bin/python3
"""Times Pillow on the work of orvimage_bench, single-threaded, by turns with ours, and prints the
ratios (min / median / max over the rounds).

BM_NearestIndexLookup: the same 512 x 512 gradient mapped onto the same 256 colours with Pillow's
quantize to a fixed palette, without dithering. RLE8 decoding is compared with ImageMagick's C decoder
by rle8_magick_peer.

Usage: peers.py [path/to/orvimage_bench]
"""
import os
import subprocess
import sys
import time

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import rounds  # noqa: E402

ROUNDS = 5
RUNS = 5


def best(fn):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times) * 1000


def pillow_nearest():
    colors = [((k * 37) & 255, (k * 91) & 255, (k * 13) & 255) for k in range(256)]
    palette = Image.new("P", (1, 1))
    palette.putpalette([c for rgb in colors for c in rgb])
    gradient = Image.new("RGB", (512, 512))
    gradient.putdata([(x // 2, y // 2, (x + y) // 4) for y in range(512) for x in range(512)])
    return lambda: {"BM_NearestIndexLookup": best(lambda: gradient.quantize(palette=palette, dither=Image.Dither.NONE))}


def ours(bench):
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_filter=NearestIndexLookup",
                          "--benchmark_min_time=0.1"], check=True, capture_output=True, text=True).stdout
    return rounds.benchmark_ms(out)


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/bin/orvimage_bench"
    times = rounds.interleave(ROUNDS, lambda: ours(bench), pillow_nearest())
    rounds.print_times(times, "ours/Pillow", lambda a, b: a / b)
    print("How the peer differs: both map colours through a nearest-entry cache built for the call; Pillow\n"
          "also makes its 8-bit result image.")


if __name__ == "__main__":
    main()
