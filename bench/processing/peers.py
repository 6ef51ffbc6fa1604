"""Times the single-threaded peers on the work of processing_bench: a 4096 x 4096 24-bit picture.

Prints one line per measurement: benchmark name, peer, milliseconds (best of several runs). Where
ours changes the picture in place, OpenCV writes into a result made before the timing; where ours
makes a new image, the peer's allocation of its result is counted as ours is. ImageMagick runs as a process with MAGICK_THREAD_LIMIT=1; its time
is that of the operation less that of the same process without it (reading and writing the file).
"""
import os
import subprocess
import sys
import tempfile
import time

import cv2
import numpy as np
from PIL import Image

SIDE = 4096
RUNS = 5


def picture(seed):
    rng = np.random.default_rng(seed)
    y, x = np.mgrid[0:SIDE, 0:SIDE]
    noise = rng.integers(0, 32, size=(SIDE, SIDE), dtype=np.int32)
    r = ((x >> 4) + noise) & 255
    g = ((y >> 4) + noise) & 255
    b = (((x + y) >> 5) + noise) & 255
    return np.dstack([b, g, r]).astype(np.uint8)  # OpenCV keeps blue first


def best(fn, runs=RUNS):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times) * 1000


def standard_palette():
    entries = []
    for n in range(216):
        entries.append((51 * (n % 6), 51 * ((n // 6) % 6), 51 * (n // 36)))
    entries += [(13 * k, 13 * k, 13 * k) for k in range(20)]
    entries += [(0, 0, 0)] * 20
    image = Image.new("P", (1, 1))
    image.putpalette([c for e in entries for c in e])
    return image


def magick(args, src, runs=3):
    env = dict(os.environ, MAGICK_THREAD_LIMIT="1")
    convert = "/usr/bin/convert-im6.q16" if os.path.exists("/usr/bin/convert-im6.q16") else "/usr/bin/convert"

    def run(extra):
        subprocess.run([convert, src] + extra + ["null:"], check=True, env=env)

    base = best(lambda: run([]), runs)
    return best(lambda: run(args), runs) - base


def main():
    cv2.setNumThreads(1)
    img = picture(1)
    other = picture(2)
    rgb = Image.fromarray(img[:, :, ::-1].copy())
    results = []

    def add(name, peer, ms):
        results.append((name, peer, ms))
        print(f"{name} {peer} {ms:.1f}", flush=True)

    sharpen = np.array([[0, -1, 0], [-1, 5, -1], [0, -1, 0]], dtype=np.float32)
    lut = np.clip(np.arange(256) + 10, 0, 255).astype(np.uint8)
    # Ours works in place where the operation changes the picture: OpenCV writes into a result made
    # once before the timing (dst=), so neither side pays for a fresh 48 MB block.
    out = np.empty_like(img)
    replicate = cv2.BORDER_REPLICATE
    add("BM_BlurGauss3", "OpenCV", best(lambda: cv2.GaussianBlur(img, (3, 3), 0, dst=out, borderType=replicate)))
    add("BM_Median3", "OpenCV", best(lambda: cv2.medianBlur(img, 3, dst=out)))
    add("BM_Median5", "OpenCV", best(lambda: cv2.medianBlur(img, 5, dst=out)))
    add("BM_Sharpen4", "OpenCV", best(lambda: cv2.filter2D(img, -1, sharpen, dst=out, borderType=replicate)))
    # Resizing and rotating make a new image on both sides, so both count its allocation.
    add("BM_CreateResizedHalf", "OpenCV",
        best(lambda: cv2.resize(img, (SIDE // 2, SIDE // 2), interpolation=cv2.INTER_NEAREST)))
    add("BM_CreateResizedDouble", "OpenCV",
        best(lambda: cv2.resize(img, (SIDE * 2, SIDE * 2), interpolation=cv2.INTER_NEAREST)))
    add("BM_CreateResizedSmoothHalf", "OpenCV",
        best(lambda: cv2.resize(img, (SIDE // 2, SIDE // 2), interpolation=cv2.INTER_AREA)))
    add("BM_CreateResizedSmoothDouble", "OpenCV",
        best(lambda: cv2.resize(img, (SIDE * 2, SIDE * 2), interpolation=cv2.INTER_LINEAR)))
    add("BM_RotateClockwise", "OpenCV", best(lambda: cv2.rotate(img, cv2.ROTATE_90_CLOCKWISE)))
    add("BM_Brightness", "OpenCV", best(lambda: cv2.LUT(img, lut, dst=out)))

    # OpenCV equalises one channel at a time: the planes are split before and merged after the timing.
    planes = cv2.split(img)
    equalized = [np.empty_like(p) for p in planes]

    def equalize():
        for plane, result in zip(planes, equalized):
            cv2.equalizeHist(plane, dst=result)

    add("BM_Equalize", "OpenCV", best(equalize))
    add("BM_PasteBlend", "OpenCV", best(lambda: cv2.addWeighted(other, 0.5, img, 0.5, 0, dst=out)))

    palette = standard_palette()
    add("BM_ConvertDepth8Nearest", "Pillow",
        best(lambda: rgb.quantize(palette=palette, dither=Image.Dither.NONE), 3))
    add("BM_ConvertDepth8FloydSteinberg", "Pillow",
        best(lambda: rgb.quantize(palette=palette, dither=Image.Dither.FLOYDSTEINBERG), 3))

    with tempfile.TemporaryDirectory() as folder:
        src = os.path.join(folder, "picture.ppm")
        rgb.save(src)
        remap = os.path.join(folder, "palette.ppm")  # the standard palette as a 256 x 1 picture
        strip = Image.new("RGB", (256, 1))
        strip.putdata([tuple(palette.getpalette()[3 * n:3 * n + 3]) for n in range(256)])
        strip.save(remap)
        add("BM_ConvertDepth8Ordered8", "ImageMagick", magick(["-ordered-dither", "o8x8,6"], src))
        add("BM_ConvertDepth8FloydSteinberg", "ImageMagick",
            magick(["-dither", "FloydSteinberg", "-remap", remap], src))
    return 0


if __name__ == "__main__":
    sys.exit(main())
