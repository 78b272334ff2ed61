#!/usr/bin/env python3
"""What `verify` costs on large records: bench/verify_resident.py --build build-rel [options]

Simulates --records matches into a fresh ledger, makes each record larger (frame times that all
differ and clicks, past the match's hand-back, so every replay still agrees) and re-signs it,
then runs `quillmere verify --jobs 8` --runs times and prints the medians of the wall time, the
parent's own peak resident size and its workers' largest (VmHWM, sampled every 5 ms, so a worker
that lives less than that is missed). With --forged-mb it adds one row whose record is that many MB
of clicks, re-signed (a forgery claiming its row's score), and also times `replay` of that
record alone. E.g.:

    bench/verify_resident.py --build build-rel --records 11 --frames 2900000   # ~70 MB each
    bench/verify_resident.py --build build-rel --records 11 --frames 189000 --clicks 50400
    bench/verify_resident.py --build build-rel --records 0 --forged-mb 504
"""
import argparse
import hashlib
import os
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

from resident_breakdown import high_water


def resign(body):
    return body + "sha256 " + hashlib.sha256(body.encode()).hexdigest() + "\n"


def inflate(text, frames, clicks):
    """The record with `frames` frames and `clicks` more clicks, all after its last frame."""
    lines = text.split("\n")[:-2]  # the digest goes; it is made again
    count = next(int(l.split()[1]) for l in lines if l.startswith("frames "))
    extra = max(0, frames - count)
    last_dt = max(i for i, l in enumerate(lines) if l.startswith("dt "))
    events = [i for i, l in enumerate(lines) if l.split(" ", 1)[0] in ("click", "key", "focus")]
    last_event = events[-1] if events else last_dt
    dts = [f"dt 1 {1 / 60 + (i + 1) * 1e-12!r}" for i in range(extra)]
    taps = [f"click {count + extra - 1} 540 960"] * clicks
    out = (lines[:last_dt + 1] + dts + lines[last_dt + 1:last_event + 1] + taps
           + lines[last_event + 1:])
    out = [f"frames {count + extra}" if l.startswith("frames ") else l for l in out]
    return resign("\n".join(out) + "\n")


def forged(text, megabytes):
    """A record of `megabytes` MB of clicks on its first frame, re-signed."""
    keep = [l for l in text.split("\n")[:-2] if l.split(" ", 1)[0] not in ("click", "key", "focus")]
    at = max(i for i, l in enumerate(keep) if l.startswith("dt ")) + 1
    tap = "click 0 540 960\n"
    taps = tap * (megabytes * (1 << 20) // len(tap))
    return resign("\n".join(keep[:at]) + "\n" + taps + "\n".join(keep[at:]) + "\n")


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(p) for p in f.read().split()]
    except (FileNotFoundError, ProcessLookupError):
        return []


def measure(command):
    """Wall seconds, the process's own peak (VmHWM, kB), its workers' largest peak (kB)."""
    start = time.monotonic()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    own, workers = 0, 0
    while proc.poll() is None:
        own = max(own, high_water(proc.pid) or 0)
        for child in children(proc.pid):
            workers = max(workers, high_water(child) or 0)
        time.sleep(0.005)
    wall = time.monotonic() - start
    return wall, own, workers, proc.returncode, proc.stderr.read()


def report(name, command, runs):
    results = [measure(command) for _ in range(runs)]
    wall = statistics.median(r[0] for r in results)
    own = statistics.median(r[1] for r in results) / 1024
    workers = max(r[2] for r in results) / 1024
    codes = sorted({r[3] for r in results})
    tree = f", a worker's peak {workers:.0f} MB" if workers else ""
    print(f"{name}: {wall:.2f} s, its peak {own:.1f} MB{tree}, exit {codes}")
    if results[-1][3] != 0 and results[-1][4].strip():
        print("   " + results[-1][4].strip().splitlines()[-1][:160])


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default="build-rel")
    ap.add_argument("--binary", help="the game's binary (default: BUILD/quillmere)")
    ap.add_argument("--records", type=int, default=11)
    ap.add_argument("--frames", type=int, default=0, help="frames in each record")
    ap.add_argument("--clicks", type=int, default=0, help="clicks added to each record")
    ap.add_argument("--forged-mb", type=int, default=0)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--jobs", type=int, default=8)
    args = ap.parse_args()
    game = args.binary or os.path.join(args.build, "quillmere")
    with tempfile.TemporaryDirectory(prefix="quillmere-verify-bench-") as folder:
        prefs = os.path.join(folder, "prefs.sqlite3")
        env = dict(os.environ)
        env.pop("QUILLMERE_PLATFORM_DB", None)
        for seed in range(1, max(args.records, 1) + 1):
            subprocess.run([game, "simulate", "--seed", str(seed), "--bot", "fast", "--prefs",
                            prefs], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, env=env)
        db = os.path.join(folder, "platform.sqlite3")
        ledger = sqlite3.connect(db)
        rows = ledger.execute("SELECT match, record FROM records ORDER BY match").fetchall()
        sizes = []
        for match, text in rows[:args.records]:
            big = inflate(text, args.frames, args.clicks)
            sizes.append(len(big))
            ledger.execute("UPDATE records SET record = ? WHERE match = ?", (big, match))
        if args.records == 0:
            ledger.execute("DELETE FROM records")
            ledger.execute("DELETE FROM matches WHERE id > 1")
        forgery = None
        if args.forged_mb:
            forgery = forged(rows[0][1], args.forged_mb)
            ledger.execute("INSERT OR REPLACE INTO records (match, record) VALUES (?, ?)",
                           (rows[0][0], forgery))
            if args.records == 0:
                sizes = [len(forgery)]
        ledger.commit()
        ledger.close()
        if sizes:
            print(f"{len(sizes)} record(s) of {statistics.median(sizes) / 1e6:.1f} MB")
        report("verify", [game, "verify", "--db", db, "--jobs", str(args.jobs)], args.runs)
        if forgery is not None:
            file = os.path.join(folder, "forged.rec")
            with open(file, "w") as f:
                f.write(forgery)
            del forgery
            report("replay of the forgery", [game, "replay", file], args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
