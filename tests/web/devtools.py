"""A headless chromium driven over its DevTools protocol, and the game's page inside it.

Debian's chromium is found on PATH; it runs headless with a fresh profile, renders WebGL in
software (SwiftShader) and takes touch input as a phone's screen does. The protocol's
WebSocket is spoken through Debian's python3-websocket.
"""
import base64
import itertools
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

import websocket

PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2, "mobile": True}


class BrowserFailure(Exception):
    pass


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserFailure("no chromium on PATH (Debian package chromium; scripts/bootstrap)")


class Browser:
    """One chromium process with one page; events are collected while commands wait."""

    def __init__(self, profile=None):
        self.profile = profile or tempfile.mkdtemp(prefix="formicary-chromium-")
        args = [find_chromium(), "--headless=new", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", "--no-first-run", "--no-default-browser-check",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                "--autoplay-policy=user-gesture-required", "--disable-background-networking",
                "--disable-renderer-backgrounding", "--disable-background-timer-throttling",
                f"--window-size={PHONE['width']},{PHONE['height']}", "about:blank"]
        # Chromium's sandbox refuses to start as root; anyone else keeps it.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        # A killed browser leaves its port's file behind in the profile.
        if os.path.exists(port_file):
            os.remove(port_file)
        # Its own process group, so that a kill takes the browser and its children at once.
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        deadline = time.time() + 30
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.time() > deadline or self.process.poll() is not None:
                raise BrowserFailure("chromium did not open its DevTools port")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        self.port = port
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                                  suppress_origin=True)
        self.ids = itertools.count(1)
        self.events = []
        self.console = []
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("Network.enable")
        self.send("Emulation.setDeviceMetricsOverride", **PHONE)
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def close(self, keep_profile=False):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            if not keep_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    def open_tab(self, url):
        """A second tab of the same browser, opened behind this one, driven as a page of its
        own."""
        target = self.send("Target.createTarget", url=url, background=True)["targetId"]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        address = next(t["webSocketDebuggerUrl"] for t in targets if t["id"] == target)
        tab = object.__new__(Browser)
        tab.profile, tab.process, tab.port, tab.target = self.profile, None, self.port, target
        tab.socket = websocket.create_connection(address, timeout=60, suppress_origin=True)
        tab.ids = itertools.count(1)
        tab.events, tab.console = [], []
        for method in ("Page.enable", "Runtime.enable", "Network.enable"):
            tab.send(method)
        tab.send("Emulation.setDeviceMetricsOverride", **PHONE)
        tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return tab

    def close_tab(self, tab):
        tab.socket.close()
        self.send("Target.closeTarget", targetId=tab.target)

    def kill(self):
        """The browser and every process of it killed at once (SIGKILL), as a phone kills a
        hidden app; the profile stays for the next browser."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        try:
            self.socket.close()
        except Exception:  # the other end is gone
            pass

    def _take(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get(
                "description", details.get("text", "")))
        elif "method" in message:
            self.events.append(message)

    def send(self, method, **params):
        """Sends one command and returns its result."""
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == number:
                if "error" in message:
                    raise BrowserFailure(f"{method}: {message['error']}")
                return message.get("result", {})
            self._take(message)

    def pump(self, seconds):
        """Lets the page run, collecting its events."""
        end = time.time() + seconds
        while time.time() < end:
            self.socket.settimeout(max(0.01, end - time.time()))
            try:
                self._take(json.loads(self.socket.recv()))
            except websocket.WebSocketTimeoutException:
                pass
            finally:
                self.socket.settimeout(60)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserFailure(f"{expression[:60]}...: {result['exceptionDetails']}")
        return result["result"].get("value")

    def _until_new_page(self, go):
        """Runs `go` and returns once the old page is gone (the new one may still load)."""
        self.evaluate("window.formicaryOldPage = true")
        self.events.clear()
        go()
        deadline = time.time() + 30
        while self.poll("window.formicaryOldPage === true") is not False:
            if time.time() > deadline:
                raise BrowserFailure("the page was not replaced")
            self.pump(0.05)

    def poll(self, expression):
        """evaluate(), or None while the page is between two documents."""
        try:
            return self.evaluate(expression)
        except BrowserFailure as failure:
            if "navigated or closed" in str(failure) or "context" in str(failure).lower():
                return None
            raise

    def navigate(self, url):
        self._until_new_page(lambda: self.send("Page.navigate", url=url))

    def reload(self):
        self._until_new_page(lambda: self.send("Page.reload", ignoreCache=False))

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def touch(self, x, y):
        """A finger put down and lifted at page point (x, y), as a phone's screen reports it."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.pump(0.05)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, x, y):
        """A mouse click at page point (x, y), as a desktop browser has it."""
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)
            self.pump(0.05)

    def key_escape(self):
        """The Escape key, pressed and let go."""
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                      windowsVirtualKeyCode=27, nativeVirtualKeyCode=27)

    def pinch(self, x, y, start, end, steps=8):
        """Two fingers about (x, y), their distance going from `start` to `end` pixels."""
        def points(d):
            return [{"x": x - d / 2, "y": y, "id": 1}, {"x": x + d / 2, "y": y, "id": 2}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(start))
        for i in range(1, steps + 1):
            self.pump(0.03)
            self.send("Input.dispatchTouchEvent", type="touchMove",
                      touchPoints=points(start + (end - start) * i / steps))
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def pinch_from(self, fixed, start, end, steps=8):
        """One finger held at `fixed`, a second put down at `start` and moved to `end`."""
        def points(at):
            return [{"x": fixed[0], "y": fixed[1], "id": 1}, {"x": at[0], "y": at[1], "id": 2}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(fixed)[:1])
        self.pump(0.05)
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points(start))
        for i in range(1, steps + 1):
            self.pump(0.03)
            at = (start[0] + (end[0] - start[0]) * i / steps,
                  start[1] + (end[1] - start[1]) * i / steps)
            self.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=points(at))
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def requests_loaded(self):
        """Requests that finished loading since the last navigation."""
        return sum(1 for e in self.events if e["method"] == "Network.loadingFinished")

    def bytes_loaded(self):
        """Bytes that came over the network (compressed, headers included) since the last
        navigation."""
        return sum(e["params"].get("encodedDataLength", 0) for e in self.events
                   if e["method"] == "Network.loadingFinished")
