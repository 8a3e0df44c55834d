"""A small client of Chromium's DevTools protocol: start a headless browser, talk to one page."""

import base64
import itertools
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket  # Debian's python3-websocket


class CdpError(RuntimeError):
    pass


def chromium_args(profile, width, height):
    args = [
        "--headless=new",
        # WebGL 2 in software, the same on every machine.
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--remote-debugging-port=0",
        "--user-data-dir=" + profile,
        "--window-size=%d,%d" % (width, height),
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-timer-throttling",
        "--disable-renderer-backgrounding",
        "--autoplay-policy=no-user-gesture-required",
        "--mute-audio",
    ]
    # Chromium's sandbox cannot start as root; elsewhere it stays on.
    if os.geteuid() == 0:
        args.append("--no-sandbox")
    return args


class Browser:
    """A headless Chromium with its own profile, closed with the object."""

    def __init__(self, width=844, height=390, binary=None):
        binary = binary or shutil.which("chromium") or shutil.which("chromium-browser")
        if not binary:
            raise CdpError("no chromium on PATH; ./dev web installs it")
        self.profile = tempfile.mkdtemp(prefix="th-chromium-")
        self.process = subprocess.Popen(
            [binary] + chromium_args(self.profile, width, height) + ["about:blank"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            text=True,
        )
        self.port = self._devtools_port()

    def _devtools_port(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line:
                if self.process.poll() is not None:
                    raise CdpError("chromium exited with %s before its DevTools answered" % self.process.returncode)
                continue
            found = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if found:
                # Chromium keeps writing to stderr; a full pipe would stall it.
                subprocess.Popen(["cat"], stdin=self.process.stderr, stdout=subprocess.DEVNULL)
                return int(found.group(1))
        raise CdpError("chromium's DevTools did not answer within 30 s")

    def page(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port, timeout=10) as answer:
            targets = json.load(answer)
        for target in targets:
            if target.get("type") == "page":
                return Page(target["webSocketDebuggerUrl"])
        raise CdpError("chromium shows no page")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


class Page:
    """One page target: commands in order, events kept for whoever asks."""

    def __init__(self, socket_url):
        self.socket = websocket.create_connection(socket_url, timeout=60, suppress_origin=True)
        self.ids = itertools.count(1)
        self.events = []
        self.console = []

    def send(self, method, **params):
        message_id = next(self.ids)
        self.socket.send(json.dumps({"id": message_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == message_id:
                if "error" in message:
                    raise CdpError("%s: %s" % (method, message["error"].get("message")))
                return message.get("result", {})
            self._keep(message)

    def _keep(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        else:
            self.events.append(message)

    def evaluate(self, expression):
        """The value of a JavaScript expression (awaited when it is a promise)."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise CdpError("script failed: " + details.get("exception", {}).get("description", details.get("text", "")))
        return result["result"].get("value")

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path

    def touch(self, x, y, hold_seconds=0.0, step=None):
        """A finger put down at (x, y) CSS pixels, held, and lifted; `step` runs while it is held."""
        point = [{"x": x, "y": y, "id": 1, "radiusX": 8, "radiusY": 8, "force": 1}]
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        ends = time.monotonic() + hold_seconds
        while time.monotonic() < ends:
            self.send("Input.dispatchTouchEvent", type="touchMove", touchPoints=point)
            if step:
                step()
            time.sleep(0.1)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def drag(self, start, end, seconds=1.5, steps=15):
        """A finger put down at `start`, moved evenly to `end` over `seconds`, and lifted."""
        for i in range(steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            point = [{"x": x, "y": y, "id": 1, "radiusX": 8, "radiusY": 8, "force": 1}]
            self.send("Input.dispatchTouchEvent", type="touchStart" if i == 0 else "touchMove", touchPoints=point)
            # The finger rests where it lands, so the page sees it down before it moves.
            time.sleep(0.5 if i == 0 else seconds / steps)
        time.sleep(0.5)
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def close(self):
        self.socket.close()
