#!/usr/bin/python3
"""tendril-render on the dragon at 17 steps, 1024 x 1024, beside the passes it cannot avoid and beside
peers that draw the same segments and write a PNG, ours and the peer by turns.

    /usr/bin/python3 bench/render/compare.py BUILD_DIR

Two pictures: the new document's dragon (black lines of 1 pixel on white) and the gallery's dragon
(examples/dragon-curve.tdl, lines of 1.5 pixels), both at 17 steps on 1024 x 1024.

Goals: the whole process to BMP below 1.5 x its passes (unpinned, as a user's process lands, is the
headline; pinned to the benchmark's processor is the second line); the raster pass below 15 ns per
command; on one processor, shared by ours and the peer, the antialiased PNG at least 5 x faster than
cairo drawing the same exact segments antialiased at the same width and writing its PNG, and the plain
PNG at least 4 x faster than Pillow drawing the same segments and saving its PNG; a file at most 1.1 x
the size of the PNG Pillow writes of the same pixels at its default settings.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "bench", "common"))
import rounds  # noqa: E402

DOCUMENT = os.path.join(ROOT, "examples", "dragon-curve.tdl")
SIZE = ["steps=17", "Image Width=1024", "Image Height=1024"]
DRAGON = ["axiom=FX", "newf=F", "newx=X+YF+", "newy=-FX-Y", "turn Mul=1", "turn Dev=2"]
PICTURES = (("new document's dragon", "--new", DRAGON + SIZE), ("gallery's dragon", DOCUMENT, SIZE))
COMMANDS = 524286  # of the dragon at 17 steps
ROUNDS = 5
OUR_RUNS = 5    # processes of ours per round, the fastest counts
PEER_RUNS = 3   # runs of the peer per round, in one process, the fastest counts


def render_bench(build):
    """render_bench's repetitions, interleaved at random: {run name: [repetition, ...]}; within each
    repetition the process and the passes also run by turns."""
    return rounds.repetitions([os.path.join(build, "bin", "render_bench")], ROUNDS)


def register(build, folder):
    """An environment whose class registry, private to `folder`, holds our image server."""
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "store"), XDG_CONFIG_HOME=os.path.join(folder, "store"))
    # --user: run as root, regsvr would otherwise write the machine-wide registry.
    subprocess.run([os.path.join(build, "bin", "regsvr"), "--user", os.path.join(build, "lib", "liborvimage.so")],
                   check=True, capture_output=True, env=env)
    return env


def render_arguments(build, document, settings, aa, output):
    args = [os.path.join(build, "bin", "tendril-render")]
    if document == "--new":
        args.append("--new")
    for setting in settings + [f"Antialiasing={aa}"]:
        args += ["--set", setting]
    if document != "--new":
        args.append(document)
    return args + [output]


def process_ms(args, env, runs):
    """The fastest of `runs` runs of a program, spawned directly, in milliseconds."""
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        pid = os.posix_spawn(args[0], args, env)
        _, status = os.waitpid(pid, 0)
        best = min(best, time.perf_counter() - start)
        if os.waitstatus_to_exitcode(status) != 0:
            raise RuntimeError(f"{args[0]} failed")
    return best * 1000


def peer_ms(args, env):
    """A peer's "draw_ms save_ms bytes": the sum of its drawing and its saving, and its file's size."""
    draw, save, size = subprocess.run(args, check=True, capture_output=True, text=True, env=env).stdout.split()
    return float(draw) + float(save), int(size)


def pillow_size_of(path, folder):
    """The size of the PNG Pillow writes of the same pixels at its default settings."""
    script = ("import sys\nfrom PIL import Image\n"
              "Image.open(sys.argv[1]).convert('RGB').save(sys.argv[2])\n")
    again = os.path.join(folder, "pillow-same-pixels.png")
    subprocess.run(["/usr/bin/python3", "-c", script, path, again], check=True)
    return os.path.getsize(again)


def one_cpu():
    """The processor ours and the peers share: BENCH_CPU, or the one idlest just now."""
    return int(os.environ["BENCH_CPU"]) if "BENCH_CPU" in os.environ else rounds.idlest_cpus(1)[0]


def peers_on_one_cpu(build, folder, env):
    """Ours and the peers by turns, this process and its children pinned to one processor."""
    cpu = one_cpu()
    allowed = os.sched_getaffinity(0)
    os.sched_setaffinity(0, {cpu})
    print(f"PNG on one processor (cpu {cpu}), ours (the whole process) and the peer by turns, {ROUNDS} rounds")
    try:
        for title, document, settings in PICTURES:
            for aa in (1, 0):
                segments = os.path.join(folder, f"segments-{aa}.txt")
                subprocess.run([os.path.join(build, "bin", "dragon_segments"), document, segments] + settings +
                               [f"Antialiasing={aa}"], check=True)
                mine = os.path.join(folder, f"ours-{aa}.png")
                ours_args = render_arguments(build, document, settings, aa, mine)
                if aa:
                    peers = {"cairo, segment by segment": [os.path.join(build, "bin", "cairo_render"), segments,
                                                           os.path.join(folder, "cairo.png"), str(PEER_RUNS)],
                             "cairo, one path": [os.path.join(build, "bin", "cairo_render"), segments,
                                                 os.path.join(folder, "cairo.png"), str(PEER_RUNS), "joined"]}
                else:
                    peers = {"Pillow": ["/usr/bin/python3", os.path.join(HERE, "pillow_render.py"), segments, folder,
                                        str(PEER_RUNS)]}
                ours_times, peer_times = [], {name: [] for name in peers}
                for _ in range(ROUNDS):
                    ours_times.append(process_ms(ours_args, env, OUR_RUNS))
                    for name, args in peers.items():
                        peer_times[name].append(peer_ms(args, env)[0])
                style = "antialiased" if aa else "plain"
                goal = 5 if aa else 4
                print(f"{title}, {style} (goal: the peer's time >= {goal} x ours)")
                for name, times in peer_times.items():
                    print("  " + rounds.line(name, ours_times, times, [p / o for o, p in zip(ours_times, times)],
                                             "peer/ours", 26), flush=True)
                print(f"  file: ours {os.path.getsize(mine)} bytes, Pillow's of the same pixels "
                      f"{pillow_size_of(mine, folder)} bytes (goal: ours <= 1.1 x)")
    finally:
        os.sched_setaffinity(0, allowed)


def ratios_line(name, runs, counter, what):
    values = [b[counter] for b in runs]
    times = [b["real_time"] for b in runs]
    return f"{name:20} {statistics.median(times):7.2f} ms   {what} {rounds.spread(values)}"


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip())
        return 2
    build = argv[1]
    with tempfile.TemporaryDirectory() as folder:
        env = register(build, folder)
        mine = render_bench(build)
        print("tendril-render, the gallery's dragon at 17 steps on 1024 x 1024 (524,286 commands, 131,072 lines)")
        print(f"passes, ns a command (goal < 15), min / median / max of {ROUNDS} repetitions")
        for aa, name in ((0, "plain"), (1, "aa")):
            per = [b["real_time"] * 1e6 / COMMANDS for b in mine[f"BM_Passes/aa:{aa}"]]
            print(f"  {name:8} {rounds.spread(per)}")
        print("whole process to BMP as a multiple of its passes, run by turns (goal < 1.5), min / median / max")
        for aa, name in ((0, "plain"), (1, "aa")):
            print("  " + ratios_line(f"{name} unpinned", mine[f"BM_RenderProcess/aa:{aa}/png:0/cpu:0"], "x_passes",
                                     "x passes"))
            print("  " + ratios_line(f"{name} pinned", mine[f"BM_RenderProcess/aa:{aa}/png:0/cpu:1"], "x_passes",
                                     "x passes"))
        print("whole process to PNG, unpinned and pinned to the benchmark's processor (median ms)")
        for aa, name in ((0, "plain"), (1, "aa")):
            free = statistics.median(b["real_time"] for b in mine[f"BM_RenderProcess/aa:{aa}/png:1/cpu:0"])
            pinned = statistics.median(b["real_time"] for b in mine[f"BM_RenderProcess/aa:{aa}/png:1/cpu:1"])
            print(f"  {name:8} unpinned {free:6.2f} ms   pinned {pinned:6.2f} ms")
        peers_on_one_cpu(build, folder, env)
    print("How the peers differ: their times leave out their start-up and the reading of the segments, ours is\n"
          "the whole process. cairo computes exact area coverage, strokes with butt ends and writes 32-bit\n"
          "pixels through libpng at zlib's default level; \"one path\" strokes all segments at once, which\n"
          "covers their union instead of blending each over the last. Pillow draws the plain segments joined\n"
          "into polylines, with its own wide-line rule. The file sizes compare our PNG with the one Pillow\n"
          "writes of the very same pixels at its default settings.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
