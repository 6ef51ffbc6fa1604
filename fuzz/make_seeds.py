#!/usr/bin/env python3
"""Writes the attach fuzzer's seeds into fuzz/seeds/: one small bitmap of every kind the server takes.

Each seed is one flag byte (0: the packed block goes to AttachDib; 1: the same bytes go to Attach as a
header and separate rows) followed by the block itself."""
import os
import struct

WIDTH, HEIGHT = 5, 3
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def rows(bits, width=WIDTH, height=HEIGHT):
    out = bytearray()
    for y in range(height):
        row = bytearray((x * 37 + y * 91 + 5) & 0xFF for x in range(stride(width, bits)))
        out += row
    return bytes(out)


def info_header(bits, compression=0, colours_used=0, size_image=0, width=WIDTH, height=HEIGHT):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, size_image, 2835, 2835,
                       colours_used, 0)


def table(entries):
    return b"".join(struct.pack("<BBBB", (k * 53) & 0xFF, (k * 97) & 0xFF, (k * 151) & 0xFF, 0)
                    for k in range(entries))


def seeds():
    yield "rgb1", info_header(1) + table(2) + rows(1)
    yield "rgb4", info_header(4) + table(16) + rows(4)
    yield "rgb4-used3", info_header(4, colours_used=3) + table(3) + rows(4)
    yield "rgb8", info_header(8) + table(256) + rows(8)
    yield "rgb8-used7", info_header(8, colours_used=7) + table(7) + rows(8)
    yield "rgb16-555", info_header(16) + rows(16)
    yield "bitfields16-565", info_header(16, 3) + struct.pack("<III", 0xF800, 0x07E0, 0x001F) + rows(16)
    yield "rgb24", info_header(24) + rows(24)
    yield "rgb32", info_header(32) + rows(32)
    yield "bitfields32", info_header(32, 3) + struct.pack("<III", 0xFF0000, 0xFF00, 0xFF) + rows(32)
    # Runs, literal pixels with their pad byte, ends of lines and the end of the bitmap (a delta would
    # be refused).
    rle8 = bytes([3, 1, 0, 3, 4, 5, 6, 0, 2, 2, 0, 0, 5, 7, 0, 0, 1, 8, 0, 1])
    yield "rle8", info_header(8, 1, colours_used=9, size_image=len(rle8)) + table(9) + rle8
    rle4 = bytes([5, 0x12, 0, 0, 0, 4, 0x34, 0x56, 1, 0x70, 0, 0, 3, 0x78, 0, 1])
    yield "rle4", info_header(4, 2, colours_used=9, size_image=len(rle4)) + table(9) + rle4
    core = lambda bits: struct.pack("<IHHHH", 12, WIDTH, HEIGHT, 1, bits)
    triples = lambda n: b"".join(struct.pack("<BBB", k * 40 & 0xFF, k * 80 & 0xFF, k * 120 & 0xFF)
                                 for k in range(n))
    yield "core1", core(1) + triples(2) + rows(1)
    yield "core4", core(4) + triples(16) + rows(4)
    yield "core8", core(8) + triples(256) + rows(8)
    yield "core24", core(24) + rows(24)


def main():
    os.makedirs(HERE, exist_ok=True)
    for name, block in seeds():
        for flag, how in ((0, "packed"), (1, "separate")):
            if how == "separate" and (name.startswith("core") or name.startswith("rle")):
                continue  # Attach refuses these kinds: one seed of each is enough
            with open(os.path.join(HERE, f"{how}-{name}.bin"), "wb") as f:
                f.write(bytes([flag]) + block)


if __name__ == "__main__":
    main()
