#!/usr/bin/python3
"""The web build's figures beside their goals: what the site weighs on the wire, how soon the
page shows its first frame, and what a match costs in the browser against the native window.

    bench/web_figures.py [--site build-web/site] [--build build] [--runs 5] [--frames 1200]
                         [--chromium chromium]

- Download: every file of the site, alone and compressed as a web server sends it: gzip at
  level 6 (a server compressing as it sends) and brotli at quality 11 (files compressed once,
  sent as they are). Goal: 8 MB or less.
- First frame: from the start of the navigation to the game's first WebGL draw, in headless
  Chromium (SwiftShader: no GPU) on the phone's page (390 x 844 at a pixel ratio of 3). Cold:
  a fresh browser profile each run (empty cache, no service worker); second and third visit:
  the same profile loading the page again. Medians of --runs runs. Goals: 3 s cold, 1 s warm.
- A match: `--seed 2021 --autoplay --fixed-step --frames N` both in the page (390 x 844 at a
  pixel ratio of 1, the native window's pixels) and in the native window (--width 390
  --height 844, under xvfb-run when there is no display). CPU: the browser's every process
  (browser, renderer, GPU: user + system, from /proc) from the game's "Match seed" line to
  its last frame, against the native process's (/usr/bin/time -v) less a one-frame run's.
  Memory: the page's JavaScript heap plus its WebAssembly memory at the last frame (and the
  renderer process's resident size), against the native process's peak resident size. The
  page at the phone's pixel ratio of 3 is measured too, for what the phone's pixels cost.

Needs Debian's chromium, brotli (the command) and, for the native window
without a display, xvfb. Runs in this shell's cores: `taskset -c 0,1` measures a 2-core machine.
"""
import argparse
import gzip
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "web"))
import processes  # noqa: E402
from cdp import Chromium, ProtocolError  # noqa: E402

MB = 1e6
# Records the moment of the game's first WebGL draw call: its first frame.
FIRST_DRAW = """
(function () {
  var getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    var context = getContext.call(this, type, attributes);
    if (context && /webgl/.test(type) && !context.firstDrawTimed) {
      context.firstDrawTimed = true;
      ["drawArrays", "drawElements"].forEach(function (name) {
        var draw = context[name];
        context[name] = function () {
          if (window.firstDraw === undefined) window.firstDraw = performance.now();
          return draw.apply(this, arguments);
        };
      });
    }
    return context;
  };
})();
"""


def download(site):
    brotli = shutil.which("brotli")
    rows, raw, zipped, brot = [], 0, 0, 0
    for root, _, files in os.walk(site):
        for name in sorted(files):
            path = os.path.join(root, name)
            data = open(path, "rb").read()
            g = len(gzip.compress(data, 6))
            b = len(subprocess.run([brotli, "-c", "-q", "11", path], capture_output=True,
                                   check=True).stdout) if brotli else None
            rows.append((os.path.relpath(path, site), len(data), g, b))
            raw, zipped = raw + len(data), zipped + g
            brot = brot + b if b is not None and brot is not None else None
    print("Download (the site's files; goal: 8 MB or less compressed)")
    print("  %-28s %10s %10s %10s" % ("file", "raw MB", "gzip -6", "brotli -11"))
    for name, r, g, b in sorted(rows, key=lambda row: -row[1]):
        print("  %-28s %10.2f %10.2f %10s" % (name, r / MB, g / MB, "%.2f" % (b / MB) if b else "n/a"))
    print("  %-28s %10.2f %10.2f %10s" % ("all", raw / MB, zipped / MB,
                                           "%.2f" % (brot / MB) if brot else "n/a (no brotli)"))
    return zipped, brot


class Server:
    def __init__(self, site):
        serve = os.path.join(HERE, "..", "tools", "web", "serve.py")
        self.process = subprocess.Popen([sys.executable, serve, site, "0"], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.url = re.search(r" at (http://\S+)", self.process.stdout.readline()).group(1)

    def stop(self):
        self.process.terminate()
        self.process.wait()


def evaluate(page, expression):
    """The expression's value; None while a navigation swaps the page's document."""
    try:
        return page.evaluate(expression)
    except ProtocolError:
        return None


def first_frame(page, timeout=120):
    """Seconds from the navigation's start to the first draw, once the page has drawn."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = evaluate(page, "window.firstDraw === undefined ? null : window.firstDraw")
        if value is not None:
            return value / 1000
        page.pump(0.02)
    raise RuntimeError("no first frame in %d s: %s" % (timeout, page.console[-5:]))


def reload(page):
    """Reloads and waits for the new document (its own time origin)."""
    origin = page.evaluate("performance.timeOrigin")
    page.reload()
    deadline = time.monotonic() + 60
    while evaluate(page, "performance.timeOrigin") in (origin, None):
        if time.monotonic() > deadline:
            raise RuntimeError("the reload did not start")
        page.pump(0.02)


def load_times(chromium, url, runs):
    cold, second, third = [], [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as profile, Chromium(chromium, profile) as browser:
            page = browser.open(url, 390, 844, 3, True, lambda page: page.send(
                "Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_DRAW}))
            cold.append(first_frame(page))
            for times in (second, third):
                reload(page)
                times.append(first_frame(page))
    print("First frame after the start of the navigation (goals: 3 s cold, 1 s warm), %d runs" % runs)
    for name, times in (("cold", cold), ("second visit", second), ("third visit", third)):
        print("  %-14s median %5.2f s   min %5.2f s   max %5.2f s"
              % (name, statistics.median(times), min(times), max(times)))


def browser_match(chromium, url, frames, scale=1):
    args = ["--seed", "2021", "--autoplay", "--fixed-step", "--frames", str(frames)]
    with tempfile.TemporaryDirectory() as profile, Chromium(chromium, profile) as browser:
        page = browser.open(url + "?" + "&".join("arg=" + a for a in args), 390, 844, scale, True)
        page.wait_for_console("^Match seed", timeout=120)
        page.send("Performance.enable")
        start_script = script_seconds(page)
        start_cpu, start = processes.cpu_seconds(profile), time.monotonic()
        deadline = start + frames / 5 + 60
        while not page.evaluate("ABORT"):  # the game's run ends after its frames
            if time.monotonic() > deadline:
                raise RuntimeError("the page's %d frames did not end" % frames)
            page.pump(0.2)
        cpu, wall = processes.cpu_seconds(profile) - start_cpu, time.monotonic() - start
        script = script_seconds(page) - start_script
        heap = page.send("Runtime.getHeapUsage")["usedSize"] / MB
        wasm = page.evaluate("wasmMemory.buffer.byteLength") / MB
        return cpu, wall, heap, wasm, processes.renderer_resident_mb(profile), script


def script_seconds(page):
    """The page's main thread's time in JavaScript and WebAssembly so far: the game's own code
    and its WebGL calls, without the browser's compositing and the GPU process's drawing."""
    metrics = page.send("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "ScriptDuration")


def native_match(binary, frames):
    command = ["/usr/bin/time", "-v", binary, "--seed", "2021", "--autoplay", "--fixed-step",
               "--frames", str(frames), "--memory-prefs", "--width", "390", "--height", "844"]
    if not os.environ.get("DISPLAY"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    start = time.monotonic()
    err = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         env=env).stderr
    wall = time.monotonic() - start

    def field(name):
        return float(re.search(r"^\s*" + re.escape(name) + r": (.*)$", err, re.M).group(1))
    cpu = field("User time (seconds)") + field("System time (seconds)")
    return cpu, wall, field("Maximum resident set size (kbytes)") / 1024


def match(chromium, url, binary, frames, runs):
    web = [browser_match(chromium, url, frames) for _ in range(runs)]
    phone = [browser_match(chromium, url, frames, scale=3) for _ in range(runs)]
    native = [native_match(binary, frames) for _ in range(runs)]
    one = [native_match(binary, 1) for _ in range(runs)]
    web_cpu = statistics.median(r[0] for r in web)
    native_cpu = statistics.median(r[0] for r in native) - statistics.median(r[0] for r in one)
    print("A match's %d frames (--seed 2021 --autoplay --fixed-step, 390 x 844 pixels), "
          "medians of %d runs" % (frames, runs))
    print("  browser: %6.2f s CPU (every Chromium process), %6.2f s wall, %5.2f ms CPU a frame"
          % (web_cpu, statistics.median(r[1] for r in web), web_cpu / frames * 1000))
    script = statistics.median(r[5] for r in web)
    print("    of which the page's main thread in the game's code (JavaScript, WebAssembly): "
          "%.2f s, %.2f ms a frame" % (script, script / frames * 1000))
    print("  native:  %6.2f s CPU (less a one-frame run's), %6.2f s wall, %5.2f ms CPU a frame"
          % (native_cpu, statistics.median(r[1] for r in native), native_cpu / frames * 1000))
    print("  browser / native CPU: %.1f x" % (web_cpu / native_cpu))
    phone_cpu = statistics.median(r[0] for r in phone)
    print("  browser at a pixel ratio of 3 (1170 x 2532 pixels): %6.2f s CPU, %5.2f ms a frame"
          % (phone_cpu, phone_cpu / frames * 1000))
    heap, wasm = statistics.median(r[2] for r in web), statistics.median(r[3] for r in web)
    print("Memory at the last frame")
    print("  page:    %6.1f MB JavaScript heap + %6.1f MB WebAssembly memory = %6.1f MB "
          "(renderer process resident: %.0f MB)" % (heap, wasm, heap + wasm,
                                                   statistics.median(r[4] for r in web)))
    heap, wasm = statistics.median(r[2] for r in phone), statistics.median(r[3] for r in phone)
    print("  page at a pixel ratio of 3: %6.1f MB + %6.1f MB = %6.1f MB (renderer: %.0f MB)"
          % (heap, wasm, heap + wasm, statistics.median(r[4] for r in phone)))
    print("  native:  %6.1f MB peak resident (the window's whole process)"
          % statistics.median(r[2] for r in native))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", default="build-web/site")
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--frames", type=int, default=1200)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    o = parser.parse_args()
    download(o.site)
    server = Server(o.site)
    try:
        load_times(o.chromium, server.url, o.runs)
        match(o.chromium, server.url, os.path.join(o.build, "quillmere"), o.frames,
              max(1, o.runs // 2 + 1))
    finally:
        server.stop()


if __name__ == "__main__":
    main()
