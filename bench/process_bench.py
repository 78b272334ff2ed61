#!/usr/bin/env python3
"""Times what users run, as whole processes, and prints the goals beside the figures.

    bench/process_bench.py [--build build-rel] [--runs 15] [--window] [--match-frames 600]
                           [--match-runs 5]

Headless: `quillmere --help`, `draws --seed 42`, `simulate --seed 42` and `simulate --seed 1`
(whose card fills), each run --runs times
under /usr/bin/time -v (wall time median and minimum, peak resident size). With --window (needs
a display, e.g. under xvfb-run) it also times the window's first presented frame beside the bare
SDL2 program's (bench_bare_window), as whole processes and from the start to the first present, and a match's CPU in the window (--autoplay, --match-frames
frames at 60 fps) beside the bare program replaying that match's draw list (bench_draw_replay).
Use a Release build; the figures leave out the time the dynamic loader spends before main only
in so far as /usr/bin/time does not (it counts the whole process).
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def timed(cmd, env=None):
    """One run (wall time measured around /usr/bin/time, whose own clock has 10 ms steps):
    (wall seconds, user+sys seconds, peak resident KB, exit code, seconds to the first present
    or None). The first present is what the program prints with QUILLMERE_PRESENT_CLOCK set, on
    the monotonic clock, against the moment the process was started."""
    launched = time.clock_gettime(time.CLOCK_MONOTONIC)
    start = time.perf_counter()
    proc = subprocess.run(["/usr/bin/time", "-v"] + cmd, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, env=env)
    seconds = time.perf_counter() - start
    err = proc.stderr

    def field(name):
        m = re.search(r"^\s*" + re.escape(name) + r": (.*)$", err, re.M)
        return m.group(1).strip() if m else "0"

    cpu = float(field("User time (seconds)")) + float(field("System time (seconds)"))
    rss = int(field("Maximum resident set size (kbytes)"))
    code = int(field("Exit status"))
    m = re.search(r"^first present at ([0-9.]+)$", err, re.M)
    first = float(m.group(1)) - launched if m else None
    return seconds, cpu, rss, code, first


def series(cmd, runs, env=None):
    results = [timed(cmd, env) for _ in range(runs)]
    bad = [r[3] for r in results if r[3] != 0]
    if bad:
        print(f"  warning: {' '.join(cmd)} exited {bad[0]}", file=sys.stderr)
    walls = [r[0] for r in results]
    cpus = [r[1] for r in results]
    rss = [r[2] for r in results]
    firsts = [r[4] for r in results if r[4] is not None]
    out = {
        "median_ms": statistics.median(walls) * 1000,
        "min_ms": min(walls) * 1000,
        "cpu_ms": statistics.median(cpus) * 1000,
        "rss_mb": max(rss) / 1024,
    }
    if firsts:
        out["first_median_ms"] = statistics.median(firsts) * 1000
        out["first_min_ms"] = min(firsts) * 1000
    return out


def row(name, s, goal):
    print(f"{name:<34} {s['median_ms']:9.1f} {s['min_ms']:9.1f} {s['rss_mb']:9.1f}   {goal}")


def first_row(name, s, goal):
    print(f"{name:<34} {s['first_median_ms']:9.1f} {s['first_min_ms']:9.1f} {'':>9}   {goal}")


def header():
    print(f"{'command':<34} {'median ms':>9} {'min ms':>9} {'peak MB':>9}   goal")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build-rel", help="the build folder (Release)")
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--window", action="store_true", help="also time the window (needs a display)")
    ap.add_argument("--match-frames", type=int, default=600)
    ap.add_argument("--match-runs", type=int, default=5, help="runs of the match and its replay")
    args = ap.parse_args()

    game = os.path.join(args.build, "quillmere")
    env = dict(os.environ)
    env.setdefault("QUILLMERE_PREFS", os.path.join(tempfile.mkdtemp(), "prefs.sqlite3"))

    header()
    row("quillmere --help", series([game, "--help"], args.runs, env), "")
    draws = series([game, "draws", "--seed", "42"], args.runs, env)
    row("quillmere draws --seed 42", draws, "<= 20 ms, <= 40 MB")
    sim = series([game, "simulate", "--seed", "42"], args.runs, env)
    row("quillmere simulate --seed 42", sim, "<= 25 ms, <= 40 MB")
    # Its card fills: the heap of falling balls is made, and only a window makes it fall.
    full = series([game, "simulate", "--seed", "1"], args.runs, env)
    row("quillmere simulate --seed 1", full, "<= 25 ms, <= 40 MB")

    if not args.window:
        return
    bare = os.path.join(args.build, "bench_bare_window")
    replay = os.path.join(args.build, "bench_draw_replay")
    # A fresh art cache for the cold start, then the warm one a player sees from the second run.
    cache = tempfile.mkdtemp()
    env["QUILLMERE_ART_CACHE"] = cache
    env["QUILLMERE_PRESENT_CLOCK"] = "1"
    first = [game, "--frames", "1", "--memory-prefs"]
    cold = series(first, 1, env)
    row("first frame, cold art cache", cold, "")
    warm = series(first, args.runs, env)
    bare_first = series([bare, "--frames", "1"], args.runs, env)
    row("first frame (quillmere --frames 1)", warm, f"<= {1.5 * bare_first['median_ms']:.0f} ms")
    row("first frame, bare SDL2 program", bare_first, "")
    # The whole process also counts tearing down; the window shows at its first present.
    if "first_median_ms" in warm and "first_median_ms" in bare_first:
        first_row("  start to first present, game", warm,
                  f"<= {1.5 * bare_first['first_median_ms']:.0f} ms (1.5 x bare)")
        first_row("  start to first present, bare", bare_first, "")
        print(f"  first present ratio game / bare: median "
              f"{warm['first_median_ms'] / bare_first['first_median_ms']:.2f}, minimum "
              f"{warm['first_min_ms'] / bare_first['first_min_ms']:.2f} (goal <= 1.5)")

    dump = os.path.join(cache, "draws.txt")
    frames = str(args.match_frames)
    play = [game, "--seed", "1", "--autoplay", "--bot", "fast", "--memory-prefs",
            "--frames", frames, "--dump-draws", dump]
    match = series(play, args.match_runs, env)
    bare_match = series([replay, dump], args.match_runs, env)
    seconds = args.match_frames / 60
    game_cpu = match["cpu_ms"] / 1000 / seconds
    bare_cpu = bare_match["cpu_ms"] / 1000 / seconds
    print()
    print(f"{'match in the window':<34} {'CPU %':>9} {'peak MB':>9}   goal")
    print(f"{'quillmere --autoplay':<34} {game_cpu * 100:9.0f} {match['rss_mb']:9.1f}"
          f"   <= {0.2 * bare_cpu * 100:.0f} % (0.2 x bare), "
          f"<= {bare_match['rss_mb'] + 10:.0f} MB (bare + 10)")
    print(f"{'bare SDL2 replaying the draw list':<34} {bare_cpu * 100:9.0f} "
          f"{bare_match['rss_mb']:9.1f}")
    print(f"CPU ratio game / bare: {game_cpu / bare_cpu:.2f} (goal <= 0.2); resident "
          f"{match['rss_mb'] - bare_match['rss_mb']:+.1f} MB over bare (goal <= 10)")
    with open(dump) as f:
        lines = [l for l in f if l.startswith("frame ")]
    if lines:
        fills = sorted(float(l.split()[5]) for l in lines[len(lines) // 2:])
        calls = sorted(int(l.split()[3]) for l in lines[len(lines) // 2:])
        print(f"steady frames (second half): median {statistics.median(calls)} draw calls, "
              f"{statistics.median(fills):.2f} x the window's pixels filled (goal <= 1.5)")


if __name__ == "__main__":
    main()
