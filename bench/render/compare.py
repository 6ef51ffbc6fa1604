#!/usr/bin/python3
"""tendril-render on the dragon at 17 steps, 1024 x 1024, beside the passes it cannot avoid and
beside a Pillow script that draws the same segments and saves a PNG, all in one run.

    /usr/bin/python3 bench/render/compare.py BUILD_DIR

Goals: the whole process to BMP below 1.5 x its passes (unpinned, as a user's process lands, is the
headline; pinned to the benchmark's processor is the second line); the raster pass below 15 ns per
command; the whole process to PNG at least 3 x faster than Pillow's drawing and saving, with a file
at most 1.1 x the size of the PNG Pillow writes of the same pixels at its default settings.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DOCUMENT = os.path.join(ROOT, "examples", "dragon-curve.tdl")
SETTINGS = ["--set", "steps=17", "--set", "Image Width=1024", "--set", "Image Height=1024"]
COMMANDS = 524286  # of the dragon at 17 steps


def ours(build):
    out = subprocess.run([os.path.join(build, "bin", "render_bench"), "--benchmark_format=json",
                          "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            runs[b["run_name"].split("/manual_time")[0].split("/real_time")[0]] = b
    return runs


def our_files(build, folder):
    """Our two PNGs, rendered through a server registered into a private store."""
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "store"))
    # --user: run as root, regsvr would otherwise write the machine-wide registry.
    subprocess.run([os.path.join(build, "bin", "regsvr"), "--user",
                    os.path.join(build, "lib", "liborvimage.so")],
                   check=True, capture_output=True, env=env)
    files = {}
    for aa in (0, 1):
        path = os.path.join(folder, f"ours-aa{aa}.png")
        subprocess.run([os.path.join(build, "bin", "tendril-render")] + SETTINGS +
                       ["--set", f"Antialiasing={aa}", DOCUMENT, path], check=True, env=env)
        files[aa] = path
    return files


def pillow_size_of(path, folder):
    """The size of the PNG Pillow writes of the same pixels at its default settings."""
    script = ("import sys\nfrom PIL import Image\n"
              "Image.open(sys.argv[1]).convert('RGB').save(sys.argv[2])\n")
    again = os.path.join(folder, "pillow-same-pixels.png")
    subprocess.run(["/usr/bin/python3", "-c", script, path, again], check=True)
    return os.path.getsize(again)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    build = argv[1]
    with tempfile.TemporaryDirectory() as folder:
        segments = os.path.join(folder, "segments.txt")
        subprocess.run([os.path.join(build, "bin", "dragon_segments"), DOCUMENT, segments], check=True)
        files = our_files(build, folder)
        sizes = {aa: (os.path.getsize(files[aa]), pillow_size_of(files[aa], folder)) for aa in (0, 1)}
        peer = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "pillow_render.py"), segments, folder],
                              check=True, capture_output=True, text=True).stdout.split()
        mine = ours(build)
    draw_ms, save_ms = float(peer[0]), float(peer[1])
    pillow_ms = draw_ms + save_ms

    print("tendril-render, the dragon at 17 steps on 1024 x 1024 (524,286 commands, 131,072 lines)")
    print(f"{'':8} {'passes ms':>10} {'ns/command':>11}   (goal < 15 ns a command)")
    for aa, name in ((0, "plain"), (1, "aa")):
        passes = mine[f"BM_Passes/aa:{aa}"]["real_time"]
        print(f"{name:8} {passes:10.2f} {passes * 1e6 / COMMANDS:11.1f}")
    print("whole process to BMP, as a multiple of its passes (goal < 1.5)")
    for aa, name in ((0, "plain"), (1, "aa")):
        free = mine[f"BM_RenderProcess/aa:{aa}/png:0/cpu:0"]
        pinned = mine[f"BM_RenderProcess/aa:{aa}/png:0/cpu:1"]
        print(f"{name:8} unpinned {free['real_time']:6.2f} ms {free['x_passes']:5.2f} x"
              f"   pinned {pinned['real_time']:6.2f} ms {pinned['x_passes']:5.2f} x")
    print(f"whole process to PNG against Pillow drawing ({draw_ms:.1f} ms) and saving ({save_ms:.1f} ms)"
          f" the same segments (goal >= 3 x, file <= 1.1 x)")
    print(f"{'':8} {'ours ms':>8} {'pinned':>8} {'Pillow ms':>10} {'Pillow/ours':>12} {'our bytes':>10}"
          f" {'Pillow bytes':>13} {'ours/Pillow':>12}")
    for aa, name in ((0, "plain"), (1, "aa")):
        free = mine[f"BM_RenderProcess/aa:{aa}/png:1/cpu:0"]["real_time"]
        pinned = mine[f"BM_RenderProcess/aa:{aa}/png:1/cpu:1"]["real_time"]
        our_bytes, pillow_bytes = sizes[aa]
        print(f"{name:8} {free:8.2f} {pinned:8.2f} {pillow_ms:10.2f} {pillow_ms / free:12.2f} {our_bytes:10d}"
              f" {pillow_bytes:13d} {our_bytes / pillow_bytes:12.2f}")
    print("How the peer differs: Pillow draws the plain segments only (it has no antialiased lines), joined\n"
          "into polylines, with its own wide-line rule for the pen of 2 pixels; its time leaves out\n"
          "Python's start-up and the reading of the segments, ours is the whole process. The file sizes\n"
          "compare our PNG with the one Pillow writes of the very same pixels at its default settings.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
