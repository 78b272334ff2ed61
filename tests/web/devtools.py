"""Headless Chromium driven through its DevTools protocol, over Debian's python3-websocket.

One browser per `Browser`, its own profile folder; `Browser.page()` opens a tab (a `Page`) that
keeps every console line the page writes, so a test waits on what the game logs. Nothing here
sleeps for a fixed time: every wait is on a condition, with a deadline that fails loudly.

    with Browser(chromium, profile) as browser:
        page = browser.page(width=390, height=844, scale=3, touch=True)
        page.go(url)
        page.wait_log("The App is launched")
        page.tap(195, 600)
        page.screenshot("menu.png")
"""
import base64
import json
import os
import queue
import shutil
import subprocess
import threading
import time

import websocket  # python3-websocket


class Timeout(Exception):
    pass


class Browser:
    """A headless Chromium with WebGL on SwiftShader (there is no GPU under CI)."""

    def __init__(self, chromium, profile, extra_flags=()):
        self.profile = profile
        shutil.rmtree(profile, ignore_errors=True)
        os.makedirs(profile)
        port_file = os.path.join(profile, "DevToolsActivePort")
        self.process = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--remote-debugging-port=0",
             "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--disable-backgrounding-occluded-windows", "--autoplay-policy=no-user-gesture-required",
             *extra_flags, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not os.path.exists(port_file) or len(open(port_file).read().split()) < 2:
            if self.process.poll() is not None:
                raise RuntimeError("chromium stopped at its start (exit %d)" % self.process.returncode)
            if time.monotonic() > deadline:
                raise Timeout("chromium gave no DevTools port in 60 s")
            time.sleep(0.05)
        port, path = open(port_file).read().split()[:2]
        self.ws = websocket.create_connection("ws://127.0.0.1:%s%s" % (port, path),
                                              timeout=None, suppress_origin=True)
        self.next_id = 0
        self.lock = threading.Lock()
        self.replies = {}
        self.reply_ready = threading.Condition(self.lock)
        self.sessions = {}
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        try:
            self.send("Browser.close", timeout=10)
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        try:
            self.ws.close()
        except Exception:
            pass

    def _read(self):
        while True:
            try:
                message = json.loads(self.ws.recv())
            except Exception:
                with self.lock:
                    self.replies[None] = "closed"
                    self.reply_ready.notify_all()
                return
            if "id" in message:
                with self.lock:
                    self.replies[message["id"]] = message
                    self.reply_ready.notify_all()
            else:
                session = self.sessions.get(message.get("sessionId"))
                if session is not None:
                    session._event(message["method"], message.get("params", {}))

    def send(self, method, params=None, session=None, timeout=60):
        with self.lock:
            self.next_id += 1
            ident = self.next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        with self.lock:
            while ident not in self.replies:
                if None in self.replies:
                    raise RuntimeError("chromium closed its DevTools connection (%s)" % method)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Timeout("no reply to %s in %d s" % (method, timeout))
                self.reply_ready.wait(left)
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise RuntimeError("%s: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def page(self, width, height, scale=1, touch=False, context=None):
        """A new tab with this viewport (CSS pixels) and pixel ratio; touch: a phone's screen
        (touch events only, the mobile viewport), else a desktop's with a mouse."""
        params = {"url": "about:blank"}
        if context:
            params["browserContextId"] = context
        target = self.send("Target.createTarget", params)["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session, target, touch, (width, height))
        self.sessions[session] = page
        for domain in ("Page", "Runtime", "Network"):
            page.send(domain + ".enable")
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
        if touch:
            page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            page.send("Emulation.setEmitTouchEventsForMouse", {"enabled": False})
        return page


class Page:
    """One tab: its console lines in order, taps and clicks at CSS pixels, screenshots."""

    def __init__(self, browser, session, target, touch, viewport):
        self.browser = browser
        self.viewport = viewport
        self.session = session
        self.target = target
        self.touch = touch
        self.lines = []          # every console line, in order
        self.errors = []         # uncaught exceptions
        self.events = queue.Queue()
        self.changed = threading.Condition()
        self.loaded = threading.Event()

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def _event(self, method, params):
        with self.changed:
            if method == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
                for line in text.split("\n"):
                    self.lines.append(line)
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                self.errors.append(details.get("exception", {}).get("description") or details.get("text"))
            elif method == "Page.loadEventFired":
                self.loaded.set()
            self.events.put((method, params))
            self.changed.notify_all()

    def go(self, url):
        self.loaded.clear()
        self.send("Page.navigate", {"url": url})

    def reload(self, ignore_cache=False):
        self.loaded.clear()
        self.send("Page.reload", {"ignoreCache": ignore_cache})

    def mark(self):
        """Where the log stands now: wait_log(..., since=mark) looks only at later lines."""
        with self.changed:
            return len(self.lines)

    def wait_for(self, condition, what, timeout=60):
        """Waits until condition() (called under the log's lock, on every new line) holds."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                result = condition()
                if result:
                    return result
                if self.errors:
                    raise RuntimeError("the page threw while waiting for %s: %s" % (what, self.errors[-1]))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Timeout("waited %d s for %s; the last lines: %s"
                                  % (timeout, what, self.lines[-8:]))
                self.changed.wait(min(left, 0.5))

    def wait_log(self, text, since=0, timeout=60):
        """The first console line from `since` on that starts with text: its index."""
        def found():
            for i in range(since, len(self.lines)):
                if self.lines[i].startswith(text):
                    return i + 1  # never 0, so always true
            return None
        return self.wait_for(found, repr(text), timeout) - 1

    def logged(self, text, since=0):
        with self.changed:
            return [line for line in self.lines[since:] if line.startswith(text)]

    def evaluate(self, expression, timeout=60):
        reply = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                               "awaitPromise": True}, timeout)
        if "exceptionDetails" in reply:
            raise RuntimeError("%s: %s" % (expression, reply["exceptionDetails"].get("text")))
        return reply["result"].get("value")

    def tap(self, x, y):
        """A touch (a finger down and up) or a left click, at CSS pixels."""
        if self.touch:
            self.send("Input.dispatchTouchEvent",
                      {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
            self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
                self.send("Input.dispatchMouseEvent",
                          {"type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
                           "clickCount": 1 if kind != "mouseMoved" else 0})

    def png(self, scale=None):
        """The page as a PNG: at the device's pixels, or at its CSS pixels times `scale`."""
        params = {"format": "png"}
        if scale is not None:
            width, height = self.viewport
            params["clip"] = {"x": 0, "y": 0, "width": width, "height": height, "scale": scale}
        return base64.b64decode(self.send("Page.captureScreenshot", params, timeout=120)["data"])

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(self.png())
        return path
