#!/usr/bin/python3
"""The Pillow peer of tendril-render: draws the dragon's segments (written by dragon_segments) with
ImageDraw into a new RGB picture and saves it as a PNG at Pillow's default settings.

    pillow_render.py SEGMENTS.txt FOLDER [RUNS]

The segments are read and joined into polylines (a segment that starts where the last one ended
continues it) before the timing, so Python adds nothing per segment; Python's start-up is left out.
Prints "draw_ms save_ms bytes", the best of several runs of each. Pillow draws no antialiased lines:
the segments are those of ours plain, whose ends and pen are whole pixels.
"""
import os
import sys
import time

from PIL import Image, ImageDraw

RUNS = 5


def load(path):
    with open(path) as f:
        width, height, background, line, pen, _ = f.readline().split()
        polylines = []
        last = None
        for text in f:
            x1, y1, x2, y2 = (int(float(v)) for v in text.split())
            if last != (x1, y1):
                polylines.append([(x1, y1)])
            polylines[-1].append((x2, y2))
            last = (x2, y2)
    colour = lambda text: ((int(text, 16) >> 16) & 255, (int(text, 16) >> 8) & 255, int(text, 16) & 255)
    return (int(width), int(height)), colour(background), colour(line), int(float(pen)), polylines


def main():
    size, background, line, pen, polylines = load(sys.argv[1])
    path = os.path.join(sys.argv[2], "pillow-dragon.png")
    draw_best = save_best = float("inf")
    for _ in range(int(sys.argv[3]) if len(sys.argv) > 3 else RUNS):
        start = time.perf_counter()
        image = Image.new("RGB", size, background)
        draw = ImageDraw.Draw(image)
        for points in polylines:
            draw.line(points, fill=line, width=pen)
        drawn = time.perf_counter()
        image.save(path)
        saved = time.perf_counter()
        draw_best = min(draw_best, drawn - start)
        save_best = min(save_best, saved - drawn)
    print(f"{draw_best * 1000:.2f} {save_best * 1000:.2f} {os.path.getsize(path)}")
    os.remove(path)


if __name__ == "__main__":
    main()
