#!/usr/bin/python3
"""tendril-render's growth animations against Pillow saving the very same frames, in one run.

    /usr/bin/python3 bench/animation/compare.py BUILD_DIR [ROUNDS]

The dragon at 16 steps on 1024 x 1024, 60 frames. Ours is the whole tendril-render process (start,
the builds, the frames and the file); Pillow's is its save alone, of the frames read from our
lossless WebP before the timing (the same pixels, the same delays). The rounds interleave the four
runs, and each ratio is taken within its round. Goals: the GIF at least 3 x faster than Pillow's
optimised GIF, its file at most 1.0 x Pillow's; the WebP at least 2 x faster than Pillow's lossless
animated WebP.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DOCUMENT = os.path.join(ROOT, "examples", "dragon-curve.tdl")
SETTINGS = ["--set", "steps=16", "--set", "Image Width=1024", "--set", "Image Height=1024", "--frames", "60"]


def frames_of(path):
    """The frames as shown, and their delays in milliseconds."""
    image = Image.open(path)
    frames, delays = [], []
    for i in range(image.n_frames):
        image.seek(i)
        image.load()
        frames.append(image.convert("RGB"))
        delays.append(image.info["duration"])
    return frames, delays


def timed(run):
    start = time.perf_counter()
    run()
    return time.perf_counter() - start


def spread(values):
    return f"{min(values):6.2f} {statistics.median(values):6.2f} {max(values):6.2f}"


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    build = argv[1]
    rounds = int(argv[2]) if len(argv) > 2 else 5
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "store"))
        # --user: run as root, regsvr would otherwise write the machine-wide registry.
        subprocess.run([os.path.join(build, "bin", "regsvr"), "--user",
                        os.path.join(build, "lib", "liborvimage.so")], check=True, capture_output=True, env=env)
        render = [os.path.join(build, "bin", "tendril-render")] + SETTINGS + [DOCUMENT]
        ours = {kind: os.path.join(folder, "ours." + kind) for kind in ("gif", "webp")}
        for path in ours.values():
            subprocess.run(render + [path], check=True, env=env)
        frames, webp_delays = frames_of(ours["webp"])
        gif_delays = frames_of(ours["gif"])[1]
        pillow = {kind: os.path.join(folder, "pillow." + kind) for kind in ("gif", "webp")}
        save = {
            "gif": lambda: frames[0].save(pillow["gif"], save_all=True, append_images=frames[1:], optimize=True,
                                          duration=gif_delays, loop=0),
            "webp": lambda: frames[0].save(pillow["webp"], save_all=True, append_images=frames[1:],
                                           lossless=True, duration=webp_delays, loop=0),
        }
        times = {(who, kind): [] for who in ("ours", "pillow") for kind in ("gif", "webp")}
        for _ in range(rounds):
            for kind in ("gif", "webp"):
                times["ours", kind].append(timed(lambda: subprocess.run(render + [ours[kind]], check=True, env=env)))
                times["pillow", kind].append(timed(save[kind]))
        sizes = {(who, kind): os.path.getsize(paths[kind])
                 for who, paths in (("ours", ours), ("pillow", pillow)) for kind in ("gif", "webp")}

    print(f"growth animation of the dragon at 16 steps, 1024 x 1024, {len(frames)} frames, {rounds} rounds")
    print(f"{'':6} {'ours s (min med max)':>22} {'Pillow s (min med max)':>24} {'Pillow/ours (min med max)':>27}"
          f" {'our bytes':>10} {'Pillow bytes':>13} {'ours/Pillow':>12}")
    for kind, goal in (("gif", "goal >= 3 x, file <= 1.0 x"), ("webp", "goal >= 2 x")):
        mine, theirs = times["ours", kind], times["pillow", kind]
        ratios = [p / o for p, o in zip(theirs, mine)]
        print(f"{kind:6} {spread(mine):>22} {spread(theirs):>24} {spread(ratios):>27}"
              f" {sizes['ours', kind]:10d} {sizes['pillow', kind]:13d}"
              f" {sizes['ours', kind] / sizes['pillow', kind]:12.2f}   ({goal})")
    print("How the peers differ: ours is the whole process, drawing the frames itself (a GIF's twice: once\n"
          "to count its colours); Pillow's time is its save alone, of frames held in memory. Pillow's GIF\n"
          "gives each frame its own palette, undithered; ours has one palette, dithered onto when the\n"
          "animation has more than 256 colours, and makes what a frame leaves unchanged transparent.\n"
          "Pillow's WebP comes from libwebp's animation encoder, which finds what each frame changed itself;\n"
          "ours from libwebp's lossless encoder, frame by frame, and its muxer, given what each frame changed.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
