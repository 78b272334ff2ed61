#!/usr/bin/env python3
"""Audit throughput: matches a second of `simulate --seeds` by the number of jobs.

    bench/audit_bench.py [--build build-rel] [--seeds 1-1000] [--runs 5] [--jobs 1,2,4,8]
                         [--cores 0-1] [--bot careful]

Each job count runs --runs times as a whole process under /usr/bin/time -v, pinned with taskset
to --cores when given (give at least as many cores as the largest job count, or the figure says
more about the machine than about the batch). Prints the median wall time, matches a second and
the speed-up over one job beside its goal: 1,000 matches a second at 15 jobs, and a speed-up of
at least 0.8 x N up to the cores given.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time


def timed(cmd):
    start = time.perf_counter()
    proc = subprocess.run(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True)
    wall = time.perf_counter() - start
    m = re.search(r"^\s*Exit status: (\d+)$", proc.stderr, re.M)
    if m is None or m.group(1) != "0":
        sys.exit(f"{' '.join(cmd)} failed:\n{proc.stderr[-2000:]}")
    return wall


def count_items(seeds):
    first, last = (int(x) for x in seeds.split("-"))
    return last - first + 1


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build-rel")
    ap.add_argument("--seeds", default="1-1000")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--jobs", default="1,2")
    ap.add_argument("--cores", help="a taskset core list, e.g. 0-1")
    ap.add_argument("--bot", default="careful")
    args = ap.parse_args()

    game = os.path.join(args.build, "quillmere")
    items = count_items(args.seeds)
    pin = ["taskset", "-c", args.cores] if args.cores else []
    print(f"{'jobs':>4} {'median s':>9} {'min s':>9} {'matches/s':>10} {'speed-up':>9}   goal")
    one = None
    for jobs in (int(j) for j in args.jobs.split(",")):
        cmd = [game, "simulate", "--seeds", args.seeds, "--bot", args.bot, "--jobs", str(jobs)]
        walls = [timed(pin + cmd) for _ in range(args.runs)]
        median = statistics.median(walls)
        rate = items / median
        if one is None and jobs == 1:
            one = rate
        speedup = f"{rate / one:9.2f}" if one else f"{'':>9}"
        goal = f">= {0.8 * jobs:.1f} x one job" if one and jobs > 1 else ""
        if jobs == 15:
            goal += (", " if goal else "") + ">= 1000 matches/s"
        print(f"{jobs:>4} {median:9.2f} {min(walls):9.2f} {rate:10.0f} {speedup}   {goal}")


if __name__ == "__main__":
    main()
