#!/usr/bin/python3
"""The Space key on the dragon (shell_bench) on two processors and unpinned, by turns, round after
round: the time from the key to the last paint of the 17-step picture, the paints of the build and how
late the event loop got.

    /usr/bin/python3 bench/shell/compare.py BUILD_DIR

Goals: on two processors within 1.1 x the unpinned time; below 250 ms; the event loop late by at most
50 ms.
"""
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))
import rounds  # noqa: E402

ROUNDS = 5


def main(build):
    bench = os.path.join(build, "bin", "shell_bench")
    cpus = rounds.idlest_cpus(2)

    def space_key(*before):
        return rounds.repetitions([*before, bench], 1)["SpaceKeyOnTheDragon/iterations:10"][0]

    pinned, free = rounds.by_turns(ROUNDS, lambda: space_key("taskset", "-c", ",".join(map(str, cpus))), space_key)
    print(f"Space on the 16-step dragon to the last paint of the 17-step picture, 1024 x 1024, {ROUNDS} rounds")
    print("  " + rounds.line(f"2 processors ({cpus[0]},{cpus[1]}) over unpinned", [e["ms"] for e in pinned],
                             [e["ms"] for e in free], [p["ms"] / f["ms"] for p, f in zip(pinned, free)],
                             "2 cpus/unpinned", 40, ("2 cpus", "unpinned")))
    for name, entries in (("2 processors", pinned), ("unpinned", free)):
        print(f"  {name:12} paints {statistics.median(e['paints'] for e in entries):.0f}, event loop late at most "
              f"{max(e['ui_late_ms'] for e in entries):.0f} ms (goal <= 50)")
    return 0


if __name__ == "__main__":
    sys.exit(rounds.run(main, __doc__))
