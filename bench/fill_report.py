#!/usr/bin/env python3
"""How much of the window each drawn frame fills, from `quillmere --dump-draws` files.

    bench/fill_report.py DUMP...                   report on dumps written already
    bench/fill_report.py --build build [--frames 600 2400] [--bots fast sloppy] [--seeds 1 42]
                                                   play each autoplay run and report on it

Runs need a display (`xvfb-run -a -s "-screen 0 1280x1024x24" bench/fill_report.py ...`).
For each dump: drawn frames (a frame drawn no calls when nothing changed), how many fill more
than 1.5 x the window's pixels, their mean and maximum, and with --worst K the K worst frames.
"""
import argparse
import os
import subprocess
import sys
import tempfile

LIMIT = 1.5


def fills(path):
    frames = []
    with open(path) as f:
        for line in f:
            if line.startswith("frame "):
                parts = line.split()
                frame, calls, fill = int(parts[1]), int(parts[3]), float(parts[5])
                if calls > 0:
                    frames.append((frame, fill))
    return frames


def report(name, frames, worst):
    if not frames:
        print(f"{name}: no drawn frames")
        return
    over = [f for f in frames if f[1] > LIMIT]
    values = [f[1] for f in frames]
    print(f"{name}: {len(over)} of {len(frames)} drawn frames over {LIMIT} x, "
          f"mean {sum(values) / len(values):.2f}, max {max(values):.2f}")
    if worst:
        ranked = sorted(over, key=lambda f: -f[1])[:worst]
        print("  " + ", ".join(f"{n}:{v:.2f}" for n, v in sorted(ranked)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dumps", nargs="*")
    parser.add_argument("--build")
    parser.add_argument("--frames", nargs="+", default=["600", "2400"])
    parser.add_argument("--bots", nargs="+", default=["fast", "sloppy"])
    parser.add_argument("--seeds", nargs="+", default=["1", "42"])
    parser.add_argument("--worst", type=int, default=0, help="list the K worst frames over")
    parser.add_argument("--keep", help="a folder to keep the dumps in")
    args = parser.parse_args()
    if not args.build and not args.dumps:
        parser.error("give dump files or --build")
    for dump in args.dumps:
        report(dump, fills(dump), args.worst)
    if not args.build:
        return
    folder = args.keep or tempfile.mkdtemp()
    os.makedirs(folder, exist_ok=True)
    game = os.path.join(args.build, "quillmere")
    for frames in args.frames:
        for bot in args.bots:
            for seed in args.seeds:
                dump = os.path.join(folder, f"draws-{bot}-{seed}-{frames}.txt")
                command = [game, "--memory-prefs", "--seed", seed, "--autoplay", "--bot", bot,
                           "--fixed-step", "--frames", frames, "--dump-draws", dump]
                run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                if run.returncode != 0:
                    sys.exit(f"{' '.join(command)} failed: {run.stderr.decode()[-300:]}")
                report(f"{bot:6} seed {seed:>2} {frames:>5} frames", fills(dump), args.worst)


if __name__ == "__main__":
    main()
