#!/usr/bin/env python3
"""A small client of Chromium's DevTools protocol over a pipe (--remote-debugging-pipe): no
WebSocket library, nothing but Python's own. It starts a headless Chromium, opens pages in it with
a phone's screen or a desktop's, and drives them as a player would: touches (several fingers at
once), mouse clicks, screenshots, and the page's console lines as they come.

    with Chromium(chromium_binary, profile_dir) as browser:
        page = browser.open(url, width=390, height=844, scale=3, touch=True)
        page.wait_for_console(r"The App is launched")
        page.tap(195, 600)
        page.screenshot("menu.png")
"""
import base64
import json
import os
import queue
import re
import subprocess
import threading
import time


class ProtocolError(RuntimeError):
    pass


class Chromium:
    """One headless Chromium with its own profile; messages travel on fds 3 (to it) and 4."""

    def __init__(self, binary, profile, extra_args=()):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        args = [binary, "--headless=new", "--remote-debugging-pipe", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
                "--user-data-dir=" + profile, *extra_args]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        # The shell puts the two pipe ends where Chromium looks for them.
        command = 'exec "$@" 3<&%d 4>&%d' % (to_browser_r, from_browser_w)
        self._process = subprocess.Popen(["sh", "-c", command, "sh", *args],
                                         pass_fds=(to_browser_r, from_browser_w),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._lock = threading.Lock()
        self._replies = {}
        self._reply_ready = threading.Condition(self._lock)
        self._listeners = []  # (session id, queue) pairs that receive events
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self._process.poll() is None:
            try:
                self.send("Browser.close", timeout=10)
            except (ProtocolError, OSError):
                pass
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self._lock:
                    self._replies[None] = "closed"
                    self._reply_ready.notify_all()
                return
            pending += chunk
            while b"\0" in pending:
                raw, pending = pending.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        self._replies[message["id"]] = message
                        self._reply_ready.notify_all()
                else:
                    for session, events in list(self._listeners):
                        if session == message.get("sessionId"):
                            events.put(message)

    def send(self, method, params=None, session=None, timeout=60):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._replies:
                if None in self._replies:
                    raise ProtocolError("Chromium closed while waiting for " + method)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise ProtocolError("no answer to %s in %d s" % (method, timeout))
                self._reply_ready.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise ProtocolError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def listen(self, session):
        events = queue.Queue()
        self._listeners.append((session, events))
        return events

    def open(self, url, width=390, height=844, scale=3, touch=True, before_load=None):
        """A new page of this screen, at `url` once `before_load(page)` (if any) has run on a
        blank page of its own."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})[
            "sessionId"]
        page = Page(self, target, session)
        page.emulate(width, height, scale, touch)
        if before_load:
            before_load(page)
        page.navigate(url)
        return page


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.console = []  # every console line so far, in order
        self._events = browser.listen(session)
        self._touch = False
        self._fingers = {}
        for domain in ("Runtime", "Page", "Log"):
            self.send(domain + ".enable")

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def emulate(self, width, height, scale, touch):
        self._touch = touch
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
        self.send("Emulation.setTouchEmulationEnabled",
                  {"enabled": touch, "maxTouchPoints": 5 if touch else 1})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": False})

    def _drain(self, timeout):
        try:
            message = self._events.get(timeout=timeout)
        except queue.Empty:
            return False
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.console.append("Uncaught " + details.get("exception", {}).get(
                "description", details.get("text", "")))
        elif method == "Log.entryAdded":
            self.console.append(params["entry"]["text"])
        return True

    def pump(self, seconds):
        """Collects console lines for `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self._drain(max(0.0, min(0.2, deadline - time.monotonic())))
        while self._drain(0):
            pass

    def wait_for_console(self, pattern, timeout=60, since=0):
        """The first console line from index `since` on that matches `pattern`."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            for line in self.console[since:]:
                if regex.search(line):
                    return line
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no console line matching %r in %d s; the last ones:\n  %s" % (
                    pattern, timeout, "\n  ".join(self.console[-15:])))
            self._drain(min(left, 0.5))

    def evaluate(self, expression, timeout=60):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                 "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise ProtocolError("the page threw: %s" % result["exceptionDetails"].get(
                "exception", {}).get("description", result["exceptionDetails"]))
        return result["result"].get("value")

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    # Input, in CSS pixels of the page. Fingers are numbered by the caller.
    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd or touchCancel; points: {finger: (x, y)} that
        change. The others stay down where they were."""
        if kind in ("touchStart", "touchMove"):
            self._fingers.update(points)
        else:
            for finger in points:
                self._fingers.pop(finger, None)
        touching = [{"x": x, "y": y, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1}
                    for finger, (x, y) in sorted(self._fingers.items())]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": touching})

    def tap(self, x, y, finger=0, hold=0.05):
        self.touch("touchStart", {finger: (x, y)})
        time.sleep(hold)
        self.touch("touchEnd", {finger: (x, y)})

    def drag(self, start, end, finger=0, steps=8, step_s=0.03):
        self.touch("touchStart", {finger: start})
        for i in range(1, steps + 1):
            t = i / steps
            time.sleep(step_s)
            self.touch("touchMove", {finger: (start[0] + (end[0] - start[0]) * t,
                                              start[1] + (end[1] - start[1]) * t)})
        time.sleep(step_s)
        self.touch("touchEnd", {finger: end})

    def click(self, x, y):
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                   "button": "left", "clickCount": 1})
