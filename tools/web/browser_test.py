#!/usr/bin/env python3
"""The game in a real headless Chromium, as a phone shows it: the page loads, the home screen shows,
the autopilot opens and finishes stage 1, a touch on the gas pedal moves the truck, and a reload
keeps the coins. Each check prints what it saw; a failed one names itself and keeps its screenshot.

usage: browser_test.py --site build/web/app [--out DIR] [--shots DIR]
"""

import argparse
import functools
import http.server
import json
import math
import os
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

# A landscape phone: 844x390 CSS pixels at three device pixels each, touch only.
WIDTH, HEIGHT, SCALE = 844, 390, 3
# The game's canvases are laid out for 1280x720 and scaled to fit the screen.
REFERENCE = (1280, 720)
FIRST_FRAME_GOAL = 10.0
STAGE_SECONDS = 420.0


class CheckFailed(Exception):
    pass


def png_pixels(path):
    """Width, height, channels and rows of an 8-bit, non-interlaced PNG (what Chromium writes)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace:
                raise ValueError("%s: only 8-bit non-interlaced PNGs are read" % path)
            channels = {2: 3, 6: 4, 0: 1, 4: 2}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def brightness_spread(path):
    """The standard deviation of the pixels' brightness over a coarse grid: near 0 for a blank shot."""
    width, height, channels, rows = png_pixels(path)
    values = []
    for y in range(0, height, max(1, height // 60)):
        row = rows[y]
        for x in range(0, width, max(1, width // 100)):
            r, g, b = row[x * channels : x * channels + 3] if channels >= 3 else [row[x * channels]] * 3
            values.append(0.299 * r + 0.587 * g + 0.114 * b)
    mean = sum(values) / len(values)
    return math.sqrt(sum((v - mean) ** 2 for v in values) / len(values))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *_):
        pass


def serve(site):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


class Run:
    def __init__(self, page, out):
        self.page, self.out, self.failures = page, out, []
        os.makedirs(out, exist_ok=True)

    def status(self):
        text = self.page.evaluate(
            "typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('th_status', 'string') : null"
        )
        return json.loads(text) if text else None

    def wait_for(self, what, test, seconds):
        """Polls the game's status until `test` holds; returns (status, seconds waited)."""
        start = time.monotonic()
        status = None
        while time.monotonic() - start < seconds:
            status = self.status()
            if status is not None and test(status):
                return status, time.monotonic() - start
            time.sleep(0.25)
        raise CheckFailed("%s: not within %.0f s; last status %s" % (what, seconds, json.dumps(status)))

    def shot(self, name, least_spread=8.0):
        path = self.page.screenshot(os.path.join(self.out, name + ".png"))
        spread = brightness_spread(path)
        if spread < least_spread:
            raise CheckFailed("%s looks blank: brightness spread %.1f (at least %.1f)" % (path, spread, least_spread))
        return path, spread

    def check(self, name, body):
        try:
            seen = body()
            print("ok   %s: %s" % (name, seen), flush=True)
            return True
        except (CheckFailed, cdp.CdpError) as error:
            path = os.path.join(self.out, "failed-" + name.replace(" ", "-") + ".png")
            try:
                self.page.screenshot(path)
            except cdp.CdpError:
                path = "(no screenshot)"
            print("FAIL %s: %s; screenshot %s" % (name, error, path), flush=True)
            for line in self.page.console[-15:]:
                print("     page: " + line, flush=True)
            self.failures.append(name)
            return False


def scaled(x_from_right, y_from_bottom):
    """A point of the game's canvas placed from the bottom right, in CSS pixels from the top left."""
    scale = min(WIDTH / REFERENCE[0], HEIGHT / REFERENCE[1])
    return WIDTH - x_from_right * scale, HEIGHT - y_from_bottom * scale


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the folder of the built page (index.html)")
    parser.add_argument("--out", default="build/web/browser-test", help="where the screenshots go")
    parser.add_argument("--shots", help="also keep the phone screenshots of the home, stage and result here")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print("browser test: no page at %s/index.html; build it with ./dev web" % args.site)
        return 2

    server, url = serve(args.site)
    print("browser test: serving %s at %s" % (args.site, url), flush=True)
    with cdp.Browser(WIDTH, HEIGHT) as browser:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send(
            "Emulation.setDeviceMetricsOverride",
            width=WIDTH,
            height=HEIGHT,
            deviceScaleFactor=SCALE,
            mobile=True,
            screenOrientation={"type": "landscapePrimary", "angle": 90},
        )
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        run = Run(page, args.out)
        figures = {}

        def loads():
            started = time.monotonic()
            page.send("Page.navigate", url=url + "?autopilot")
            status, _ = run.wait_for("the first frame", lambda s: s["frames"] >= 1, 60)
            figures["first frame s"] = time.monotonic() - started
            gl = page.evaluate(
                "(() => { const c = document.createElement('canvas').getContext('webgl2');"
                " return c ? c.getParameter(c.VERSION) : 'no WebGL 2'; })()"
            )
            seen = "first frame after %.1f s (goal %.0f s), %s" % (figures["first frame s"], FIRST_FRAME_GOAL, gl)
            if figures["first frame s"] > FIRST_FRAME_GOAL:
                raise CheckFailed(seen)
            return seen

        def home_shows():
            status, _ = run.wait_for("the home screen", lambda s: s["scene"] == "Menu", 30)
            path, spread = run.shot("home")
            return "scene %s, coins %s, %s (brightness spread %.0f)" % (status["scene"], status["coins"], path, spread)

        def stage_opens():
            status, waited = run.wait_for("stage 1", lambda s: s["stage"] >= 0 and s["truck"] is not None, 60)
            time.sleep(3)
            path, spread = run.shot("stage")
            return "stage %d after %.1f s more, truck at %s, %s (spread %.0f)" % (
                status["stage"], waited, status["truck"], path, spread)

        def autopilot_finishes():
            before = run.status()
            frames_before, started = before["frames"], time.monotonic()
            status, waited = run.wait_for("stage 1 passed", lambda s: s["stagePassed"], STAGE_SECONDS)
            figures["frame ms"] = 1000.0 * waited / max(1, status["frames"] - frames_before)
            figures["coins"] = status["coins"]
            path, spread = run.shot("passed")
            return "passed after %.0f s at %.1f ms a frame, coins %d, %s (spread %.0f)" % (
                time.monotonic() - started, figures["frame ms"], status["coins"], path, spread)

        def reload_keeps_coins():
            if "coins" not in figures:
                raise CheckFailed("no coin count to compare: the stage did not finish")
            # Page hide writes the saves out, as a phone closing the tab would.
            page.send("Page.navigate", url=url)
            status, _ = run.wait_for("the home screen after the reload", lambda s: s["scene"] == "Menu", 60)
            if status["coins"] != figures["coins"]:
                raise CheckFailed("coins %d after the reload, %d before" % (status["coins"], figures["coins"]))
            return "coins %d before and after" % status["coins"]

        def touch_moves_truck():
            scale = min(WIDTH / REFERENCE[0], HEIGHT / REFERENCE[1])
            # PLAY sits 148 reference pixels below the middle of the home screen.
            page.touch(WIDTH / 2, HEIGHT / 2 + 148 * scale)
            status, _ = run.wait_for("a stage after PLAY", lambda s: s["stage"] >= 0 and s["truck"] is not None, 60)
            time.sleep(3)
            start = run.status()["truck"]
            gas = scaled(100, 130)
            page.touch(gas[0], gas[1], hold_seconds=5)
            end = run.status()["truck"]
            moved = math.dist(start, end)
            if moved < 1.0:
                raise CheckFailed("the truck moved %.2f m under a 5 s touch at %.0f,%.0f" % (moved, *gas))
            run.shot("touch")
            return "the truck moved %.1f m under a 5 s touch on the pedal at %.0f,%.0f" % (moved, *gas)

        for name, body in [
            ("the page loads", loads),
            ("the home screen shows", home_shows),
            ("a stage opens", stage_opens),
            ("the autopilot finishes stage 1", autopilot_finishes),
            ("a reload keeps the coins", reload_keeps_coins),
            ("a touch on the gas pedal moves the truck", touch_moves_truck),
        ]:
            if not run.check(name, body) and name == "the page loads":
                break
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            for name in ("home", "stage", "passed"):
                source = os.path.join(args.out, name + ".png")
                if os.path.exists(source):
                    with open(source, "rb") as src, open(os.path.join(args.shots, "phone-" + name + ".png"), "wb") as dst:
                        dst.write(src.read())
        print("browser test figures: " + ", ".join("%s %.1f" % kv for kv in figures.items()), flush=True)
        page.close()
    server.shutdown()
    if run.failures:
        print("browser test: %d check(s) failed: %s" % (len(run.failures), "; ".join(run.failures)))
        return 1
    print("browser test: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
