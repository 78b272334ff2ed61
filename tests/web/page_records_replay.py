#!/usr/bin/env python3
"""A match played in the browser is verified on the desktop, and the browser keeps its ledger.

In headless Chromium on a phone's screen (390 x 844 CSS pixels, pixel ratio 3, touch), the bot
plays a short match of the page's game; on the results screen the page offers the match's record
and the ledger (web/page.js), which the test downloads by tapping the page's two links. The
desktop's `quillmere replay` plays the record to the same final score the page logged (exit 0:
its tallies agree), and `quillmere verify --db` accepts the ledger. Then the page is loaded again
on a match it leaves half-way (as a closed tab would), and again for a last match: the ledger
that page exports holds all three, the one left forfeited by the page that came after it, and
the other two verified by replay (the forfeited one has no score to check).

    page_records_replay.py CHROMIUM SITE_DIR NATIVE_QUILLMERE SHOTS_DIR
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
from cdp import Chromium  # noqa: E402

MATCH = "?arg=--seed&arg={seed}&arg=--autoplay&arg=--match-time&arg=8"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def serve(site, log):
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "..", "tools", "web",
                                                            "serve.py"), site, "0"],
                              stdout=subprocess.PIPE, stderr=log, text=True)
    line = server.stdout.readline()
    match = re.search(r"at (http://\S+)", line)
    if not match:
        server.kill()
        raise Failure("the site's server did not start: %r" % line)
    return server, match.group(1)


def tap_link(page, element_id):
    """Taps the page's link as a finger would, at its middle."""
    box = page.evaluate("(function () { var r = document.getElementById(%r)"
                        ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()"
                        % element_id)
    check(box[2] > 0 and box[3] > 0, "the link #%s is not on the page" % element_id)
    page.tap(box[0] + box[2] / 2, box[1] + box[3] / 2)


def downloaded(folder, name, timeout=30):
    path = os.path.join(folder, name)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path) and not os.path.exists(path + ".crdownload"):
            return path
        time.sleep(0.2)
    raise Failure("%s was not downloaded (the folder holds %s)" % (name, os.listdir(folder)))


def play_match(page, shots, seed, since):
    """The bot's match of `seed` up to the results screen; the record's name and the score."""
    offered = page.wait_for_console(r"\[page\] record offered: (\S+)", timeout=240, since=since)
    name = re.search(r"record offered: (\S+)", offered).group(1)
    score = re.search(r"Final Score: (\d+)",
                      page.wait_for_console(r"Final Score: \d+", 1, since)).group(1)
    page.pump(0.5)
    page.screenshot(os.path.join(shots, "results-seed-%d.png" % seed))
    check(page.evaluate("!document.getElementById('results-links').hidden"),
          "the results screen shows no download links")
    return name, int(score)


def run(native, args):
    done = subprocess.run([native] + args, capture_output=True, text=True, timeout=600)
    return done.returncode, done.stdout, done.stderr


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    chromium, site, native, shots = sys.argv[1:]
    os.makedirs(shots, exist_ok=True)
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        downloads = os.path.join(work, "downloads")
        os.makedirs(downloads)
        with open(os.path.join(work, "serve.log"), "w") as log:
            server, url = serve(site, log)
        try:
            with Chromium(chromium, os.path.join(work, "profile")) as browser:
                browser.send("Browser.setDownloadBehavior",
                             {"behavior": "allow", "downloadPath": downloads})
                page = browser.open(url + MATCH.format(seed=42))

                # The first match: its record replays on the desktop to the score it showed.
                name, score = play_match(page, shots, 42, 0)
                tap_link(page, "record-download")
                record = downloaded(downloads, name)
                code, out, err = run(native, ["replay", record])
                check(code == 0, "replay of the browser's record: exit %d\n%s" % (code, err[-800:]))
                replayed = json.loads(out)
                check(replayed["finalscore"] == score,
                      "the record replays to %s, the page showed %d" % (replayed["finalscore"],
                                                                         score))
                print("the browser's record replays on the desktop: final score %d" % score)

                tap_link(page, "ledger-export")
                ledger = downloaded(downloads, "platform.sqlite3")
                code, out, err = run(native, ["verify", "--db", ledger, "--jobs", "1"])
                check(code == 0 and not out.strip(),
                      "verify of the exported ledger: exit %d\n%s%s" % (code, out, err[-800:]))
                os.replace(ledger, os.path.join(work, "ledger-1.sqlite3"))

                # A match left playing (the page closed mid-match) is forfeited by the next
                # page, and a reload keeps the ledger: the last export holds all three.
                since = len(page.console)
                page.navigate(url + MATCH.format(seed=7))
                page.wait_for_console(r"\[page\] scene PlumoraScene", 120, since)
                page.wait_for_console(r"storage: saved .*platform\.sqlite3", 60, len(page.console))
                since = len(page.console)
                page.navigate(url + MATCH.format(seed=99))
                page.wait_for_console(r"The ledger ended 1 match\(es\) earlier runs left", 120, since)
                play_match(page, shots, 99, since)
                tap_link(page, "ledger-export")
                ledger = downloaded(downloads, "platform.sqlite3")
                code, out, err = run(native, ["ledger", "--db", ledger])
                rows = [json.loads(line) for line in out.splitlines() if line.strip()]
                check(code == 0 and [(r.get("seed"), r.get("outcome")) for r in rows] ==
                      [(42, "accepted"), (7, "forfeited"), (99, "accepted")],
                      "the ledger after the reloads lists %s" % out[-800:])
                # The forfeited match has no score to bear out, so nothing to check; the others
                # replay to their scores: verify lists none.
                code, out, err = run(native, ["verify", "--db", ledger, "--jobs", "1"])
                check(code == 0 and not out.strip(),
                      "verify after the reloads: exit %d\n%s%s" % (code, out, err[-800:]))
                print("after two reloads the browser's ledger holds all three matches; verify "
                      "accepts it")
                with open(os.path.join(shots, "console.txt"), "w") as out_file:
                    out_file.write("\n".join(page.console) + "\n")
        except (Failure, TimeoutError) as e:
            print("FAILED: %s" % e)
            failed = 1
        finally:
            server.terminate()
            server.wait()
    print("%d passed, %d failed" % (1 - failed, failed))
    return failed


if __name__ == "__main__":
    sys.exit(main())
