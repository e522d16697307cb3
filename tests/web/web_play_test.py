#!/usr/bin/env python3
"""The browser build, played by touch in headless Chromium.

It serves the built page on a loopback port with a settings file that points the analytics at a
loopback HTTPS collector of its own, opens the page in Chromium as a 540x960 phone with a touch
screen, and plays the tutorial through the browser's own input (DevTools touch events), following the
tutorial's hand as a player would. Then it checks the back gesture (settings screen closed by the
browser's back), that the sound is running, that analytics arrive through the browser's fetch at
least once (the collector first refuses the page's origin, and the same events come again once it
allows it), reloads the page and checks that the saved game came back, and opens the page again with
the browser's clock a day later and checks the welcome-back screen. Screenshots and figures (time to
the first frame, frames per second in play) go to --out.

Exit code 77 (skipped) when Chromium, ChromeDriver or Selenium is missing.
"""
import argparse
import http.server
import json
import os
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve_site  # noqa: E402

SKIP = 77
MAIN_TUTORIAL_FINISHED = 12
# The buttons that take a screen out of the way, in the order a player would press them.
ANSWERS = ["ClaimButton", "CollectButton", "FreeUpgradeButton", "ContinueButton", "ContinueGameButton", "OkButton",
           "CloseButton"]


def skip(why):
    print("web_play_test: SKIPPED: " + why)
    sys.exit(SKIP)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    skip("python3-selenium is not installed (scripts/install-deps.sh installs it)")


def find(names, setting):
    if os.environ.get(setting):
        return os.environ[setting]
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    return None


# ---------------------------------------------------------------- the collector


class Collector:
    """An HTTPS collector on loopback that records every upload. While `allow` is false it answers
    without the CORS header, so the page's browser hides the answer from the page."""

    def __init__(self, folder):
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.allow = False
        self.requests = []
        self.lock = threading.Lock()
        collector = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, format, *args):
                pass

            def cors(self):
                origin = self.headers.get("Origin", "")
                if collector.allow and origin:
                    self.send_header("Access-Control-Allow-Origin", origin)
                    self.send_header("Vary", "Origin")

            def do_OPTIONS(self):
                self.send_response(204)
                self.cors()
                self.send_header("Access-Control-Allow-Methods", "POST")
                self.send_header("Access-Control-Allow-Headers", "Content-Type")
                self.send_header("Content-Length", "0")
                self.end_headers()

            def do_POST(self):
                import urllib.parse
                body = self.rfile.read(int(self.headers.get("Content-Length", "0") or 0))
                fields = urllib.parse.parse_qs(body.decode("ascii", "replace"), keep_blank_values=True)
                with collector.lock:
                    collector.requests.append({"path": self.path, "origin": self.headers.get("Origin", ""),
                                               "contentType": self.headers.get("Content-Type", ""),
                                               "allowed": collector.allow,
                                               "datas": fields.get("datas", [""])[0]})
                self.send_response(200)
                self.cors()
                self.send_header("Content-Length", "0")
                self.end_headers()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True).start()

    def snapshot(self):
        with self.lock:
            return list(self.requests)


def events_of(request):
    """The (type, time) of each event in an upload's "datas" (JSON lines or a JSON array)."""
    text = request["datas"] or ""
    found = []
    try:
        parsed = json.loads(text)
        items = parsed if isinstance(parsed, list) else [parsed]
    except ValueError:
        items = []
        for line in text.splitlines():
            try:
                items.append(json.loads(line))
            except ValueError:
                pass
    for item in items:
        if isinstance(item, dict) and "type" in item:
            found.append((item.get("type"), item.get("time")))
    return found


# ---------------------------------------------------------------- the page


class Page:
    def __init__(self, driver, url):
        self.d = driver
        self.url = url

    def cdp(self, command, params=None):
        return self.d.execute_cdp_cmd(command, params or {})

    def js(self, expression):
        return self.d.execute_script("return " + expression)

    def phone(self, width, height, ratio):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def open(self, timeout=60):
        self.d.get(self.url)
        return self.wait_first_frame(timeout)

    def wait_first_frame(self, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            ms = self.js("window.Module && Module.firstFrameMs")
            if ms:
                return float(ms)
            time.sleep(0.1)
        raise AssertionError("the page drew no frame within %d s: %s" % (timeout, self.js("document.body.innerText")))

    def step(self):
        return json.loads(self.js("UTF8ToString(Module._brackenly_tutorial_step())"))

    def locate(self, name):
        return json.loads(self.js("UTF8ToString(Module.ccall('brackenly_locate', 'number', ['string'], [%s]))"
                                  % json.dumps(name)))

    def offset(self):
        return self.js("(function(){var r=Module.canvas.getBoundingClientRect();return [r.left,r.top];})()")

    def touch(self, kind, point=None):
        points = []
        if point is not None:
            ox, oy = self.offset()
            points = [{"x": ox + point[0], "y": oy + point[1], "id": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, at):
        self.touch("touchStart", at)
        time.sleep(0.05)
        self.touch("touchEnd")

    def drag(self, at, to, steps=14):
        self.touch("touchStart", at)
        time.sleep(0.05)
        for i in range(1, steps + 1):
            f = i / steps
            self.touch("touchMove", [at[0] + (to[0] - at[0]) * f, at[1] + (to[1] - at[1]) * f])
            time.sleep(1 / 30)
        time.sleep(0.05)
        self.touch("touchEnd")

    def drag_on(self, at, to, steps=10, lift=True):
        """Moves a finger that is already down from `at` to `to` (and lifts it there)."""
        for i in range(1, steps + 1):
            f = i / steps
            self.touch("touchMove", [at[0] + (to[0] - at[0]) * f, at[1] + (to[1] - at[1]) * f])
            time.sleep(1 / 30)
        time.sleep(0.1)
        if lift:
            self.touch("touchEnd")

    def frames(self):
        return float(self.js("Module._brackenly_frames_shown()"))

    def saved_game(self):
        text = self.js("(function(){try{return FS.readFile('/data/persistentData.json',{encoding:'utf8'});}"
                       "catch(e){return null;}})()")
        return json.loads(text) if text else None

    def wait_storage_idle(self, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if not self.js("Module.brackenly.syncing") and self.js("Module.brackenly.syncs") > 0:
                return
            time.sleep(0.1)
        raise AssertionError("the data folder was never copied to the browser's storage")

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.d.save_screenshot(path)


def answer_screen(page):
    """Presses the first button of ANSWERS that the open screen shows; 1 when one was pressed."""
    for name in ANSWERS:
        at = page.locate(name)
        if at:
            page.tap(at)
            return 1
    return 0


def play_tutorial(page, timeout):
    """Follows the tutorial's hand by touch until the main tutorial is over."""
    deadline = time.time() + timeout
    last_state, last_change = -1, time.time()
    gestures = 0
    while time.time() < deadline:
        s = page.step()
        if s["state"] >= MAIN_TUTORIAL_FINISHED:
            return gestures
        if s["state"] != last_state:
            print("  tutorial state %d (%s)" % (s["state"], s["step"]), flush=True)
            last_state, last_change = s["state"], time.time()
        if time.time() - last_change > 60:
            raise AssertionError("the tutorial stopped at state %d: %s" % (s["state"], s))
        if s["step"] == "none" and s["screen"]:
            # Another screen over the tutorial (a new ballista level, say): answered as a player would.
            gestures += answer_screen(page)
        elif s["step"] in ("ok", "tap"):
            page.tap(s["at"])
            gestures += 1
        elif s["step"] == "drag":
            page.drag(s["at"], s["to"])
            gestures += 1
        time.sleep(0.6)
    raise AssertionError("the tutorial was not finished within %d s (state %d)" % (timeout, last_state))


def wait_for(what, condition, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError("gave up waiting for " + what)


SHIFT_CLOCK = """
(function () {
  var shift = %d, RealDate = Date;
  function ShiftedDate() {
    if (!(this instanceof ShiftedDate)) return new RealDate(RealDate.now() + shift).toString();
    if (arguments.length === 0) return new RealDate(RealDate.now() + shift);
    return new (Function.prototype.bind.apply(RealDate, [null].concat([].slice.call(arguments))))();
  }
  ShiftedDate.prototype = RealDate.prototype;
  ShiftedDate.now = function () { return RealDate.now() + shift; };
  ShiftedDate.UTC = RealDate.UTC;
  ShiftedDate.parse = RealDate.parse;
  Date = ShiftedDate;
})();
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, help="the built page's folder (build/web/site)")
    parser.add_argument("--out", required=True, help="screenshots and figures go here")
    parser.add_argument("--tutorial-timeout", type=float, default=300)
    args = parser.parse_args()

    chromium = find(["chromium", "chromium-browser", "google-chrome"], "BRACKENLY_CHROMIUM")
    driver_path = find(["chromedriver"], "BRACKENLY_CHROMEDRIVER")
    if not chromium or not driver_path:
        skip("Chromium or ChromeDriver not found (Debian's chromium and chromium-driver; "
             "BRACKENLY_CHROMIUM / BRACKENLY_CHROMEDRIVER name others)")
    if not os.path.isfile(os.path.join(args.site, "brackenly.wasm")):
        print("web_play_test: no built page in " + args.site)
        return 1

    work = tempfile.mkdtemp(prefix="brackenly-web-")
    os.makedirs(args.out, exist_ok=True)
    for stale in ("failure.png", "figures.json"):
        if os.path.exists(os.path.join(args.out, stale)):
            os.remove(os.path.join(args.out, stale))
    driver = None
    try:
        collector = Collector(work)
        site = os.path.join(work, "site")
        shutil.copytree(args.site, site)
        with open(os.path.join(site, "brackenly-settings.json"), "w") as f:
            json.dump({"analytics": {"collectorHost": "127.0.0.1:%d" % collector.port}}, f)
        server = serve_site.serve(site)
        threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.1}, daemon=True).start()
        url = "http://127.0.0.1:%d/index.html" % server.server_address[1]

        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                     "--disable-background-networking", "--disable-component-update", "--no-first-run",
                     "--disable-sync", "--disable-quic", "--window-size=540,960",
                     # the test collector's certificate is its own
                     "--ignore-certificate-errors",
                     "--user-data-dir=" + os.path.join(work, "profile")]:
            options.add_argument(flag)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to start as root otherwise
        driver = webdriver.Chrome(service=Service(driver_path), options=options)
        driver.set_script_timeout(30)
        page = Page(driver, url)
        page.phone(540, 960, 1)

        first = page.open()
        print("first frame %.0f ms after the page started" % first, flush=True)
        figures = {"firstFrameMs": round(first)}

        gestures = play_tutorial(page, args.tutorial_timeout)
        print("tutorial played by touch: %d gestures" % gestures, flush=True)
        # The drags moved ballistas, not the page.
        view = page.js("[window.scrollX, window.scrollY, window.visualViewport ? window.visualViewport.scale : 1]")
        assert view == [0, 0, 1], "the page scrolled or zoomed under the touches: %s" % view

        # Sound: allowed since the first touch, and fed by the game.
        state = page.js("Module.brackenlyAudio.context && Module.brackenlyAudio.context.state")
        assert state == "running", "sound not running after the first touch: %s" % state
        wait_for("sound buffers", lambda: page.js("Module.brackenlyAudio.buffers || 0") > 10, 10)

        # The back gesture closes the open screen.
        settings = wait_for("the settings button", lambda: page.locate("SettingsButton"), 20)
        page.tap(settings)
        wait_for("the settings screen", lambda: page.step()["screen"] == "SettingsScreen" and page.step()["closable"], 10)
        driver.back()
        wait_for("the settings screen to close on the back gesture", lambda: page.step()["screen"] != "SettingsScreen", 10)
        assert page.js("location.href") == url, "the back gesture left the page"

        # Frames per second in play at 540x960 (the enemy walks, the ballistas fire).
        time.sleep(2)
        f0, t0 = page.frames(), time.time()
        time.sleep(6)
        figures["fps540x960"] = round((page.frames() - f0) / (time.time() - t0), 1)
        print("%.1f frames per second in play at 540x960" % figures["fps540x960"], flush=True)
        page.screenshot(os.path.join(args.out, "play-540x960.png"))

        # Analytics: refused while the collector keeps the page's origin out, then the same events again.
        refused = wait_for("an upload", lambda: [r for r in collector.snapshot() if not r["allowed"]], 90)
        assert refused[0]["path"] == "/eventv5", refused[0]
        assert refused[0]["origin"] == url.rsplit("/", 1)[0], refused[0]
        assert refused[0]["contentType"].startswith("application/x-www-form-urlencoded"), refused[0]
        first_events = set(events_of(refused[0]))
        assert first_events, "an upload without events: %r" % refused[0]["datas"][:200]
        collector.allow = True
        wait_for("the refused events to arrive again", lambda: any(
            first_events & set(events_of(r)) for r in collector.snapshot() if r["allowed"]), 90)
        print("analytics: %d uploads, the refused batch came again" % len(collector.snapshot()), flush=True)

        # Another tab in front: the game's page is hidden, pauses and saves, and the save is copied to
        # the browser's storage at once.
        page.wait_storage_idle()
        syncs = page.js("Module.brackenly.syncs")
        game_tab = driver.current_window_handle
        driver.switch_to.new_window("tab")
        time.sleep(1.5)
        driver.close()
        driver.switch_to.window(game_tab)
        assert page.js("Module.brackenly.syncs") > syncs, "hiding the page copied no save to the storage"

        # The saved game survives a reload.
        page.wait_storage_idle()
        saved = page.saved_game()
        assert saved, "no saved game in the data folder"
        saved_state = saved["persistentPlayerData"]["tutorialState"]
        assert saved_state >= MAIN_TUTORIAL_FINISHED, "the save holds tutorial state %s" % saved_state
        gold = saved["playerData"]["playerGold"]
        driver.refresh()
        page.wait_first_frame()
        after = wait_for("the game after the reload", lambda: page.step(), 10)
        assert after["state"] == saved_state, "after the reload the tutorial is at %s, saved %s" % (after["state"], saved_state)
        reloaded = page.saved_game()
        assert reloaded and reloaded["playerData"]["playerGold"] >= gold * 0.5, "the gold went missing"
        print("reload: tutorial state %d and the save came back" % after["state"], flush=True)

        # A phone's screen: 360x780 CSS pixels at three device pixels each.
        page.phone(360, 780, 3)
        time.sleep(3)
        page.screenshot(os.path.join(args.out, "play-1080x2340.png"))

        # A day away by the browser's clock: the welcome-back screen.
        page.wait_storage_idle()
        driver.get("about:blank")
        page.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": SHIFT_CLOCK % (26 * 3600 * 1000)})
        page.open()
        # The day's other screens (the daily gift, say) may come first: each is answered.
        def welcome_back():
            s = page.step()
            if s["screen"] == "WelcomeScreen":
                return True
            if s["screen"] and s["closable"]:
                answer_screen(page)
                time.sleep(1)
            return False
        wait_for("the welcome-back screen", welcome_back, 60)
        time.sleep(1.5)
        page.screenshot(os.path.join(args.out, "welcome-back-1080x2340.png"))
        print("welcome-back screen after a day away", flush=True)

        # The welcome-back screen collected, a ballista dragged onto the trash (it shows while a
        # ballista is dragged) is gone.
        page.tap(wait_for("the collect button", lambda: page.locate("CollectButton"), 10))
        def no_screen():
            s = page.step()
            if s["screen"] and s["closable"]:
                answer_screen(page)
                time.sleep(1)
            return not s["screen"]
        wait_for("the screens to close", no_screen, 30)
        # The game goes on meanwhile: the enemy may reach the wall and the castle's first-damage lesson
        # open over the field between that check and the touch. Whatever opens is answered as a player
        # would, and the drag is tried again.
        def field_clear():
            s = page.step()
            if s["step"] in ("ok", "tap"):
                page.tap(s["at"])
                time.sleep(1)
                return False
            if s["screen"]:
                if s["closable"]:
                    answer_screen(page)
                    time.sleep(1)
                return False
            return s["step"] == "none"
        for attempt in range(1, 7):
            try:
                wait_for("nothing over the field", field_clear, 20)
            except AssertionError:
                print("  something stays over the field (%s); the drag is tried anyway" % page.step(), flush=True)
            ballistas = page.step()["ballistas"]
            weapon = wait_for("a ballista", lambda: page.locate("WeaponInSlot"), 10)
            page.touch("touchStart", weapon)
            lifted = [weapon[0], weapon[1] - 100]
            page.drag_on(weapon, lifted, lift=False)
            try:
                trash = wait_for("the trash button", lambda: page.locate("TrashButton"), 5)
            except AssertionError:
                page.touch("touchEnd")
                print("  attempt %d: the ballista did not lift (%s)" % (attempt, page.step()), flush=True)
                time.sleep(1)
                continue
            page.drag_on(lifted, trash)
            wait_for("the ballista on the trash to go", lambda: page.step()["ballistas"] == ballistas - 1, 10)
            break
        else:
            raise AssertionError("a ballista touched and moved never lifted in 6 attempts")

        print("a ballista dropped on the trash is gone", flush=True)

        with open(os.path.join(args.out, "figures.json"), "w") as f:
            json.dump(figures, f, indent=2)
        print("web_play_test: passed")
        return 0
    except Exception:
        traceback.print_exc()
        if driver:
            try:
                driver.save_screenshot(os.path.join(args.out, "failure.png"))
                for entry in driver.get_log("browser")[-30:]:
                    print("  console:", entry.get("message", "")[:400])
            except Exception:
                pass
        print("web_play_test: FAILED")
        return 1
    finally:
        if driver:
            driver.quit()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
