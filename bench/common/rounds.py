"""Ours and a peer timed by turns, round after round, so that a load that comes and goes on the machine
falls on both sides alike; each figure is printed with the median of both sides' times and the
min / median / max of its per-round ratio."""
import statistics
import sys


def run(main, usage):
    """main(argument) with the script's one argument; without it, or with more, prints `usage` (the
    script's doc) and returns 2."""
    if len(sys.argv) != 2:
        print(usage.strip())
        return 2
    return main(sys.argv[1])


def by_turns(rounds, *sides):
    """Calls each of `sides` in turn, `rounds` times over; returns a list of each side's results."""
    results = [[] for _ in sides]
    for _ in range(rounds):
        for side, out in zip(sides, results):
            out.append(side())
    return results


def interleave(rounds, ours, peer):
    """Calls ours() then peer() `rounds` times; each returns {name: milliseconds}. Returns
    {name: ([ours ms...], [peer ms...])} for the names both sides measured."""
    times = {}
    for mine, theirs in zip(*by_turns(rounds, ours, peer)):
        for name in mine.keys() & theirs.keys():
            pair = times.setdefault(name, ([], []))
            pair[0].append(mine[name])
            pair[1].append(theirs[name])
    return times


def spread(values, digits=2):
    """'min / median / max' of values."""
    return f"{min(values):.{digits}f} / {statistics.median(values):.{digits}f} / {max(values):.{digits}f}"


def line(name, ours_ms, peer_ms, ratios, ratio_name, width=34, sides=("ours", "peer")):
    """The medians of both sides' times, named by `sides`, and the min / median / max of the ratios."""
    return (f"{name:{width}} {sides[0]} {statistics.median(ours_ms):9.3f} ms  {sides[1]}"
            f" {statistics.median(peer_ms):9.3f} ms  {ratio_name} {spread(ratios)}  ({len(ratios)} rounds)")


def print_times(times, ratio_name, ratio_of, order=None, width=34):
    """One line per name: ratio_of(ours, peer) of each round."""
    for name in order or sorted(times):
        if name not in times:
            continue
        mine, theirs = times[name]
        print(line(name, mine, theirs, [ratio_of(a, b) for a, b in zip(mine, theirs)], ratio_name, width),
              flush=True)


def benchmark_ms(out):
    """{name: milliseconds} from Google Benchmark's JSON output: the fastest repetition of each."""
    import json
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        name = b.get("run_name", b["name"]).replace("/real_time", "").replace("/manual_time", "")
        ms = b["real_time"] * scale[b["time_unit"]]
        times[name] = min(times.get(name, float("inf")), ms)
    return times


def repetitions(args, rounds, interleave=True, env=None):
    """Runs a Google Benchmark program with `rounds` repetitions, those of different benchmarks
    interleaved at random, and returns {run name: [entry of repetition 0, 1, ...]}; each entry holds
    "ms" (its real time) and its counters."""
    import json
    import subprocess
    command = list(args) + ["--benchmark_format=json", f"--benchmark_repetitions={rounds}"]
    if interleave:
        command.append("--benchmark_enable_random_interleaving=true")
    out = subprocess.run(command, check=True, capture_output=True, text=True, env=env).stdout
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].replace("/real_time", "").replace("/manual_time", "")
        entry = dict(b, ms=b["real_time"] * scale[b["time_unit"]])
        runs.setdefault(name, []).append(entry)
    for entries in runs.values():
        entries.sort(key=lambda e: e.get("repetition_index", 0))
    return runs


def idlest_cpus(count):
    """The `count` processors this process may use that were idlest over the last tenth of a second."""
    import os
    import time

    def idle():
        times = {}
        with open("/proc/stat") as f:
            for text in f:
                fields = text.split()
                if fields[0].startswith("cpu") and fields[0] != "cpu":
                    times[int(fields[0][3:])] = int(fields[4]) + int(fields[5])
        return times

    before = idle()
    time.sleep(0.1)
    after = idle()
    allowed = os.sched_getaffinity(0)
    ranked = sorted(allowed, key=lambda cpu: after.get(cpu, 0) - before.get(cpu, 0), reverse=True)
    return sorted(ranked[:count])
