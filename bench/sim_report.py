#!/usr/bin/env python3
"""What many simulated matches say about the power-ups, the scores and the score timeline.

    bench/sim_report.py run --build build --out DIR [--seeds 1-1000] [--jobs 8]
        play every difficulty (0-3) with every bot into DIR/d<D>-<bot>.jsonl (and .err: the
        workers' error lines), then report on DIR as `check` does
    bench/sim_report.py check DIR       error lines, and every match whose timeline does not
                                        add up to its gamescore, bingoscore and penalties
    bench/sim_report.py powerups DIR    power-ups offered and taken per match, per bot and
                                        difficulty (mean, quartiles, and the kinds offered)
    bench/sim_report.py scores OLD NEW  how the scores moved from OLD to NEW, per bot and
                                        difficulty: mean and median change, seeds changed

The timeline's kinds add up to the summary's rows: mark + power_up to gamescore (mark points),
claim to bingoscore, wrong_mark + bad_claim to penalties; and it holds one claim entry per good
claim (one paying 0 too). Exit 1 when `check` finds an error line
or a timeline that does not add up.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

BOTS = ["careful", "fast", "sloppy"]
DIFFICULTIES = [0, 1, 2, 3]
KIND_NAMES = ["free daub", "bonus daub", "time bonus"]


def cell_name(difficulty, bot):
    return f"d{difficulty}-{bot}"


def cells():
    for difficulty in DIFFICULTIES:
        for bot in BOTS:
            yield difficulty, bot


def load(folder, difficulty, bot):
    path = os.path.join(folder, cell_name(difficulty, bot) + ".jsonl")
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def run(args):
    os.makedirs(args.out, exist_ok=True)
    binary = os.path.join(args.build, "quillmere")
    for difficulty, bot in cells():
        base = os.path.join(args.out, cell_name(difficulty, bot))
        with open(base + ".jsonl", "w") as out, open(base + ".err", "w") as err:
            subprocess.run([binary, "simulate", "--seeds", args.seeds, "--jobs", str(args.jobs),
                            "--difficulty", str(difficulty), "--bot", bot],
                           stdout=out, stderr=err, check=False)
        print(f"played {cell_name(difficulty, bot)}", file=sys.stderr)
    return check(argparse.Namespace(folder=args.out))


def error_lines(folder, difficulty, bot):
    path = os.path.join(folder, cell_name(difficulty, bot) + ".err")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        # The version line is the only line a clean batch writes.
        return [line.rstrip("\n") for line in f if not line.startswith("Quillmere ")]


def timeline_sums(match):
    sums = {"gamescore": 0, "bingoscore": 0, "penalties": 0, "other": 0}
    row_of = {"mark": "gamescore", "power_up": "gamescore", "claim": "bingoscore",
              "wrong_mark": "penalties", "bad_claim": "penalties"}
    for _seconds, _score, change, kind in match["timeline"]:
        sums[row_of.get(kind, "other")] += change
    return sums


def timeline_faults(match):
    sums = timeline_sums(match)
    faults = [f"{row} {sums[row]} != {match[row]}"
              for row in ("gamescore", "bingoscore", "penalties") if sums[row] != match[row]]
    if sums["other"]:
        faults.append(f"other {sums['other']}")
    last = match["timeline"][-1][1] if match["timeline"] else 0
    if last != match["score"]:
        faults.append(f"last score {last} != {match['score']}")
    claims = sum(1 for point in match["timeline"] if point[3] == "claim")
    if claims != match["claims_good"]:
        faults.append(f"{claims} claim entries != claims_good {match['claims_good']}")
    return faults


def check(args):
    bad = 0
    for difficulty, bot in cells():
        name = cell_name(difficulty, bot)
        errors = error_lines(args.folder, difficulty, bot)
        matches = load(args.folder, difficulty, bot)
        wrong = [(m["seed"], timeline_faults(m)) for m in matches]
        wrong = [(seed, faults) for seed, faults in wrong if faults]
        print(f"{name}: {len(matches)} matches, {len(errors)} error lines, "
              f"{len(wrong)} timelines that do not add up")
        for line in errors[:5]:
            print(f"  error: {line}")
        for seed, faults in wrong[:5]:
            print(f"  seed {seed}: {'; '.join(faults)}")
        bad += len(errors) + len(wrong)
    return 1 if bad else 0


def quartiles(values):
    q = statistics.quantiles(values, n=4, method="inclusive")
    return f"{min(values)}/{q[0]:g}/{q[1]:g}/{q[2]:g}/{max(values)}"


def powerups(args):
    print("| bot | difficulty | offered mean | offered min/q1/median/q3/max | taken mean "
          "| free / bonus / time offered (mean) |")
    print("|---|---|---|---|---|---|")
    for bot in BOTS:
        for difficulty in DIFFICULTIES:
            matches = load(args.folder, difficulty, bot)
            offered = [len(m["powerups"]) for m in matches]
            taken = [sum(1 for p in m["powerups"] if p["taken"]) for m in matches]
            kinds = [0, 0, 0]
            for m in matches:
                for p in m["powerups"]:
                    kinds[p["kind"]] += 1
            n = len(matches)
            print(f"| {bot} | {difficulty} | {statistics.mean(offered):.2f} | "
                  f"{quartiles(offered)} | {statistics.mean(taken):.2f} | "
                  f"{' / '.join(f'{k / n:.2f}' for k in kinds)} |")
    return 0


def scores(args):
    print("| bot | difficulty | mean before | mean after | mean change | median change "
          "| seeds changed | up / down |")
    print("|---|---|---|---|---|---|---|---|")
    for bot in BOTS:
        for difficulty in DIFFICULTIES:
            old = {m["seed"]: m["score"] for m in load(args.old, difficulty, bot)}
            new = {m["seed"]: m["score"] for m in load(args.new, difficulty, bot)}
            seeds = sorted(old.keys() & new.keys())
            changes = [new[s] - old[s] for s in seeds]
            up = sum(1 for c in changes if c > 0)
            down = sum(1 for c in changes if c < 0)
            print(f"| {bot} | {difficulty} | {statistics.mean(old[s] for s in seeds):.0f} | "
                  f"{statistics.mean(new[s] for s in seeds):.0f} | "
                  f"{statistics.mean(changes):+.1f} | {statistics.median(changes):+g} | "
                  f"{up + down} of {len(seeds)} | {up} / {down} |")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("run")
    p.add_argument("--build", default="build")
    p.add_argument("--out", required=True)
    p.add_argument("--seeds", default="1-1000")
    p.add_argument("--jobs", type=int, default=8)
    p.set_defaults(func=run)
    p = commands.add_parser("check")
    p.add_argument("folder")
    p.set_defaults(func=check)
    p = commands.add_parser("powerups")
    p.add_argument("folder")
    p.set_defaults(func=powerups)
    p = commands.add_parser("scores")
    p.add_argument("old")
    p.add_argument("new")
    p.set_defaults(func=scores)
    args = parser.parse_args()
    sys.exit(args.func(args))


if __name__ == "__main__":
    main()
