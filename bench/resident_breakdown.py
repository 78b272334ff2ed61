#!/usr/bin/env python3
"""Where a process's resident size goes: bench/resident_breakdown.py [--libs] -- COMMAND...

Runs COMMAND, reads /proc/PID/smaps every --every seconds while it runs, and prints its peak
resident size (VmHWM, what /usr/bin/time -v reports) beside the largest sample split by mapping:
the malloc heap, anonymous maps (malloc's large blocks, a software GL driver's textures), thread
stacks, libLLVM (llvmpipe's compiler), the GL driver, the program itself, other shared
libraries, shared memory. --libs splits the libraries one by one. E.g., under xvfb-run:

    bench/resident_breakdown.py -- build-rel/quillmere --seed 1 --autoplay --bot fast \\
        --memory-prefs --frames 600
    bench/resident_breakdown.py -- build-rel/bench_bare_window --frames 600

Sampling misses what lives shorter than --every; VmHWM does not.
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import time

HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ ")


def group(name, program, libs):
    base = os.path.basename(name)
    if name == "[heap]":
        return "heap"
    if name.startswith("[stack"):
        return "stack"
    if name == "" or name.startswith("[anon"):
        return "anonymous"
    if name.startswith("["):
        return name
    if os.path.realpath(name) == program:
        return "the program"
    if libs and ".so" in base:
        return base
    if "libLLVM" in base:
        return "libLLVM"
    if "/dri/" in name or base.startswith(("libGL", "libglapi", "libgallium")):
        return "GL driver"
    if name.startswith(("/dev/shm", "/SYSV", "/memfd:")) or "(deleted)" in name:
        return "shared memory"
    if ".so" in base:
        return "other libraries"
    return "other files"


def sample(pid, program, libs):
    """Resident KB by group, and how many maps look like thread stacks (a guard page below)."""
    sizes = collections.Counter()
    current, previous, stacks = None, None, 0
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                if HEADER.match(line):
                    parts = line.split(None, 5)
                    start, end = (int(x, 16) for x in parts[0].split("-"))
                    name = parts[5].strip() if len(parts) > 5 else ""
                    current = group(name, program, libs)
                    # A thread's stack: 8 MB or more of rw-p just above a one-page guard.
                    if (current == "anonymous" and parts[1] == "rw-p" and previous
                            and previous[0] == start and previous[1] == "---p"
                            and previous[2] == 4096 and end - start >= 8 << 20):
                        current, stacks = "thread stacks", stacks + 1
                    previous = (end, parts[1], end - start)
                elif line.startswith("Rss:") and current is not None:
                    sizes[current] += int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return sizes


def high_water(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--libs", action="store_true", help="each shared library on its own line")
    ap.add_argument("--every", type=float, default=0.05, help="seconds between samples")
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("no command to run")
    program = os.path.realpath(command[0])
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak, peak_total, hwm = None, 0, None
    while proc.poll() is None:
        sizes = sample(proc.pid, program, args.libs)
        hwm = high_water(proc.pid) or hwm
        if sizes and sum(sizes.values()) > peak_total:
            peak, peak_total = sizes, sum(sizes.values())
        time.sleep(args.every)
    if peak is None:
        print("the process ended before it could be sampled", file=sys.stderr)
        return 1
    print(f"peak resident (VmHWM) {hwm / 1024:.1f} MB; largest sample {peak_total / 1024:.1f} MB:")
    for name, kb in peak.most_common():
        if kb >= 100:
            print(f"  {name:<36} {kb / 1024:7.1f} MB")
    return proc.returncode


if __name__ == "__main__":
    sys.exit(main())
