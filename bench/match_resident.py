#!/usr/bin/env python3
"""The window's resident size after each match: bench/match_resident.py [--runs N] -- COMMAND...

Runs COMMAND (a window playing several matches, e.g. under xvfb-run:

    bench/match_resident.py --runs 3 -- build-rel/quillmere --autoplay --matches 10 \\
        --bot fast --fixed-step

), reads its log from standard error, and reads its resident size (VmRSS) each time a match's
results show, that is once the match has handed back to the platform. Each run starts on fresh
preferences, ledger and art cache (a temporary $HOME), so every run plays the same road. With
several runs it prints each match's median, and what each match added to the one before.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

MARK = "The platform's results show"


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


def one_run(command):
    with tempfile.TemporaryDirectory(prefix="quillmere-resident-") as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=f"{home}/data",
                   XDG_CACHE_HOME=f"{home}/cache")
        env.pop("QUILLMERE_PREFS", None)
        env.pop("QUILLMERE_PLATFORM_DB", None)
        proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                env=env, text=True, errors="replace")
        sizes = []
        for line in proc.stderr:
            if line.startswith(MARK):
                sizes.append(resident_kb(proc.pid))
        proc.wait()
        if proc.returncode != 0:
            print(f"the run exited {proc.returncode}", file=sys.stderr)
        return sizes


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=1, help="runs; each match's median is printed")
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("no command to run")
    runs = [one_run(command) for _ in range(args.runs)]
    matches = min(len(r) for r in runs)
    if matches == 0:
        print("no match reached its results", file=sys.stderr)
        return 1
    previous = None
    for i in range(matches):
        mb = statistics.median(r[i] for r in runs) / 1024
        each = " ".join(f"{r[i] / 1024:.1f}" for r in runs)
        grew = f"  {mb - previous:+6.1f}" if previous is not None else "        "
        print(f"after match {i + 1:2}: {mb:7.1f} MB{grew}   (runs: {each})")
        previous = mb
    return 0


if __name__ == "__main__":
    sys.exit(main())
