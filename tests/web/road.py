#!/usr/bin/python3
"""The whole road in a real browser: headless Chromium plays the web build as a player would,
once on a phone's touch screen (390 x 844 CSS pixels at a pixel ratio of 3) and once on a
desktop with a mouse (1280 x 800). Each run, on a fresh profile and a site server of its own:

  load, the welcome panel (its LET'S PLAY goes on into the lobby), the lobby (difficulty 3,
  practice), the match's tutorial,
  marking the called numbers by touch or click, a good claim (BINGO! with a line), a wrong mark,
  the in-match settings (SAVE resumes, END MATCH ends), the summary, the results, back to the
  menu; a reload keeps the launch count, the tutorial's "seen" and the bests (a second match,
  ended at once, reports the first one's bests); with the site's server stopped, the page still
  starts.

It knows only what the page shows and what the game writes to the console: the card's numbers
and every ball called come from the log, the cells and buttons from screenshots. Every wait is
on a log line or on pixels, with a deadline. The page runs the game with `--fixed-step` (1/60 s
a frame) on seed 2021, whose card has a line after ten balls.

    road.py CHROMIUM SITE_DIR SHOTS_DIR [phone|desktop ...]

Screenshots of every step go to SHOTS_DIR/<run>/, with the console's lines (console.txt).
Driven through Chromium's DevTools protocol over a pipe (tools/web/cdp.py: Python's own
library, nothing to install beside Debian's chromium, python3-numpy and python3-pil).
"""
import base64
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
import processes  # noqa: E402
import screen  # noqa: E402
from cdp import Chromium  # noqa: E402

SEED = 2021
# The command line the page hands the game: the whole road, on a known match, frame by frame.
ARGS = ["--scene", "Menu", "--seed", str(SEED), "--fixed-step"]
RUNS = {
    "phone": {"width": 390, "height": 844, "scale": 3, "touch": True},
    "desktop": {"width": 1280, "height": 800, "scale": 1, "touch": False},
}
# Colours of the game's controls, as drawn.
GREEN = (46, 178, 122)       # LET'S PLAY, PLAY, SAVE, RATE, the lobby's START MATCH, the
                             # results' CONTINUE
TUTORIAL_GREEN = (0, 155, 114)
SUMMARY_TEAL = (69, 180, 151)
VIOLET = (60, 74, 140)       # the lobby's other choices
RED = (210, 81, 78)          # END MATCH
BLUE = (58, 72, 138)         # the match's gear, the rating panel's LATER
BINGO_IDLE = (208, 214, 228)
GOLD = (255, 194, 51)        # panel titles
MENU_PURPLE = (90, 42, 140)  # the menu's sky, undimmed
TITLE = (255, 180, 95)       # the menu's QUILLMERE
LINES = ([[(r, c) for c in range(5)] for r in range(5)] + [[(r, c) for r in range(5)] for c in range(5)]
         + [[(i, i) for i in range(5)], [(i, 4 - i) for i in range(5)]]
         + [[(0, 0), (0, 4), (4, 0), (4, 4)]])


class Failed(Exception):
    pass


class SiteServer:
    """tools/web/serve.py on a free port, stopped on demand."""

    def __init__(self, site):
        serve = os.path.join(HERE, "..", "..", "tools", "web", "serve.py")
        self.process = subprocess.Popen([sys.executable, serve, site, "0"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        match = re.search(r" at (http://\S+)", line)
        if not match:
            raise Failed("the site's server did not start: %r" % line)
        self.url = match.group(1)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGINT)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Road:
    def __init__(self, page, run, shots):
        self.page, self.run, self.shots = page, run, shots
        self.step = 0
        self.started = time.monotonic()

    # What the page writes to its console.
    @property
    def lines(self):
        return self.page.console

    def cursor(self):
        """Where the console stands now: later waits look only at the lines after it."""
        self.page.pump(0)
        return len(self.lines)

    def wait_for(self, what, condition, timeout=120):
        """Waits, collecting console lines, until condition() gives something: that."""
        deadline = time.monotonic() + timeout
        while True:
            found = condition()
            if found is not None and found is not False:
                return found
            thrown = [line for line in self.lines if line.startswith("Uncaught ")]
            if thrown:
                raise Failed("the page threw while waiting for %s: %s" % (what, thrown[0]))
            if time.monotonic() > deadline:
                raise Failed("waited %d s for %s; the console's last lines: %s"
                             % (timeout, what, self.lines[-8:]))
            self.page.pump(0.05)

    def log(self, text, since, timeout=120):
        """The index of the first console line from `since` on that starts with text."""
        def found():
            return next((i for i in range(since, len(self.lines))
                         if self.lines[i].startswith(text)), None)
        return self.wait_for(repr(text), found, timeout)

    def logged(self, text, since):
        return [line for line in self.lines[since:] if line.startswith(text)]

    # What the page shows.
    def pixels(self):
        """The page at its CSS size: coordinates are where taps go."""
        run = self.run
        reply = self.page.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": 0, "y": 0, "width": run["width"], "height": run["height"],
            "scale": 1 / run["scale"]}}, timeout=120)
        return screen.decode(base64.b64decode(reply["data"]))

    def shot(self, name):
        """A screenshot of this step at the device's pixels, kept."""
        self.step += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.step, name))
        self.page.screenshot(path)
        print("  %5.1f s  %s" % (time.monotonic() - self.started, os.path.basename(path)), flush=True)
        return path

    def wait_screen(self, what, condition, timeout=120):
        """Polls screenshots until condition(pixels, area) gives something: that."""
        deadline = time.monotonic() + timeout
        while True:
            pixels = self.pixels()
            area = screen.game_area(pixels)
            found = condition(pixels, area) if area is not None else None
            if found:
                return found
            self.page.pump(0)
            thrown = [line for line in self.lines if line.startswith("Uncaught ")]
            if thrown:
                raise Failed("the page threw: %s" % thrown[0])
            if time.monotonic() > deadline:
                path = os.path.join(self.shots, "timeout.png")
                screen.save(pixels, path)
                raise Failed("waited %d s for the screen to show %s (see %s); the console's "
                             "last lines: %s" % (timeout, what, path, self.lines[-6:]))

    def button(self, what, colour, tolerance, region, pick=lambda found: found[0], timeout=120,
               wide=0.1):
        """Waits for a patch of this colour in a band of the game's area (top, bottom as
        fractions of its height) at least `wide` of the area wide: its box."""
        def find(pixels, area):
            within = screen.band(area, *region)
            found = [b for b in screen.patches_of(pixels, colour, tolerance, within)
                     if b.width > area.width * wide and b.height > area.width / 40]
            return pick(found) if found else None
        return self.wait_screen(what, find, timeout)

    def tap(self, box):
        x, y = box.centre
        if self.run["touch"]:
            self.page.tap(x, y)
        else:
            self.page.click(x, y)

    # The road.
    def load(self):
        """The page's first line comes while it downloads (slowed to 20 MB/s, so that the
        progress shows); the game starts on a fresh profile."""
        self.wait_for("the page's first console line", lambda: len(self.lines) > 0)
        self.shot("load")
        self.log("The App is launched  1Times", 0)
        self.page.send("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def welcome_panel(self):
        """Waits for the panel (its title in gold over a dimmed menu): its green button."""
        def panel(pixels, area):
            title = screen.near(pixels[int(area.top):int(area.top + area.height * 0.5)], GOLD, 30).sum()
            return title > area.width * 2 and screen.patches_of(
                pixels, GREEN, 24, screen.band(area, 0.5, 0.8), min_area=area.width)
        return self.wait_screen("the welcome panel", panel)[0]

    def welcome(self):
        """The first start's panel: its LET'S PLAY goes on into the lobby."""
        play = self.welcome_panel()
        # It grows in: a tap on a button still moving under the finger lands on nothing.
        for _ in range(50):
            self.page.pump(0.3)
            steady = self.welcome_panel()
            if repr(steady) == repr(play):
                break
            play = steady
        self.shot("welcome")
        mark = self.cursor()
        self.tap(play)
        self.log("The platform's lobby opens", mark)

    def menu_shown(self):
        """Waits for the menu, its opening over: no panel dims it, its title is in."""
        def shown(pixels, area):
            sky = screen.mean(pixels, screen.band(area, 0.05, 0.1, 0.1, 0.3), 0)
            top = pixels[int(area.top):int(area.top + area.height * 0.35)]
            return (screen.distance(sky, MENU_PURPLE) < 30
                    and screen.near(top, TITLE, 45).sum() > area.width ** 2 / 40)
        self.wait_screen("the menu, its title in and no panel over it", shown)
        return self.button("the menu's PLAY", GREEN, 24, (0.4, 0.75))

    def menu(self):
        play = self.menu_shown()
        self.shot("menu")
        mark = self.cursor()
        self.tap(play)
        self.log("The platform's lobby opens", mark)

    def lobby(self, difficulty):
        """Chooses practice (already chosen) and a difficulty; starts the match."""
        # START MATCH is the widest green button.
        start = self.button("the lobby's START MATCH", GREEN, 24, (0.3, 0.7),
                            pick=lambda found: max(found, key=lambda b: b.width))
        if difficulty is not None:
            # The difficulties are one row of four: the chosen one gold, the others violet.
            def row(pixels, area):
                found = [b for b in screen.patches_of(pixels, VIOLET, 20, screen.band(area, 0.2, 0.45))
                         + screen.patches_of(pixels, GOLD, 30, screen.band(area, 0.2, 0.45))
                         if area.width / 8 < b.width < area.width / 3]
                by_height = {}
                for b in found:
                    by_height.setdefault(round(b.centre[1] / (area.height / 40)), []).append(b)
                fours = [sorted(bs, key=lambda b: b.left) for bs in by_height.values() if len(bs) == 4]
                return fours[0] if fours else None
            choice = self.wait_screen("the lobby's four difficulties", row)
            self.tap(choice[difficulty])

            b = choice[difficulty]

            def chosen(pixels, area):
                # A gold pill where the tapped one is.
                return any(g.left <= b.centre[0] <= g.left + g.width
                           for g in screen.patches_of(pixels, GOLD, 30, screen.band(area, 0.2, 0.45))
                           if g.width > area.width / 8)
            self.wait_screen("difficulty %d chosen" % difficulty, chosen)
        self.shot("lobby")
        mark = self.cursor()
        self.tap(start)
        self.log("Match seed %d" % SEED if difficulty is not None else "Match seed ", mark)
        return mark

    def tutorial(self, since):
        play = self.button("the tutorial's LET'S PLAY", TUTORIAL_GREEN, 24, (0.55, 0.85))
        self.shot("tutorial")
        self.tap(play)
        return self.log("Card ", since)

    def card(self, at):
        """The card's numbers from the log ([row][column], 0 for the free centre), its cells
        from the screen, and the BINGO! button, idle while no line is full."""
        rows = self.lines[at][len("Card "):].split(" / ")
        numbers = [[0 if n == "*" else int(n) for n in row.split()] for row in rows]
        if len(numbers) != 5 or any(len(row) != 5 for row in numbers):
            raise Failed("the card's log line is no 5 x 5 card: %r" % self.lines[at])
        grid = self.wait_screen("the card's 5 x 5 cells", lambda pixels, area: screen.card_grid(pixels))
        bingo = self.button("the idle BINGO!", BINGO_IDLE, 14, (0.85, 1),
                            pick=lambda found: max(found, key=lambda b: b.width))
        return numbers, grid, bingo

    def balls(self, since):
        """The balls the log has called since a line."""
        return [int(line.split()[-1]) for line in self.logged("Ball ", since)]

    def mark(self, cell):
        """Taps a cell and waits for the game's verdict: True a good mark, False a wrong one."""
        at = self.cursor()
        self.tap(cell)

        def verdict():
            for line in self.lines[at:]:
                if line in ("Nicee", "OOOOPS"):
                    return line
            return None
        return self.wait_for("the verdict on a tap", verdict) == "Nicee"

    def play_to_a_line(self, numbers, grid, since):
        """Marks every called number on the card, each as its ball comes, until a line is full."""
        where = {numbers[r][c]: (r, c) for r in range(5) for c in range(5) if numbers[r][c]}
        marked = {(2, 2)}
        seen = 0
        first = True
        deadline = time.monotonic() + 600
        while not any(all(p in marked for p in line) for line in LINES):
            if time.monotonic() > deadline:
                raise Failed("no line in 600 s; marked %s" % sorted(marked))
            self.wait_for("the next ball", lambda: len(self.balls(since)) > seen)
            called = self.balls(since)
            for number in called[seen:]:
                if number in where and where[number] not in marked:
                    r, c = where[number]
                    if not self.mark(grid[r][c]):
                        raise Failed("a tap on the called %d was taken as a wrong mark" % number)
                    marked.add((r, c))
                    if first:
                        self.shot("first-mark")
                        first = False
            seen = len(called)
        return marked, [line for line in LINES if all(p in marked for p in line)]

    def good_claim(self, bingo, grid, lines):
        def lit(pixels, area):
            found = [b for b in screen.patches_of(pixels, BINGO_IDLE, 14, screen.band(area, 0.85, 1))
                     if b.width > area.width / 5]
            return None if found else True
        # The button changes its picture once a line is there; the idle grey is gone.
        self.wait_screen("BINGO! lit up by the line", lit)
        self.shot("bingo-lit")
        mark = self.cursor()
        self.tap(bingo)
        self.log("Add Score", mark)
        if self.logged("Bad Bingo", mark):
            raise Failed("a claim with a full line was taken as a bad one")
        centre = grid[2][2]

        def daubed(pixels, area):
            look = screen.mean(pixels, centre)
            return all(screen.distance(screen.mean(pixels, grid[r][c]), look) < 40
                       for line in lines for r, c in line)
        self.wait_screen("the claimed line's cells daubed like the centre", daubed)
        self.shot("good-claim")

    def wrong_mark(self, numbers, grid, marked, since):
        for r in range(5):
            for c in range(5):
                number = numbers[r][c]
                if not number or (r, c) in marked or number in self.balls(since):
                    continue
                if not self.mark(grid[r][c]):
                    self.shot("wrong-mark")
                    return
                marked.add((r, c))  # called just before the tap landed: try another
        raise Failed("no uncalled number left on the card for a wrong mark")

    def gear(self):
        return self.button("the match's gear", BLUE, 14, (0, 0.12),
                           pick=lambda found: max(found, key=lambda b: b.right), wide=0.06)

    def frames(self, count):
        """Waits for the page to draw this many frames: the game's frames, each 1/60 s of its
        time under --fixed-step, however slow the machine."""
        self.page.evaluate("new Promise(function (done) { var left = %d; (function next() {"
                           " if (--left <= 0) done(); else requestAnimationFrame(next); })(); })"
                           % count, timeout=300)

    def settings(self, since):
        """Opens the settings: the match waits (no ball in 130 frames, more than a ball's 106
        at difficulty 3); SAVE goes on with it; then END MATCH there ends it."""
        mark = self.cursor()
        self.tap(self.gear())
        self.log("Haptic is ", mark)
        save = self.button("the settings' SAVE", GREEN, 24, (0.5, 0.9))
        self.shot("settings")
        balls = len(self.balls(since))
        self.frames(130)
        if len(self.balls(since)) != balls:
            raise Failed("balls were called behind the settings: %s" % self.lines[mark:])
        self.tap(save)
        self.wait_for("a ball after SAVE", lambda: len(self.balls(since)) > balls)
        return self.settings_end()

    def settings_end(self):
        """Opens the settings and ends the match there."""
        mark = self.cursor()
        self.tap(self.gear())
        self.log("Haptic is ", mark)
        end = self.button("the settings' END MATCH", RED, 24, (0.5, 0.9))
        mark = self.cursor()
        self.tap(end)
        return mark

    def summary(self, since, name="summary"):
        final = self.log("Final Score: ", since)
        bests = self.log("Best today ", since)
        self.log("Score Completes", since)
        go_on = self.button("the summary's CONTINUE", SUMMARY_TEAL, 24, (0.6, 0.95))
        self.shot(name)
        mark = self.cursor()
        self.tap(go_on)
        self.log("The platform's results show", mark)
        return self.lines[final], self.lines[bests]

    def results(self, name="results"):
        go_on = self.button("the results' CONTINUE", GREEN, 24, (0.5, 0.9))
        self.shot(name)
        mark = self.cursor()
        self.tap(go_on)
        return mark

    def rating_panel(self):
        later = self.button("the rating panel's LATER", BLUE, 14, (0.45, 0.75),
                            pick=lambda found: max(found, key=lambda b: b.left))
        self.shot("rating-panel")
        self.tap(later)

    def launches(self, since):
        at = self.log("The App is launched  ", since)
        return int(re.search(r"(\d+)Times", self.lines[at]).group(1))


# Counts the mouse events the page gets: a tap must reach the game as touches only.
COUNT_MOUSE = ("window.mouseEvents = 0; ['mousedown', 'mouseup', 'click'].forEach(function (t) {"
               " addEventListener(t, function () { window.mouseEvents++; }, true); });")


def road(browser, profile, site, run, shots):
    """Plays the road; returns the browser's CPU seconds (all its processes)."""
    server = SiteServer(site)
    address = server.url + "?" + "&".join("arg=" + a for a in ARGS)

    def before_load(page):
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_MOUSE})
        page.send("Network.enable")
        page.send("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": 20e6, "uploadThroughput": -1})

    page = browser.open(address, run["width"], run["height"], run["scale"], run["touch"],
                        before_load)
    r = Road(page, run, shots)
    try:
        r.load()
        r.welcome()
        since = r.lobby(difficulty=3)
        card_at = r.tutorial(since)
        numbers, grid, bingo = r.card(card_at)
        r.log("Ball ", card_at)
        r.shot("match")
        marked, lines = r.play_to_a_line(numbers, grid, card_at)
        r.good_claim(bingo, grid, lines)
        r.wrong_mark(numbers, grid, marked, card_at)
        ended = r.settings(card_at)
        final, bests = r.summary(ended)
        score = int(final.split()[-1])
        expected = "Best today %d, best ever %d" % (score, score)
        if score <= 0 or bests != expected:
            raise Failed("a first match of %d should leave %r, not %r" % (score, expected, bests))
        back = r.results()
        count = r.launches(back)
        r.rating_panel()
        r.menu()
        if run["touch"] and page.evaluate("window.mouseEvents") != 0:
            raise Failed("the taps reached the page as %d mouse events too"
                         % page.evaluate("window.mouseEvents"))

        # A reload keeps what was stored: the launch count, the tutorial seen, the bests.
        mark = r.cursor()
        page.reload()
        if r.launches(mark) != count + 1:
            raise Failed("after a reload the game counted launch %s, not %d"
                         % (r.lines[-1], count + 1))
        r.shot("reloaded")
        r.menu()
        since = r.lobby(difficulty=None)
        r.log("Card ", since)  # no tutorial in the way this time
        ended = r.settings_end()
        _, bests = r.summary(ended, "second-summary")
        if bests != expected:
            raise Failed("after a reload the summary reports %r, not %r" % (bests, expected))
        count = r.launches(r.results("second-results"))

        # Offline: the site's server is gone, and the page starts all the same.
        server.stop()
        mark = r.cursor()
        page.reload()
        if r.launches(mark) != count + 1:
            raise Failed("offline, the game counted launch %s, not %d" % (r.lines[-1], count + 1))
        r.menu_shown()
        r.shot("offline")
    finally:
        cpu = processes.cpu_seconds(profile)
        server.stop()
        page.pump(0)
        with open(os.path.join(shots, "console.txt"), "w") as out:
            out.write("\n".join(page.console) + "\n")
    return cpu


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    chromium, site, shots = sys.argv[1:4]
    runs = sys.argv[4:] or list(RUNS)
    passed = failed = 0
    for name in runs:
        folder = os.path.join(os.path.abspath(shots), name)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        print("== %s: %s" % (name, folder), flush=True)
        started = time.monotonic()
        try:
            with tempfile.TemporaryDirectory(prefix="quillmere-road-") as profile, \
                    Chromium(chromium, profile) as browser:
                cpu = road(browser, profile, site, RUNS[name], folder)
            passed += 1
            print("== %s passed in %.0f s (Chromium's CPU: %.0f s)"
                  % (name, time.monotonic() - started, cpu), flush=True)
        except Exception as e:
            failed += 1
            if not isinstance(e, Failed):
                traceback.print_exc()
            print("== %s FAILED after %.0f s: %s" % (name, time.monotonic() - started, e), flush=True)
    print("screenshots: %s" % os.path.abspath(shots))
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
