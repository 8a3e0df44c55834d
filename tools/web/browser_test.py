#!/usr/bin/env python3
"""The game in a real headless Chromium, as a phone shows it: first the page's host and store on
their own, then the game: the page loads, the home screen shows, a touch on PLAY opens a stage, a
touch on the gas pedal moves the truck, the autopilot finishes stage 1 and a reload keeps the
coins. Each check prints what it saw; a failed one names itself and keeps its screenshot.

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

sys.dont_write_bytecode = True  # nothing of the test is left in the checkout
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


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A reload drops the page's downloads halfway; that is the browser's right, not a fault.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def serve(site):
    server = Server(("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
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


def host_checks(run, page, url):
    """The page's host and store on their own (th_web_host_check): every publisher flow of the desktop host."""

    def call(method, arg=""):
        return page.evaluate("Module.ccall('th_check_call', 'number', ['string', 'string'], %s)" % json.dumps([method, arg]))

    def report():
        return json.loads(page.evaluate("Module.ccall('th_check_report', 'string')"))

    def answer_after(count, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            answers = report()["answers"]
            if len(answers) > count:
                return answers[count]
            time.sleep(0.1)
        raise CheckFailed("no answer within %.1f s; answers so far %s" % (seconds, report()["answers"]))

    def showing():
        return page.evaluate("Module.thHost.showing()")

    def press(selector):
        box = page.evaluate(
            "(() => { const r = document.querySelector(%s).getBoundingClientRect();"
            " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % json.dumps(selector))
        page.touch(box[0], box[1])
        time.sleep(0.3)

    def loads():
        page.send("Page.navigate", url=url + "host-check.html")
        deadline = time.monotonic() + 30
        while not page.evaluate("typeof Module !== 'undefined' && !!Module.calledRun"):
            if time.monotonic() > deadline:
                raise CheckFailed("th_web_host_check did not start within 30 s")
            time.sleep(0.2)
        return "started, store ready: %s" % page.evaluate("Module.thStoreReady")

    def channel():
        count = len(report()["answers"])
        call("onChannelInfo")
        got = answer_after(count, 2)
        if got[0] != "callChannel" or json.loads(got[1]).get("channelName") != "check":
            raise CheckFailed("answered %s" % got)
        return "%s %s" % tuple(got)

    def video_watched():
        count = len(report()["answers"])
        call("TestADShowVideo", "Coins")
        layer = showing()
        if layer != "video":
            raise CheckFailed("the video layer does not show (showing %r)" % layer)
        got = answer_after(count, 3)
        if got != ["callMsg", "1"] or showing():
            raise CheckFailed("answered %s, still showing %r" % (got, showing()))
        return "countdown shown, then %s %s" % tuple(got)

    def video_closed():
        count = len(report()["answers"])
        call("ADShowVideo", "Random props")
        press("#th-host .th-close")
        got = answer_after(count, 2)
        if got != ["callFail", "closed"] or showing():
            raise CheckFailed("answered %s, still showing %r" % (got, showing()))
        return "a touch on X answered %s %s" % tuple(got)

    def toast():
        call("ADShowAlert", "Not enough coins")
        text = page.evaluate("[...document.querySelectorAll('#th-host .th-toast')].map(t => t.textContent)")
        if text != ["Not enough coins"]:
            raise CheckFailed("toasts shown: %s" % text)
        time.sleep(1.3)
        left = page.evaluate("document.querySelectorAll('#th-host .th-toast').length")
        if left:
            raise CheckFailed("the toast still shows after its second")
        return "toast %r shown and gone after its second" % text[0]

    def policy():
        count = len(report()["answers"])
        call("YinSiZhengCe")
        text = page.evaluate("(document.querySelector('#th-host .th-cover pre') || {}).textContent")
        if showing() != "policy" or "nothing is collected" not in (text or ""):
            raise CheckFailed("showing %r with %r" % (showing(), text))
        press("#th-host .th-close")
        if showing():
            raise CheckFailed("the policy stays after a touch on X")
        call("YinSiZhengCeVal")
        got = answer_after(count, 2)
        if got[0] != "callYSVal" or "nothing is collected" not in got[1]:
            raise CheckFailed("answered %s" % got)
        return "shown and closed by touch; %s answered" % got[0]

    def operations_and_pushes():
        count = len(report()["answers"])
        call("onReqOperate", "3")
        call("showIconNavtive", "0_100")
        call("onReady")
        got = [answer_after(count + i, 3) for i in range(3)]
        wanted = [["callAcceptOperate", "Lucky bag rain"], ["callIconNaviteData", '{"id":"icon"}'],
                  ["callNaviteData", '{"id":"pushed"}']]
        if got != wanted:
            raise CheckFailed("answered %s" % got)
        return ", ".join(a[0] for a in got)

    def missing_and_silent():
        count = len(report()["answers"])
        lacked, silent = call("NoSuchMethod"), call("ShowADOnPlay")
        time.sleep(0.3)
        if lacked != 0 or silent != 1 or len(report()["answers"]) != count:
            raise CheckFailed("NoSuchMethod %s, ShowADOnPlay %s" % (lacked, silent))
        return "NoSuchMethod is missing, ShowADOnPlay is taken without an answer"

    def bad_replies():
        errors = len(report()["errors"])
        bad = [["Nobody", "callMsg", "1"], ["ClientIdeMessage", "rm -rf /", "x"], ["ClientIdeMessage", "", "x"]]
        taken = [page.evaluate("Module.ccall('th_host_reply', 'number', ['string', 'string', 'string'], %s)"
                               % json.dumps(b)) for b in bad]
        logged = report()["errors"][errors:]
        if any(taken) or len(logged) != len(bad):
            raise CheckFailed("taken %s, logged %s" % (taken, logged))
        return "refused and logged: " + " | ".join(logged)

    def store_survives_reload():
        value = int(time.time()) % 100000
        if page.evaluate("Module.ccall('th_check_keep', 'number', ['number'], [%d])" % value) != 1:
            raise CheckFailed("the save failed: %s" % report()["errors"])
        time.sleep(0.5)
        page.send("Page.reload")
        loads()
        kept = report()["pref"]
        if kept != value:
            raise CheckFailed("kept %s after the reload, saved %s" % (kept, value))
        return "saved %d, read %d after the reload" % (value, kept)

    def quit_screen():
        call("VantaExit")
        if showing() != "quit" or not page.evaluate("Module.thHost.quitRequested()"):
            raise CheckFailed("showing %r after VantaExit" % showing())
        return "the end screen shows"

    for name, body in [
        ("host: the check page loads", loads),
        ("host: channel", channel),
        ("host: rewarded video watched", video_watched),
        ("host: rewarded video closed", video_closed),
        ("host: alert toast", toast),
        ("host: privacy policy", policy),
        ("host: operations, icon ad and pushes", operations_and_pushes),
        ("host: missing and silent methods", missing_and_silent),
        ("host: bad replies", bad_replies),
        ("host: the store survives a reload", store_survives_reload),
        ("host: leaving", quit_screen),
    ]:
        if not run.check(name, body) and name.endswith("loads"):
            return


def canvas_point(x, y, anchor):
    """A point of the game's 1280x720 layout, placed from `anchor` ("bottom right" or "middle"), in CSS pixels."""
    scale = min(WIDTH / REFERENCE[0], HEIGHT / REFERENCE[1])
    if anchor == "bottom right":
        return WIDTH - x * scale, HEIGHT - y * scale
    if anchor == "right":
        return WIDTH - x * scale, HEIGHT / 2 + y * scale
    return WIDTH / 2 + x * scale, HEIGHT / 2 + y * scale


# PLAY on the home screen and the pause panel's continue, the one button of the panel that opens
# on a stage after the health reminder, sit 148 reference pixels below the middle.
PLAY = canvas_point(0, 148, "middle")
PANEL_BUTTON = PLAY
# The health reminder's confirm sits higher, 95 below the middle, so its dialog clears the stage menu.
REMINDER_BUTTON = canvas_point(0, 95, "middle")
GAS_PEDAL = canvas_point(100, 130, "bottom right")
# The native-ad card's X over a stage, on the ad's own canvas (1024x576 matched by height): the card's
# centre 186 units from the left edge and 40 below the middle, its X at (150, 55) from that centre.
NATIVE_AD_CLOSE = ((186 + 150) * HEIGHT / 576, HEIGHT / 2 + (40 - 55) * HEIGHT / 576)
# The Close of the cross-promotion card that covers the home screen at every second menu start.
PROMOTION_CLOSE = canvas_point(130, 195, "middle")
# The coin balance's "+" on the home screen, and its panel's "Get 500", which plays a rewarded video.
COINS_PLUS = canvas_point(-380, -312, "middle")
GET_COINS = canvas_point(118, 109, "middle")
# The gear lever's knob at P, the top of its slot, and D at the bottom.
LEVER_PARK = canvas_point(90, -125, "right")
LEVER_DRIVE = canvas_point(90, 194, "right")
# A press held long enough for a frame to see it down even at a few frames a second.
PRESS_SECONDS = 0.6


def emulate_phone(page, scale):
    page.send(
        "Emulation.setDeviceMetricsOverride",
        width=WIDTH,
        height=HEIGHT,
        deviceScaleFactor=scale,
        mobile=True,
        screenOrientation={"type": "landscapePrimary", "angle": 90},
    )
    page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


def game_checks(run, page, url, figures, shots):
    def press(point):
        page.touch(point[0], point[1], hold_seconds=PRESS_SECONDS)

    def loads():
        started = time.monotonic()
        page.send("Page.navigate", url=url)
        run.wait_for("the first frame", lambda s: s["frames"] >= 1, 60)
        figures["first frame s"] = time.monotonic() - started
        gl = page.evaluate(
            "(() => { const c = document.createElement('canvas').getContext('webgl2');"
            " return c ? c.getParameter(c.VERSION) : 'no WebGL 2'; })()"
        )
        seen = "first frame %.1f s after the address was opened (goal %.0f s), %s" % (
            figures["first frame s"], FIRST_FRAME_GOAL, gl)
        if figures["first frame s"] > FIRST_FRAME_GOAL:
            raise CheckFailed(seen)
        return seen

    def home_shows():
        status, _ = run.wait_for("the home screen", lambda s: s["scene"] == "Menu", 30)
        time.sleep(2)
        path, spread = run.shot("home")
        shots.append(path)
        return "scene %s, coins %s, %s (brightness spread %.0f)" % (status["scene"], status["coins"], path, spread)

    def stage_opens():
        press(PLAY)
        status, waited = run.wait_for("a stage after a touch on PLAY",
                                      lambda s: s["stage"] >= 0 and s["truck"] is not None, 60)
        time.sleep(4)
        path, spread = run.shot("stage")
        shots.append(path)
        return "stage %d open %.1f s after the touch on PLAY at %.0f,%.0f, %s (spread %.0f)" % (
            status["stage"], waited, PLAY[0], PLAY[1], path, spread)

    def touch_moves_truck():
        # Played at one device pixel a CSS pixel, where SwiftShader keeps up with a finger.
        emulate_phone(page, 1)
        # The health reminder, then the pause panel it hands over to, each wait for a touch; a
        # spare touch there lands on the road ahead, which takes none.
        for _ in range(4):
            time.sleep(2.5)
            press(REMINDER_BUTTON)
            press(PANEL_BUTTON)
        # The host pushes a native ad 20 s after the game is ready; its card sits beside the
        # controls, and the player closes it by its X.
        try:
            run.wait_for("the host's native ad", lambda s: s.get("nativeAd"), 20)
        except CheckFailed:
            print("     no native ad came; the controls are free")
        else:
            press(NATIVE_AD_CLOSE)
            run.wait_for("the native ad closed by its X", lambda s: not s.get("nativeAd"), 10)
        time.sleep(1)
        page.drag(LEVER_PARK, LEVER_DRIVE, seconds=3, steps=30)
        start = run.status()["truck"]
        page.touch(GAS_PEDAL[0], GAS_PEDAL[1], hold_seconds=6)
        moved = math.dist(start, run.status()["truck"])
        if moved < 1.0:
            raise CheckFailed("the truck moved %.2f m under a 6 s touch at %.0f,%.0f after the lever went to D" % (
                moved, *GAS_PEDAL))
        emulate_phone(page, SCALE)
        page.touch(GAS_PEDAL[0], GAS_PEDAL[1], hold_seconds=3)
        path, spread = run.shot("drive")
        shots.append(path)
        return "lever dragged to D, the truck moved %.1f m under a 6 s touch on the pedal at %.0f,%.0f, %s (spread %.0f)" % (
            moved, GAS_PEDAL[0], GAS_PEDAL[1], path, spread)

    def autopilot_finishes():
        # Drawn at one device pixel a CSS pixel: SwiftShader at three would take many minutes.
        emulate_phone(page, 1)
        page.send("Page.navigate", url=url + "?autopilot")
        status, _ = run.wait_for("the autopilot's stage", lambda s: s["stage"] >= 0 and s["truck"] is not None, 60)
        started, frames, last, still_since = time.monotonic(), status["frames"], status["truck"], time.monotonic()
        while not status["stagePassed"]:
            if time.monotonic() - started > STAGE_SECONDS:
                raise CheckFailed("stage 1 not passed within %.0f s; last status %s" % (STAGE_SECONDS, json.dumps(status)))
            time.sleep(0.5)
            status = run.status()
            if status["truck"] and math.dist(status["truck"], last) > 0.05:
                last, still_since = status["truck"], time.monotonic()
            elif time.monotonic() - still_since > 4:
                # What stops the truck is a panel waiting for the player's touch, as above.
                press(PANEL_BUTTON)
                still_since = time.monotonic()
        waited = time.monotonic() - started
        figures["frame ms"] = 1000.0 * waited / max(1, status["frames"] - frames)
        path, spread = run.shot("passed")
        return "passed after %.0f s at %.1f ms a frame (844x390 pixels), %s (spread %.0f)" % (
            waited, figures["frame ms"], path, spread)

    def video_pays_coins():
        page.send("Page.navigate", url=url)
        status, _ = run.wait_for("the home screen", lambda s: s["scene"] == "Menu", 60)
        time.sleep(2)
        if run.status().get("promotion"):
            press(PROMOTION_CLOSE)
            run.wait_for("the cross-promotion card closed", lambda s: not s.get("promotion"), 10)
        before = status["coins"]
        press(COINS_PLUS)
        time.sleep(2)
        press(GET_COINS)
        time.sleep(1)
        layer = page.evaluate("Module.thHost.showing()")
        if layer != "video":
            raise CheckFailed("no rewarded video after touches on + and Get 500 (the page's host shows %r)" % layer)
        status, waited = run.wait_for("the video's coins", lambda s: s["coins"] > before, 15)
        figures["coins"] = status["coins"]
        return "the page's video played, then coins %d -> %d after %.1f s" % (before, status["coins"], waited)

    def reload_keeps_coins():
        if "coins" not in figures:
            raise CheckFailed("no coin count to compare: the video paid none")
        # Leaving the page hides it, which writes the saves out as a phone closing the tab would.
        page.send("Page.navigate", url=url)
        status, _ = run.wait_for("the home screen after the reload", lambda s: s["scene"] == "Menu", 60)
        if status["coins"] != figures["coins"]:
            raise CheckFailed("coins %d after the reload, %d before" % (status["coins"], figures["coins"]))
        return "coins %d before and after" % status["coins"]

    for name, body in [
        ("the page loads", loads),
        ("the home screen shows", home_shows),
        ("a stage opens", stage_opens),
        ("a touch on the gas pedal moves the truck", touch_moves_truck),
        ("the autopilot finishes stage 1", autopilot_finishes),
        ("a rewarded video pays coins", video_pays_coins),
        ("a reload keeps the coins", reload_keeps_coins),
    ]:
        if not run.check(name, body) and name == "the page loads":
            return


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the folder of the built page (index.html)")
    parser.add_argument("--out", default="build/web/browser-test", help="where the screenshots go")
    parser.add_argument("--shots", help="also keep the phone screenshots of the home, stage and drive here")
    args = parser.parse_args()
    has_game = os.path.isfile(os.path.join(args.site, "index.html"))
    if not has_game and not os.path.isfile(os.path.join(args.site, "host-check.html")):
        print("browser test: no page in %s; build it with ./dev web" % args.site)
        return 2

    server, url = serve(args.site)
    print("browser test: serving %s at %s" % (args.site, url), flush=True)
    figures, shots = {}, []
    with cdp.Browser(WIDTH, HEIGHT) as browser:
        page = browser.page()
        page.send("Runtime.enable")
        page.send("Page.enable")
        emulate_phone(page, SCALE)
        run = Run(page, args.out)
        host_checks(run, page, url)
        if has_game:
            game_checks(run, page, url, figures, shots)
        else:
            run.failures.append("the game's page (no index.html in %s)" % args.site)
        page.close()
    server.shutdown()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
        for path in shots:
            with open(path, "rb") as src, open(os.path.join(args.shots, "phone-" + os.path.basename(path)), "wb") as dst:
                dst.write(src.read())
    print("browser test figures: " + ", ".join("%s %.1f" % kv for kv in figures.items()), flush=True)
    if run.failures:
        print("browser test: %d check(s) failed: %s" % (len(run.failures), "; ".join(run.failures)))
        return 1
    print("browser test: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
