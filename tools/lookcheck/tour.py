#!/usr/bin/python3
"""Visits every screen of the game in its window and checks each one's texts (textcheck.py):

    xvfb-run -a -s "-screen 0 2200x2200x24" tools/lookcheck/tour.py build/quillmere OUT_DIR \\
        [--width 540 --height 960] [--only NAME ...]

Two roads. The first is a player's from a first start, by real clicks (xdotool) on the texts the
draw dump says are there: the welcome panel, the lobby, the tutorial, the countdown, a match with
its settings panel, the summary, the results, the menu with its rate panel, its settings panel
and the gallery. The second lets the bot play seeded matches at a fixed step and picks from their
draw dumps the frames that show a power-up panel, a warning, pop-ups, the final countdown and the
time-up, then takes those frames' pictures. OUT_DIR gets NAME.png per screen and report.txt;
exit 1 when a screen's text fails."""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import textcheck  # noqa: E402

POPUP = re.compile(r"^[+-]\d+$")


class Window:
    """The game's window, its log and its live draw dump (a pipe read as it is written)."""

    def __init__(self, game, args, width, height, folder, name, on_frame=None):
        self.folder = folder
        self.on_frame = on_frame
        self.fifo = os.path.join(folder, name + ".draws")
        if os.path.exists(self.fifo):
            os.unlink(self.fifo)
        os.mkfifo(self.fifo)
        self.latest = None
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.log_path = os.path.join(folder, name + ".log")
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen(
            [game, "--width", str(width), "--height", str(height), "--dump-draws", self.fifo] +
            args, stdout=self.log, stderr=subprocess.STDOUT)
        self.win = None
        for _ in range(150):
            found = subprocess.run(["xdotool", "search", "--name", "^Quillmere$"],
                                   capture_output=True, text=True).stdout.split()
            if found:
                self.win = found[-1]
                break
            time.sleep(0.1)
        if self.win is None:
            sys.exit("no game window")
        subprocess.run(["xdotool", "windowfocus", "--sync", self.win])

    def _read(self):
        with open(self.fifo) as f:
            for frame in textcheck.parse_lines(f):
                with self.lock:
                    self.latest = frame
                if self.on_frame:
                    self.on_frame(frame)

    def frame(self):
        with self.lock:
            return self.latest

    def log_text(self):
        self.log.flush()
        with open(self.log_path) as f:
            return f.read()

    def find(self, words, exact=True):
        frame = self.frame()
        if frame is None:
            return None
        for d in reversed(frame.draws):
            if d.text and d.alpha > 128 and (d.text[0] == words if exact else words in d.text[0]):
                return d.text[2]
        return None

    def wait_for(self, words, timeout=30, exact=True):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.find(words, exact):
                return True
            if self.proc.poll() is not None:
                return False
            time.sleep(0.1)
        return False

    def click(self, words, dy=0.0, exact=True):
        """Clicks the middle of a text on screen (dy: window pixels below it)."""
        box = self.find(words, exact)
        if box is None:
            raise RuntimeError("no %r on the screen" % words)
        x, y = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2 + dy
        subprocess.run(["xdotool", "mousemove", "--window", self.win, str(int(x)), str(int(y)),
                        "click", "1"], check=True)
        time.sleep(0.1)

    def key(self, *names):
        for n in names:
            subprocess.run(["xdotool", "key", "--window", self.win, n], check=True)
            time.sleep(0.08)

    def shot(self, tour, name, settle=0.6):
        time.sleep(settle)
        path = os.path.join(tour.out, name + ".png")
        subprocess.run(["import", "-window", self.win, path], check=True)
        tour.checked(name, self.frame())

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)
        self.log.close()


class Tour:
    def __init__(self, args):
        self.args = args
        self.out = args.out
        self.failed = []
        self.report = open(os.path.join(self.out, "report.txt"), "w")

    def wanted(self, name):
        return not self.args.only or name in self.args.only

    def checked(self, name, frame):
        if frame is None:
            print("%s: no frame drawn" % name)
            return
        for out in (sys.stdout, self.report):
            problems = textcheck.report(frame, name, out)
            out.flush()
        if problems:
            self.failed.append(name)

    def window(self, args, name, on_frame=None):
        return Window(self.args.game, args, self.args.width, self.args.height, self.work, name,
                      on_frame)

    def players_road(self, prefs):
        w = self.window(["--prefs", prefs, "--match-time", "40"], "road")
        try:
            w.wait_for("WELCOME!")
            w.shot(self, "welcome")
            w.click("LET'S PLAY")
            time.sleep(1.0)
            if not w.find("START MATCH"):
                w.shot(self, "menu-first")
                w.click("PLAY")
            w.wait_for("START MATCH")
            w.shot(self, "lobby")
            w.click("START MATCH")
            w.wait_for("HOW TO PLAY")
            w.shot(self, "tutorial", settle=1.2)
            w.click("LET'S PLAY")
            w.wait_for("GO!", timeout=10) or True
            w.wait_for("2", timeout=10)
            w.shot(self, "countdown", settle=0.2)
            time.sleep(8)
            w.shot(self, "match")
            w.key("p")
            w.wait_for("SETTINGS")
            w.shot(self, "match-settings", settle=1.0)
            w.click("SAVE")
            time.sleep(1.0)
            w.key("p")
            w.wait_for("END MATCH")
            time.sleep(1.0)
            w.click("END MATCH")
            w.wait_for("MATCH COMPLETE")
            w.shot(self, "summary", settle=10)
            w.click("CONTINUE")
            w.wait_for("Match results")
            w.shot(self, "results", settle=1.5)
            w.click("CONTINUE")
            if w.wait_for("ENJOYING QUILLMERE?", timeout=15):
                w.shot(self, "rate")
                w.click("LATER")
            w.wait_for("PLAY")
            w.shot(self, "menu", settle=1.5)
            w.key("p")
            w.wait_for("SAVE")
            w.shot(self, "menu-settings", settle=1.0)
            w.click("SAVE")
            time.sleep(1.0)
            w.click("PICTURES", dy=-30 * self.args.height / 960)
            time.sleep(1.5)
            w.shot(self, "gallery")
        finally:
            w.close()

    def bot_match(self, name, seed, match_time, picks):
        """Plays the seed by the bot at a fixed step. picks: {shot name: (score(frame), delay)}:
        with a delay, the frame that many frames after the first one scoring; without (None),
        the first frame of the highest score."""
        chosen, due = {}, {}
        done = threading.Event()
        audit = {"frames": 0}
        audit_frames = {}

        def on_frame(frame):
            # Pop-ups move: every frame of them counts, not one picture.
            audit["frames"] += 1
            for kind, _, _ in {(k, w, o) for k, w, o in textcheck.moving_problems(frame, POPUP)}:
                audit[kind] = audit.get(kind, 0) + 1
                audit_frames.setdefault(kind, []).append(frame.number)
            for shot, (score, delay) in picks.items():
                value = score(frame)
                if delay is None:
                    if value and (shot not in chosen or value > chosen[shot][0]):
                        chosen[shot] = (value, frame)
                    continue
                if value and shot not in due:
                    due[shot] = frame.number + delay
                if shot in due and shot not in chosen and frame.number >= due[shot]:
                    chosen[shot] = (1, frame)
            if any(d.text and d.text[0] == "MATCH COMPLETE" for d in frame.draws):
                done.set()

        run = ["--memory-prefs", "--scene", "PlumoraScene", "--seed", str(seed), "--autoplay",
               "--bot", "fast", "--fixed-step", "--match-time", str(match_time)]
        w = self.window(run, name, on_frame)
        try:
            while w.proc.poll() is None and not done.wait(0.2):
                pass
        finally:
            w.close()
        for shot, (_, frame) in sorted(chosen.items(), key=lambda kv: kv[1][1].number):
            path = os.path.join(self.out, shot + ".png")
            subprocess.run([self.args.game] + run + [
                "--width", str(self.args.width), "--height", str(self.args.height), "--frames",
                str(frame.number + 1), "--screenshot", path],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.checked(shot, frame)
        line = "%s: pop-ups over %d frames: %s" % (name, audit.pop("frames"), ", ".join(
            "%s %d times (frames %s)" % (k, n, " ".join(map(str, audit_frames[k][:8])))
            for k, n in sorted(audit.items())) or "always whole and apart")
        for out in (sys.stdout, self.report):
            print(line, file=out)
        if audit:
            self.failed.append(name + " pop-ups")
        return chosen

    def run(self):
        self.work = tempfile.mkdtemp(prefix="lookcheck-tour-")
        if self.wanted("road"):
            self.players_road(os.path.join(self.work, "prefs.sqlite3"))

        def showing(*words):
            def score(frame):
                shown = {d.text[0] for d in frame.draws if d.text and d.alpha > 200}
                return all(w in shown for w in words)
            return score

        def popup_boxes(frame):
            # The tutorial's "-50" beside its picture of a wrong mark is no pop-up.
            if any(d.text and d.text[0] == "HOW TO PLAY" for d in frame.draws):
                return []
            return [d.text[2] for d in frame.draws
                    if d.text and POPUP.match(d.text[0]) and d.alpha > 200]

        def popups(frame):
            return len(popup_boxes(frame))

        def popup_right(frame):
            return max((box[2] for box in popup_boxes(frame)), default=0)

        if self.wanted("bot"):
            self.bot_match("bot", self.args.seed, 75, {
                "powerup-free-daub": (showing("Tap any number on your card"), 3),
                "powerup-bonus-daub": (showing("Pick a ball to mark its number"), 3),
                "powerup-time-bonus": (showing("+15 SECONDS"), 30),
                "warning-one-minute": (showing("1 MINUTE LEFT"), 40),
                "warning-thirty-seconds": (showing("30 SECONDS LEFT"), 40),
                "final-countdown": (showing("5"), 20),
                "time-up": (showing("TIME'S UP!"), 50),
                "popups-most": (popups, None),
                "popups-right": (popup_right, None),
            })
        if self.wanted("warning-over-panel"):
            # The clock set so that thirty seconds are left as the seed's first bonus daub opens.
            self.bot_match("warning", self.args.seed, self.args.warning_match_time, {
                "warning-over-bonus-daub": (
                    showing("30 SECONDS LEFT", "Pick a ball to mark its number"), 2),
            })
        print("failed: %s" % (", ".join(self.failed) or "none"))
        return 1 if self.failed else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("out")
    parser.add_argument("--width", type=int, default=540)
    parser.add_argument("--height", type=int, default=960)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--warning-match-time", type=float, default=39.5)
    parser.add_argument("--only", action="append", default=[],
                        help="road, bot or warning-over-panel")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    sys.exit(Tour(args).run())


if __name__ == "__main__":
    main()
