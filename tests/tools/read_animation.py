#!/usr/bin/python3
"""Reads an animation back with Pillow, as a user's tools would.

    read_animation.py ANIMATION PREFIX

Prints "frames N", "loop L" (-1 when the file plays once without saying so) and "durations D..."
(milliseconds), one a line, and saves every frame as the picture shown then (the frames before it
composited under it) to PREFIX-I.png.
"""
import sys

from PIL import Image


def main():
    image = Image.open(sys.argv[1])
    durations = []
    for i in range(image.n_frames):
        image.seek(i)
        image.load()
        durations.append(image.info.get("duration", 0))
        image.convert("RGB").save(f"{sys.argv[2]}-{i}.png")
    loop = image.info.get("loop")
    print(f"frames {image.n_frames}")
    print(f"loop {-1 if loop is None else loop}")
    print("durations " + " ".join(str(d) for d in durations))


if __name__ == "__main__":
    main()
