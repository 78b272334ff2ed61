#!/usr/bin/env python3
"""Load on the tournament server: many simulated clients at once, each joining one tournament,
playing its match headless (`quillmere simulate --platform`) and submitting score and record;
then verification workers started on the full queue.

Reports, per store (SQLite, PostgreSQL): the join and submit latencies each client measured
(p50, p99), the verified submissions per second per worker for each worker count asked, and
checks that nothing was lost: every entry verified, and the leaderboard's scores equal to what
`quillmere replay` makes of each client's record.

    bench/tournament_load.py --build build --clients 200 --workers 1,4
Runs only on 127.0.0.1 (and PostgreSQL on a Unix socket in a temporary folder, started and
stopped by scripts/pg-cluster); it stops by itself.
"""
import argparse
import concurrent.futures
import http.client
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOTS = ["careful", "fast", "sloppy"]


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


class Serve:
    """`quillmere serve` in the background; its first line says where it listens."""

    def __init__(self, binary, db, scratch, extra):
        self.log = open(os.path.join(scratch, "serve.log"), "a")
        self.proc = subprocess.Popen(
            [binary, "serve", "--db", db, "--port", "0", "--threads", "32",
             "--operator-key-file", os.path.join(scratch, "operator.key")] + extra,
            stdout=subprocess.PIPE, stderr=self.log, text=True)
        self.started = json.loads(self.proc.stdout.readline())
        self.url = self.started.get("serving")

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=30)
        self.log.close()


def quiet_joins(url, tid, count):
    """Register and join one client at a time: the server's own latency, with no crowd."""
    where = urllib.parse.urlparse(url)
    took = []
    for _ in range(count):
        started = time.perf_counter()
        c = http.client.HTTPConnection(where.hostname, where.port, timeout=30)
        c.request("POST", "/v1/players", "{}")
        token = json.loads(c.getresponse().read())["token"]
        c = http.client.HTTPConnection(where.hostname, where.port, timeout=30)
        c.request("POST", f"/v1/tournaments/{tid}/entries", "{}",
                  {"Authorization": "Bearer " + token})
        assert c.getresponse().status == 201
        took.append((time.perf_counter() - started) * 1000)
    return took


def run(binary, args, scratch):
    with open(os.path.join(scratch, "commands.log"), "a") as log:
        out = subprocess.run([binary] + args, stdout=subprocess.PIPE, stderr=log, text=True,
                             timeout=300)
    return out.returncode, out.stdout


def leaderboard(binary, url, tid, scratch):
    code, out = run(binary, ["tournament", "leaderboard", tid, "--platform", url], scratch)
    assert code == 0, "the leaderboard failed"
    return [json.loads(line) for line in out.splitlines()]


def one_store(binary, db, name, clients, worker_counts, scratch):
    results = {"store": name, "clients": clients,
               "load_average": round(os.getloadavg()[0], 1), "cores": os.cpu_count()}
    key = ["--operator-key-file", os.path.join(scratch, "operator.key")]
    for workers in worker_counts:
        server = Serve(binary, db, scratch, ["--workers", "0"])
        try:
            code, out = run(binary, ["tournament", "create", "--platform", server.url] + key +
                            ["--name", f"Load {workers}", "--difficulty", "1", "--fee", "1",
                             "--entrants", str(clients), "--closes-in", "3600"], scratch)
            assert code == 0, "cannot create the tournament"
            tid = json.loads(out)["id"]
            if "quiet_join_ms" not in results:
                code, out = run(binary, ["tournament", "create", "--platform", server.url] + key +
                                ["--name", "Quiet", "--difficulty", "1", "--entrants", "50"],
                                scratch)
                quiet = quiet_joins(server.url, json.loads(out)["id"], 50)
                results["quiet_join_ms"] = {"p50": round(percentile(quiet, 50), 1),
                                            "p99": round(percentile(quiet, 99), 1)}

            def client(i):
                record = os.path.join(scratch, f"{tid}-{i}.rec")
                code, out = run(binary, ["simulate", "--platform", server.url, "--tournament",
                                         tid, "--bot", BOTS[i % 3], "--record", record], scratch)
                return code, out, record

            started = time.perf_counter()
            with concurrent.futures.ThreadPoolExecutor(max_workers=clients) as pool:
                played = list(pool.map(client, range(clients)))
            play_s = time.perf_counter() - started
            joins, submits, records = [], [], {}
            for code, out, record in played:
                assert code == 0, f"a client failed: {out[-300:]}"
                entry = json.loads(out)["platform"]
                joins.append(entry["join_ms"])
                submits.append(entry["submit_ms"])
                records[entry["match_id"]] = record

            # Workers on the full queue: their rate alone, from their start to the last verdict.
            start = time.perf_counter()
            verifiers = Serve(binary, db, scratch, ["--only-workers", "--workers", str(workers)])
            while True:
                board = leaderboard(binary, server.url, tid, scratch)
                if not any(line["state"] == "submitted" for line in board):
                    break
                if time.perf_counter() - start > 600:
                    raise SystemExit("verification did not finish in 10 minutes")
                time.sleep(0.05)
            verify_s = time.perf_counter() - start
            verifiers.stop()
        finally:
            server.stop()

        lost = clients - sum(1 for line in board if line["state"] == "verified")

        def replayed(line):
            code, out = run(binary, ["replay", records[line["match_id"]]], scratch)
            return code == 0 and json.loads(out)["finalscore"] == line["score"]

        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            agree = sum(pool.map(replayed, board))
        if not results.get("join_ms"):
            results["join_ms"] = {"p50": percentile(joins, 50), "p99": percentile(joins, 99)}
            results["submit_ms"] = {"p50": percentile(submits, 50),
                                    "p99": percentile(submits, 99)}
            results["clients_wall_s"] = round(play_s, 2)
        results[f"workers_{workers}"] = {
            "verified_per_s": round(clients / verify_s, 1),
            "verified_per_s_per_worker": round(clients / verify_s / workers, 1),
            "lost": lost, "leaderboard_equals_replay": agree == len(board) == clients}
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--clients", type=int, default=200)
    parser.add_argument("--workers", default="1,4", help="worker counts to measure, e.g. 1,4")
    parser.add_argument("--store", choices=["sqlite", "postgres", "both"], default="both")
    args = parser.parse_args()
    binary = os.path.abspath(os.path.join(args.build, "quillmere"))
    worker_counts = [int(w) for w in args.workers.split(",")]
    with tempfile.TemporaryDirectory(prefix="quillmere-load-") as scratch:
        if args.store in ("sqlite", "both"):
            print(json.dumps(one_store(binary, os.path.join(scratch, "load.sqlite3"), "sqlite",
                                       args.clients, worker_counts, scratch)), flush=True)
        if args.store in ("postgres", "both"):
            cluster = os.path.join("/tmp", "quillmere-load-pg-" + str(os.getpid()))
            script = os.path.join(ROOT, "scripts", "pg-cluster")
            subprocess.run([script, "start", cluster], check=True)
            try:
                uri = subprocess.run([script, "uri", cluster], check=True, text=True,
                                     stdout=subprocess.PIPE).stdout.strip()
                print(json.dumps(one_store(binary, uri, "postgresql", args.clients,
                                           worker_counts, scratch)), flush=True)
            finally:
                subprocess.run([script, "stop", cluster], check=True)


if __name__ == "__main__":
    sys.exit(main())
