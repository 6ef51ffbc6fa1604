#!/usr/bin/python3
"""Times Pillow on the work of orvimage_bench, single-threaded, and prints the ratios.

BM_DecodeRle8: the same 1024 x 1024 RLE8 stream (runs of 64), wrapped in a .bmp held in memory and
decoded by Pillow's BMP reader (its header parsing is included, a few microseconds).
BM_NearestIndexLookup: the same 512 x 512 gradient mapped onto the same 256 colours with Pillow's
quantize to a fixed palette, without dithering.

Usage: peers.py [path/to/orvimage_bench]
"""
import io
import json
import struct
import subprocess
import sys
import time

from PIL import Image

RUNS = 7


def best(fn):
    times = []
    for _ in range(RUNS):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times) * 1000


def rle8_bmp(width=1024, height=1024):
    stream = bytearray()
    for y in range(height):
        for x in range(0, width, 64):
            stream += bytes([64, (x // 64 + y) & 255])
        stream += b"\0\0"
    stream += b"\0\1"
    table = b"".join(bytes([k, k, k, 0]) for k in range(256))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(stream), 0, 0, 256, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(stream), 0, 0, offset)
    return header + info + table + bytes(stream)


def pillow_rle8():
    data = rle8_bmp()
    return best(lambda: Image.open(io.BytesIO(data)).load())


def pillow_nearest():
    colors = [((k * 37) & 255, (k * 91) & 255, (k * 13) & 255) for k in range(256)]
    palette = Image.new("P", (1, 1))
    palette.putpalette([c for rgb in colors for c in rgb])
    gradient = Image.new("RGB", (512, 512))
    gradient.putdata([(x // 2, y // 2, (x + y) // 4) for y in range(512) for x in range(512)])
    return best(lambda: gradient.quantize(palette=palette, dither=Image.Dither.NONE))


def ours(bench):
    out = subprocess.run([bench, "--benchmark_format=json", "--benchmark_filter=DecodeRle8|NearestIndexLookup"],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"]: b["real_time"] for b in json.loads(out)["benchmarks"]}


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/bin/orvimage_bench"
    mine = ours(bench)
    for name, peer in (("BM_DecodeRle8", pillow_rle8()), ("BM_NearestIndexLookup", pillow_nearest())):
        print(f"{name}: orvimage {mine[name]:.3f} ms, Pillow {peer:.3f} ms, ratio {peer / mine[name]:.2f}"
              f" (ours {mine[name] / peer:.2f} x the peer's time)")
    print("How the peer differs: Pillow decodes the RLE8 stream into its own 8-bit image and parses the\n"
          "file's headers first; both map colours through a nearest-entry cache built for the call.")


if __name__ == "__main__":
    main()
