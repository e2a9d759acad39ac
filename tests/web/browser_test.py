#!/usr/bin/python3
"""The game in a real browser: Debian's chromium, headless, as a phone, played with touches.

    tests/web/browser_test.py SITE [--shots DIR] [--language en|ko] [--bench N] [--offline]
                              [--kills N [--seed S]] [--slow]

Serves SITE (what scripts/web builds) on 127.0.0.1 and, in a fresh browser profile: opens the
title, starts a new game, digs a cell, hatches an ant, leaves for the title, reloads the page
and continues: the colony must come back as it was saved. Every tap is a touch event at the
button's or the cell's place on the screen, found from the game's own touch dump. Prints the
bytes of the first load and the time from the page load to the title. On a phone 360 points
wide every text of every screen, in the four languages, must be drawn at 12 points at least;
--shots keeps those screens too (readable-LANGUAGE-SCREEN.png). With --offline, also
starts the game again with the network cut off (the offline copy); with --bench N, measures the
nest's frame with N ants. --shots keeps title.png and nest.png.
"""
import argparse
import gzip
import hashlib
import json
import os
import pathlib
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))
sys.path.insert(0, str(HERE))

import devtools  # noqa: E402
from game_window import CANVAS_H, CANVAS_W, GameWindow  # noqa: E402

QUEEN, WORKER = 0, 3
FILLED, DIGED, DIG_MARKED = "1", "0", "2"
BYTE_GOAL = 12 * 1000 * 1000
STATE = """(function () {
  if (typeof Module === 'undefined' || !Module.calledRun || !Module._formicary_command) return null;
  if (Module.ccall('formicary_command', 'number', ['string'],
                   ['dump /state.json\\ndump-touch /touch.json'])) return null;
  var read = function (path) { return new TextDecoder().decode(Module.FS.readFile(path)); };
  return JSON.stringify({state: read('/state.json'), touch: read('/touch.json'),
                         width: Module.canvas.clientWidth, height: Module.canvas.clientHeight});
})()"""


class Failure(Exception):
    pass


class Page:
    """The game's page in the browser, read through the game's dump and tapped by touches."""

    def __init__(self, browser, url, shots, language="en"):
        self.language = language
        self.browser = browser
        self.url = url
        self.shots = shots

    def state(self):
        text = self.browser.poll(STATE)
        if text is None:
            return None
        parts = json.loads(text)
        state = json.loads(parts["state"])
        state["touchItems"] = json.loads(parts["touch"])
        state["page"] = (parts["width"], parts["height"])
        return state

    def wait_for(self, what, test, timeout=30):
        deadline = time.time() + timeout
        state = None
        while True:
            state = self.state()
            if state is not None and test(state):
                return state
            if time.time() > deadline:
                scene = state and state["scene"]
                shown = state and [k for k, v in state["shown"].items() if v]
                raise Failure(f"waited {timeout} s for {what}; scene {scene}, shown {shown}; "
                              f"console: {self.browser.console[-8:]}")
            self.browser.pump(0.2)

    def to_page(self, state, cx, cy):
        """Canvas units to the page's points, by the letterbox the window keeps."""
        width, height = state["page"]
        scale = min(width / CANVAS_W, height / CANVAS_H)
        return (width / 2 + cx * scale, height / 2 - cy * scale)

    def tap_at(self, state, cx, cy):
        self.browser.touch(*self.to_page(state, cx, cy))

    def tap(self, binding, then, what, timeout=30, mouse=False):
        """A touch (or a mouse click) on the shown button, then a wait for what it should do."""
        state = self.wait_for("the page", lambda s: True)
        rect = state["touch"].get(binding)
        if rect is None:
            raise Failure(f"no shown button {binding} in {state['scene']}")
        top = GameWindow.hit(state["touchItems"]["items"], rect[0], rect[1])
        if top is None or top.get("binding") != binding:
            raise Failure(f"{binding} lies under {top and (top.get('binding') or top['path'])}")
        if mouse:
            self.browser.click(*self.to_page(state, rect[0], rect[1]))
        else:
            self.tap_at(state, rect[0], rect[1])
        return self.wait_for(what, then, timeout)

    def cell_item(self, state, cell):
        """The touch item of soil cell (column, row), as the desktop tour finds it."""
        items = [i for i in state["touchItems"]["items"]
                 if i["layer"] == "world" and i["path"].startswith("soils/")]
        xs = sorted({i["rect"][0] for i in items})
        ys = sorted({i["rect"][1] for i in items}, reverse=True)
        by_cell = {(xs.index(i["rect"][0]), ys.index(i["rect"][1])): i for i in items}
        return by_cell[cell]

    def shot(self, name):
        if self.shots:
            self.browser.screenshot(os.path.join(self.shots, name))

    def close_card(self, state):
        """The how-to-play card of a new colony is closed with its own button, and so is the
        hint over the first goal (both hold the day)."""
        if state["shown"].get("howToPlayPanel"):
            state = self.tap("HowToPlay.Close", lambda s: not s["shown"].get("howToPlayPanel"),
                             "the card closed")
        if state.get("goals", {}).get("hint"):
            state = self.tap("GoalManager.CloseHint", lambda s: not s["goals"]["hint"],
                             "the goals' hint closed")
        return state


LANGUAGE_FILES = {"en": "english", "ko": "korean", "ja": "japanese", "zh": "chinese"}


def text_of(language, key):
    """A text of the game's language file, as the game shows it."""
    path = HERE.parent.parent / "assets" / "lang" / f"{LANGUAGE_FILES[language]}.xml"
    for element in ET.parse(path).getroot().iter():
        if element.get("key") == key:
            return element.text
    raise Failure(f"no {key} in {path}")


def command(page, text):
    """Runs automation commands in the page's game; fails when one of them does."""
    if page.browser.evaluate("Module.ccall('formicary_command', 'number', ['string'], "
                             f"[{json.dumps(text)}])"):
        raise Failure(f"the game refused {text!r}; console: {page.browser.console[-5:]}")


def mark_cells(page, count):
    """Marks `count` soil cells deep under the queen to dig (a change the next save keeps);
    returns them. The cells lie far from the ants, so none is dug before the test looks."""
    s = page.wait_for("the nest", lambda s: s["scene"] == "main")
    command(page, "click StatusBtn.Dig")
    queen = s["ants"][0]
    states = s["soil"]["states"]
    cells = [(x, y) for y in range(queen["y"] + 6, len(states[0]))
             for x in range(len(states)) if states[x][y] == FILLED][:count]
    command(page, "\n".join(f"tap-cell {x} {y}" for x, y in cells))
    page.wait_for(f"cells {cells} marked", lambda s: all(
        s["soil"]["states"][x][y] != FILLED for x, y in cells))
    return cells


def unmarked(state, cells):
    return [(x, y) for x, y in cells if state["soil"]["states"][x][y] == FILLED]


QUOTA = 16 << 20  # the storage a phone leaves the page, small so that filling it is quick
FILL = """new Promise(function (done) {
  var open = indexedDB.open('formicary-test-filler', 1);
  open.onupgradeneeded = function () { open.result.createObjectStore('junk'); };
  open.onsuccess = function () {
    var db = open.result, sizes = [4 << 20, 1 << 20, 1 << 18, 1 << 16, 1 << 14, 1 << 12, 1 << 10];
    var n = 0;
    var next = function () {
      if (sizes.length === 0) { db.close(); return done(n); }
      var t = db.transaction('junk', 'readwrite');
      t.objectStore('junk').put('x'.repeat(sizes[0]), 'junk' + n++);
      t.oncomplete = next;
      t.onabort = function () { sizes.shift(); next(); };
      t.commit();
    };
    next();
  };
})"""
EMPTY = """new Promise(function (done) {
  var request = indexedDB.deleteDatabase('formicary-test-filler');
  request.onsuccess = request.onerror = function () { done(true); };
})"""


def full_storage(page, language):
    """A save into a storage without room fails as on a full disk: the nest stays and says so;
    with room again, the same way out saves and leaves."""
    browser = page.browser
    message = text_of(language, "SAVE_FAILED_DISK_FULL")
    browser.evaluate(FILL)
    try:
        browser.evaluate("history.back()")
        page.wait_for("the question after the back gesture",
                      lambda s: s["shown"].get("exitPanel"))
        s = page.tap("PanelManager.ExitApplication", lambda s: s["scene"] != "main" or (
            s["warning"]["shown"] and message in s["warning"]["text"]), "the failed-save message")
        if s["scene"] != "main":
            raise Failure("a save into a full storage left the nest as if it had been saved")
        browser.pump(0.5)
        if page.state()["scene"] != "main":
            raise Failure("after the failed save the nest was left all the same")
    finally:
        browser.evaluate(EMPTY)
    print("browser: a save into a full storage keeps the nest and says the storage is full")


class Served:
    """What the local server answered: one (status, path, bytes) per request, from its log."""

    def __init__(self, path):
        self.path = path

    def take(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path) as log:
            lines = [line.split() for line in log if line.strip()]
        os.remove(self.path)
        return [(int(status), path, int(size)) for status, path, size in lines]


OFFLINE_READY = """navigator.serviceWorker.ready.then(function (registration) {
  return registration.active && registration.active.state === 'activated';
})"""


def first_visit(page, served, answers):
    """The first visit fetches each file once: the offline copy, made after the start, takes
    what the page has fetched (revalidated by its ETag: a 304 without a body)."""
    browser = page.browser
    deadline = time.time() + 60
    while not browser.evaluate(OFFLINE_READY):
        if time.time() > deadline:
            raise Failure("the offline copy was not made")
        browser.pump(0.2)
    answers = answers + served.take()
    bodies = [path for status, path, size in answers if status == 200]
    twice = sorted({path for path in bodies if bodies.count(path) > 1})
    total = sum(size for status, path, size in answers if status == 200)
    print(f"browser: the first visit and its offline copy: {len(answers)} requests, {total} "
          f"bytes of files ({len(bodies)} sent whole)")
    if twice:
        raise Failure(f"the first visit downloaded {twice} twice")


def update(page, served, site):
    """A new build changes one file: the next visit fetches that file alone (and the worker's
    list), and the title says that a restart plays the new build."""
    browser = page.browser
    changed = "icons/icon-96.png"
    with open(os.path.join(site, changed), "ab") as out:
        out.write(b"\0")  # bytes after a PNG's end are ignored
    with open(os.path.join(site, changed), "rb") as data:
        digest = hashlib.sha256(data.read()).hexdigest()[:16]
    worker = pathlib.Path(site, "sw.js")
    text = re.sub(r'"icons/icon-96\.png":"[0-9a-f]+"', f'"{changed}":"{digest}"',
                  worker.read_text())
    worker.write_text(text)
    with gzip.open(str(worker) + ".gz", "wb") as out:
        out.write(text.encode())
    served.take()
    browser.reload()
    # In the language the player chose last (the English run switched to Japanese).
    messages = [text_of(language, "WEB_UPDATE_READY") for language in LANGUAGE_FILES]
    s = page.wait_for("the title telling of the new build", lambda s: s["scene"] == "start" and
                      s["warning"]["shown"] and any(m in s["warning"]["text"] for m in messages),
                      60)
    message = s["warning"]["text"]
    bodies = sorted(path for status, path, size in served.take() if status == 200)
    if bodies != ["/" + changed, "/sw.js"]:
        raise Failure(f"the update fetched {bodies}, not just /{changed} and /sw.js")
    print(f"browser: an update fetched only the changed file and the list, and the title "
          f"said so: {message!r}")


SLOW_LINK = {"latency": 75, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 0.75e6 / 8}
SLOW_GOAL = 15.0
SLOW_LIMIT = 20.0  # a loaded CI machine compiles slower; a second download costs 13 s more


def slow_link(url, language):
    """A first visit over a phone's slow link (1.6 Mbit/s down, 75 ms each way), in a fresh
    browser: the seconds from the page load to the title."""
    browser = devtools.Browser()
    try:
        browser.send("Network.emulateNetworkConditions", offline=False, **SLOW_LINK)
        page = Page(browser, url, None, language)
        browser.navigate(url)
        page.wait_for("the title over a slow link", lambda s: s["scene"] == "start" and
                      "StartSceneBtn.StartGame" in s["touch"], 120)
        seconds = browser.evaluate("performance.now()") / 1000
        print(f"browser: the title after {seconds:.1f} s over a 1.6 Mbit/s link with 75 ms "
              f"latency, {browser.bytes_loaded()} bytes (goal < {SLOW_GOAL:.0f} s)")
        if seconds > SLOW_LIMIT:
            raise Failure(f"the title took {seconds:.1f} s over the slow link")
    finally:
        browser.close()


def metrics(browser, width, height, scale, mobile=True, touch=True):
    landscape = width > height
    browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=mobile, screenWidth=width, screenHeight=height,
                 screenOrientation={"type": "landscapePrimary" if landscape else "portraitPrimary",
                                    "angle": 90 if landscape else 0})
    browser.send("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)
    browser.pump(0.5)


CANVAS = """JSON.stringify((function () {
  var c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  return {width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height, left: r.left,
          upright: !!document.getElementById('upright') &&
              !document.getElementById('upright').hidden,
          background: getComputedStyle(document.body).backgroundColor};
})())"""


EARTH = [43, 29, 18]  # the theme's colour (#2b1d12), of the page and of the bars beside the game
COLOURS = """(function (data, width, points) {
  return new Promise(function (done) {
    var picture = new Image();
    picture.onload = function () {
      var canvas = document.createElement('canvas');
      canvas.width = picture.width;
      canvas.height = picture.height;
      var context = canvas.getContext('2d');
      context.drawImage(picture, 0, 0);
      var scale = picture.width / width;  // the screenshot has the device's pixels
      done(points.map(function (p) {
        var pixel = context.getImageData(Math.round(p[0] * scale), Math.round(p[1] * scale), 1, 1);
        return Array.prototype.slice.call(pixel.data, 0, 3);
      }));
    };
    picture.src = 'data:image/png;base64,' + data;
  });
})"""


def colours_at(browser, width, height, points):
    """The colours the screen shows at page points, from a screenshot of the page."""
    data = browser.send("Page.captureScreenshot", format="png",
                        clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 1})["data"]
    return browser.evaluate(COLOURS + f"({json.dumps(data)}, {width}, {json.dumps(points)})")


def screens(page):
    """A phone on its side shows the note to turn it upright, and the game's time holds under
    it; upright again, the game goes on. A phone at device scale 3 draws at most twice its
    points and 1080 x 1920 pixels; a phone taller than the game shows the theme's earth above
    and below it, and a wide desktop window shows the portrait game in its middle, on the same
    earth."""
    browser = page.browser
    page.wait_for("the game", lambda s: s["scene"] in ("start", "main"))
    try:
        metrics(browser, 844, 390, 3)
        canvas = json.loads(browser.evaluate(CANVAS))
        if not canvas["upright"]:
            raise Failure(f"a phone on its side shows no note to turn it: {canvas}")
        before = page.state()["frame"]
        browser.pump(1.0)
        page.shot("landscape.png")
        if page.state()["frame"] != before:
            raise Failure("the game ran on under the note to turn the phone upright")
        metrics(browser, 390, 844, 3)
        canvas = json.loads(browser.evaluate(CANVAS))
        if canvas["upright"]:
            raise Failure("the note to turn the phone stayed on an upright phone")
        before = page.state()["frame"]
        browser.pump(0.5)
        if not page.state()["frame"] > before:
            raise Failure("the game did not go on once the phone was upright")
        scale = canvas["width"] / canvas["cssWidth"]
        if canvas["width"] * canvas["height"] > 1080 * 1920 or not 1.9 <= scale <= 2.01:
            raise Failure(f"at device scale 3 the canvas draws {canvas['width']} x "
                          f"{canvas['height']} for {canvas['cssWidth']} points (scale {scale:.2f})")
        print(f"browser: at device scale 3 the game draws {canvas['width']} x {canvas['height']} "
              f"pixels; on its side the phone shows the note and the game waits")
        # A phone taller than the game (412 x 915): bars above and below, in the theme's earth.
        metrics(browser, 412, 915, 2.625)
        page.wait_for("the game", lambda s: s["page"] == (412, 915))
        browser.pump(0.3)
        bars = colours_at(browser, 412, 915, [[206, 20], [10, 80], [400, 840], [206, 900]])
        page.shot("tall-phone.png")
        if any(abs(c - e) > 2 for colour in bars for c, e in zip(colour, EARTH)):
            raise Failure(f"the bars above and below the game on a 412 x 915 phone are {bars}")
        print(f"browser: on a 412 x 915 phone the bars above and below the game are {bars[0]}")
        metrics(browser, 1600, 900, 1, mobile=False, touch=False)
        canvas = json.loads(browser.evaluate(CANVAS))
        middle = (1600 - canvas["cssWidth"]) / 2
        if (canvas["upright"] or abs(canvas["cssWidth"] - 900 * 0.5625) > 2 or
                abs(canvas["left"] - middle) > 2 or canvas["background"] != "rgb(43, 29, 18)"):
            raise Failure(f"a wide desktop window: {canvas}")
        sides = colours_at(browser, 1600, 900, [[40, 450], [1560, 450]])
        if any(abs(c - e) > 2 for colour in sides for c, e in zip(colour, EARTH)):
            raise Failure(f"the sides of a wide desktop window are {sides}")
        page.shot("desktop.png")
        print("browser: a wide desktop window shows the portrait game on the theme's earth")
    finally:
        phone = devtools.PHONE
        metrics(browser, phone["width"], phone["height"], phone["deviceScaleFactor"])


LEAST_POINTS = 12.0  # the least size of a text on a phone 360 points wide
LANGUAGE_BUTTONS = {"en": ("SettingPopup.ChangeLanguageEN", "4"),
                    "ko": ("SettingPopup.ChangeLanguageKR", "1"),
                    "ja": ("SettingPopup.ChangeLanguageJP", "3"),
                    "zh": ("SettingPopup.ChangeLanguageCH", "2")}


def small_texts(state):
    """The shown texts of the canvas drawn smaller than LEAST_POINTS: (name, text, points)."""
    width, height = state["page"]
    points = min(width / CANVAS_W, height / CANVAS_H)  # a canvas unit on the page
    return [(name, label["text"], round(label["drawnSize"] * points, 2))
            for name, label in state["labels"].items()
            if "drawnSize" in label and label["drawnSize"] * points < LEAST_POINTS - 0.01]


def readable_texts(page, language_after):
    """On a phone 360 points wide, every text of every screen is drawn at 12 points at least, in
    the four languages: the title with its settings and languages, a new game's card, the nest
    with each of its panels, the library's page of a kind, the selection, the last minute, the
    map with its settings, and the game over. Moves between screens with the game's own
    commands (the touches are the rest of the run's); leaves the title in `language_after`."""
    browser = page.browser
    failures, seen = [], 0

    def look(screen, what, test, timeout=30):
        nonlocal seen
        state = page.wait_for(what, test, timeout)
        browser.pump(0.2)  # a frame at the page's size, so the sizes are the ones drawn
        state = page.state()
        seen += 1
        page.shot(f"readable-{language}-{screen.replace(' ', '-')}.png")
        if not any("drawnSize" in label for label in state["labels"].values()):
            raise Failure(f"the game tells no drawn sizes of its texts ({language}, {screen})")
        failures.extend(f"{language}, {screen}: {name} {text!r} at {points} points"
                        for name, text, points in small_texts(state))
        return state

    def run(*lines):
        command(page, "\n".join(lines))

    def open_languages():
        run("click StartSceneBtn.SettingBtn")
        page.wait_for("the settings", lambda s: "SettingPopup.ShowLanguage" in s["touch"])
        run("click SettingPopup.ShowLanguage")
        page.wait_for("the languages", lambda s: "SettingPopup.CloseLanguage" in s["touch"])

    def choose_language(language):
        """The language chosen in the title's settings; the title starts again in it."""
        button, stored = LANGUAGE_BUTTONS[language]
        open_languages()
        run(f"click {button}")
        page.wait_for(f"the title in {language}", lambda s: s["store"].get("Lang") == stored and
                      "StartSceneBtn.StartGame" in s["touch"] and
                      "SettingPopup.CloseLanguage" not in s["touch"])

    metrics(browser, 360, 800, 2)
    try:
        for language in LANGUAGE_BUTTONS:
            page.wait_for("the title", lambda s: s["scene"] == "start" and
                          "StartSceneBtn.SettingBtn" in s["touch"], 60)
            choose_language(language)
            open_languages()
            look("languages", "the languages", lambda s: True)
            run("click SettingPopup.CloseLanguage")
            page.wait_for("the languages closed",
                          lambda s: "SettingPopup.CloseLanguage" not in s["touch"])
            if "SettingPopup.ShowLanguage" not in page.state()["touch"]:
                run("click StartSceneBtn.SettingBtn")
            look("settings", "the title's settings", lambda s: "SettingPopup.CloseSetting" in
                 s["touch"] and "SettingPopup.ShowLanguage" in s["touch"])
            run("click SettingPopup.CloseSetting")
            s = look("title", "the title", lambda s: "StartSceneBtn.StartGame" in s["touch"] and
                     "SettingPopup.CloseSetting" not in s["touch"])
            run("click StartSceneBtn.StartGame")
            s = page.wait_for("the nest or the new-game question", lambda s: s["scene"] == "main"
                              or "StartSceneBtn.ConfirmNewGame" in s["touch"])
            if s["scene"] != "main":
                look("new-game question", "the question", lambda s: True)
                run("click StartSceneBtn.ConfirmNewGame")
            s = page.wait_for("the nest", lambda s: s["scene"] == "main" and
                              "StatusBtn.Dig" in s["touch"], 60)
            if s["shown"].get("howToPlayPanel"):  # a first game's card
                run("click HowToPlay.Close")
            look("nest", "the nest", lambda s: not s["shown"].get("howToPlayPanel"))
            for binding, panel in (("ShowRole", "rolePanel"),
                                   ("ShowChildbirth", "childbirthPanel"),
                                   ("ShowBuildingPanel", "buildingPanel"),
                                   ("ShowSettingPanel", "settingPanel"),
                                   ("ShowExit", "exitPanel"),
                                   ("ShowLibraryPanel", "libraryPanel")):
                run(f"click PanelManager.{binding}")
                look(panel, panel, lambda s: s["shown"].get(panel))
                if panel == "settingPanel":
                    run("click HowToPlay.Show")
                    look("how to play", "the card", lambda s: s["shown"].get("howToPlayPanel"))
                    run("click HowToPlay.Close")
                    page.wait_for("the card closed",
                                  lambda s: not s["shown"].get("howToPlayPanel"))
                    if not page.state()["shown"].get(panel):
                        continue
                if panel != "libraryPanel":
                    run(f"click PanelManager.{binding}")
                    page.wait_for(f"{panel} closed", lambda s: not s["shown"].get(panel))
            run(f"tap-library {QUEEN}")
            look("library page", "the queen's page", lambda s: s["shown"].get("libraryDetail"))
            run("click LibraryManager.CloseLibraryDetail", "click PanelManager.ShowLibraryPanel")
            page.wait_for("the library closed", lambda s: not s["shown"].get("libraryPanel"))
            run("click StatusBtn.FocusAnt")
            look("selection", "the selection", lambda s: s["shown"].get("choicePanel"))
            run("click StatusBtn.Food", "day-time 59")
            look("last minute", "the offer of more time",
                 lambda s: s["shown"].get("DayManager.ExtensionTime"))
            run("click PanelManager.GoMap")
            look("map", "the map", lambda s: s["scene"] == "map" and
                 "MapMenuManager.GoHome" in s["touch"])
            run("click SettingPopup.ShowSetting")
            look("map settings", "the map's settings",
                 lambda s: "SettingPopup.CloseSetting" in s["touch"])
            run("click SettingPopup.CloseSetting", "click MapMenuManager.GoHome")
            s = page.wait_for("the nest again", lambda s: s["scene"] == "main" and
                              "StatusBtn.Dig" in s["touch"])
            queen = next(a["id"] for a in s["ants"] if a["type"] == QUEEN)
            run(f"ant-hp {queen} 0")
            look("game over", "the game over", lambda s: s["shown"].get("endingPanel"))
            run("click PanelManager.EndingGame")
        page.wait_for("the title", lambda s: s["scene"] == "start" and
                      "StartSceneBtn.SettingBtn" in s["touch"], 60)
        choose_language(language_after)
    finally:
        phone = devtools.PHONE
        metrics(browser, phone["width"], phone["height"], phone["deviceScaleFactor"])
    if failures:
        raise Failure(f"{len(failures)} texts smaller than {LEAST_POINTS:g} points on a phone "
                      "360 points wide:\n  " + "\n  ".join(failures))
    print(f"browser: on a phone 360 points wide every text of {seen} screens in "
          f"{len(LANGUAGE_BUTTONS)} languages is drawn at {LEAST_POINTS:g} points at least")


IMAGE_SIZE = """(function (src) {
  return fetch(src).then(function (r) { return r.blob(); }).then(createImageBitmap)
      .then(function (b) { return b.width + 'x' + b.height; }, function () { return null; });
})"""


def installable(page):
    """The install sheet's manifest: an id, a language, icons for any use apart from those a
    home screen may cut to shape, and two upright screenshots that load at their stated size."""
    browser = page.browser
    answer = browser.send("Page.getAppManifest")
    if answer.get("errors"):
        raise Failure(f"the manifest has errors: {answer['errors']}")
    manifest = json.loads(answer["data"])
    purposes = [icon.get("purpose", "any") for icon in manifest.get("icons", [])]
    shots = [shot for shot in manifest.get("screenshots", [])
             if shot.get("form_factor") == "narrow"]
    problems = [what for what, bad in [
        ("no id", not manifest.get("id")), ("no lang", not manifest.get("lang")),
        ("icons both any and maskable", any(" " in p for p in purposes)),
        ("no any icon", "any" not in purposes), ("no maskable icon", "maskable" not in purposes),
        ("fewer than two narrow screenshots", len(shots) < 2)] if bad]
    for shot in shots:
        src = urllib.parse.urljoin(page.url, shot["src"])
        size = browser.evaluate(IMAGE_SIZE + f"({json.dumps(src)})")
        width, height = (int(v) for v in shot["sizes"].split("x"))
        if size != shot["sizes"] or width >= height:
            problems.append(f"screenshot {shot['src']} is {size}, says {shot['sizes']}")
    if problems:
        raise Failure("the manifest: " + "; ".join(problems))
    print(f"browser: the manifest has its id, {len(purposes)} icons and {len(shots)} narrow "
          "screenshots")


def colony(state):
    """What a save keeps: the counters (not the command mode), the ants, the soil."""
    return ({k: v for k, v in state["user"].items() if k != "status"},
            sorted((a["id"], a["type"]) for a in state["ants"]), state["soil"]["states"])


def sound(browser):
    """The state of the page's sound (SDL's audio context)."""
    return browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ? "
                            "Module.SDL2.audioContext.state : 'none'")


def play(page, language, served):
    """Title, new game, dig, hatch, leave, reload, continue."""
    browser = page.browser
    started = time.time()
    page.browser.navigate(page.url)
    s = page.wait_for("the title", lambda s: s["scene"] == "start" and
                      "StartSceneBtn.StartGame" in s["touch"], 60)
    to_title = browser.evaluate("performance.now()")
    print(f"browser: the title after {to_title / 1000:.2f} s from the page load "
          f"({time.time() - started:.2f} s as the test saw it)")
    loaded = browser.bytes_loaded()
    print(f"browser: {loaded} bytes over the network on the first load, "
          f"{browser.requests_loaded()} requests (goal < {BYTE_GOAL})")
    if loaded > BYTE_GOAL:
        raise Failure(f"the first load took {loaded} bytes")
    first_visit(page, served, [])
    texts = [v["text"] for v in s["labels"].values() if v.get("shown", True) and v.get("text")]
    if language == "ko" and not any("\uac00" <= c <= "\ud7a3" for t in texts for c in t):
        raise Failure(f"the title shows no Korean: {texts}")
    browser.pump(0.5)
    page.shot("title.png")
    # Browsers hold sound back until the first tap (headless chromium lets it start at once);
    # after the first tap it plays.
    before = sound(browser)

    s = page.tap("StartSceneBtn.StartGame",
                 lambda s: s["scene"] == "main" and "StatusBtn.Dig" in s["touch"], "the nest")
    browser.pump(0.3)
    if sound(browser) != "running":
        raise Failure(f"the sound was {sound(browser)} after the first tap ({before} before)")
    s = page.close_card(s)
    if [a["type"] for a in s["ants"]] != [QUEEN]:
        raise Failure(f"a new colony holds only its queen, not {s['ants']}")

    # Dig a cell of the first row of soil, the nearest to the queen that shows free of the
    # buttons and the stick; the queen may walk over it, so the touch goes again if she did.
    s = page.tap("StatusBtn.Dig", lambda s: s["user"]["status"] == 0, "the dig command")
    queen = s["ants"][0]
    row = queen["y"] + 1
    columns = sorted(range(len(s["soil"]["states"])), key=lambda x: abs(x - queen["x"]))
    cell = next(((x, row) for x in columns if s["soil"]["states"][x][row] == FILLED and
                 GameWindow.reach_point(GameWindow, s, page.cell_item(s, (x, row)))), None)
    if cell is None:
        raise Failure(f"no soil cell of row {row} can be touched")
    for attempt in range(5):
        # The desktop tour's search for a free point: it uses only the class's hit test.
        point = GameWindow.reach_point(GameWindow, s, page.cell_item(s, cell))
        if point is not None:
            page.tap_at(s, *point)
        try:
            page.wait_for(f"cell {cell} marked", lambda s: s["soil"]["states"][cell[0]][cell[1]]
                          in (DIG_MARKED, DIGED), 3)
            break
        except Failure:
            if attempt == 4:
                raise
            s = page.state()
    s = page.wait_for(f"cell {cell} dug out",
                      lambda s: s["soil"]["states"][cell[0]][cell[1]] == DIGED, 60)
    if s["user"]["soilCount"] < 1:
        raise Failure("digging gave no soil")

    # Hatch a worker.
    page.tap("PanelManager.ShowChildbirth", lambda s: s["shown"].get("childbirthPanel"),
             "the hatch panel")
    s = page.tap("ChildbirthBtn.CreateWorker", lambda s: len(s["ants"]) == 2, "a new worker")
    if s["ants"][-1]["type"] != WORKER:
        raise Failure(f"the hatch gave {s['ants'][-1]}")
    # A mouse works as well as a finger.
    s = page.tap("PanelManager.ShowChildbirth", lambda s: not s["shown"].get("childbirthPanel"),
                 "the hatch panel closed by a mouse click", mouse=True)
    browser.pump(0.5)
    page.shot("nest.png")

    # A pinch with two fingers zooms the nest out.
    zoom = s["touchItems"]["camera"]["zoom"] if "camera" in s["touchItems"] else None
    width, height = s["page"]
    browser.pinch(width / 2, height / 2, 220, 80)
    s = page.state()
    if zoom is not None and not s["touchItems"]["camera"]["zoom"] < zoom:
        raise Failure(f"a pinch left the zoom at {s['touchItems']['camera']['zoom']}")

    # A thumb on the stick and a second finger beside it pinch too: the nest zooms.
    stick = next((i for i in s["touchItems"]["items"] if i["path"].endswith("joystick")), None)
    if stick is None or "camera" not in s["touchItems"]:
        raise Failure("the nest's touch dump has no stick or no camera")
    x, y = page.to_page(s, stick["rect"][0], stick["rect"][1])
    zoom = s["touchItems"]["camera"]["zoom"]
    browser.pinch_from((x, y), (x - 220, y), (x - 80, y))
    browser.pump(0.3)
    s = page.state()
    if not s["touchItems"]["camera"]["zoom"] < zoom:
        raise Failure(f"a pinch begun on the stick left the zoom at {zoom}")
    print("browser: a second finger beside the stick turns it into a pinch")

    full_storage(page, language)

    # Leave for the title: the browser's back gesture is the back key, which asks first.
    browser.evaluate("history.back()")
    s = page.wait_for("the question after the back gesture", lambda s: s["shown"].get("exitPanel"))
    kept = colony(s)
    page.tap("PanelManager.ExitApplication", lambda s: s["scene"] == "start" and
             "StartSceneBtn.Continue" in s["touch"], "the title")

    # A reload is a new visit: the game starts from what IndexedDB kept.
    browser.pump(1.0)
    browser.reload()
    page.wait_for("the title again", lambda s: s["scene"] == "start" and
                  "StartSceneBtn.Continue" in s["touch"], 60)
    s = page.tap("StartSceneBtn.Continue",
                 lambda s: s["scene"] == "main" and "StatusBtn.Dig" in s["touch"], "the nest")
    now = colony(s)
    for what, before, after in zip(["counters", "ants", "soil"], kept, now):
        if before != after:
            raise Failure(f"the {what} came back as {after}, were {before}")
    print(f"browser: the colony came back after a reload: {len(now[1])} ants, "
          f"{now[0]['soilCount']} soil, {now[0]['foodCount']} food")

    # The page reloaded, or left for another, in the nest with no way out taken: the save on
    # hiding keeps what changed since the way in.
    for leave in ("reload", "navigation"):
        cells = mark_cells(page, 2)
        ants = colony(page.state())[1]
        if leave == "reload":
            browser.reload()
        else:
            browser.navigate("about:blank")
            browser.navigate(page.url)
        page.wait_for(f"the title after a {leave} in the nest", lambda s: s["scene"] == "start"
                      and "StartSceneBtn.Continue" in s["touch"], 60)
        s = page.tap("StartSceneBtn.Continue",
                     lambda s: s["scene"] == "main" and "StatusBtn.Dig" in s["touch"], "the nest")
        if colony(s)[1] != ants or unmarked(s, cells):
            raise Failure(f"a {leave} in the nest lost the changes: ants {colony(s)[1]} (were "
                          f"{ants}), cells {unmarked(s, cells)} of {cells} unmarked")
        print(f"browser: a {leave} in the nest kept the colony as it was")


# The game's database left without its table of keys, as a damaged one may be found: a
# version up that drops the table.
DAMAGE = """new Promise(function (done) {
  var first = indexedDB.open('formicary');
  first.onsuccess = function () {
    var version = first.result.version;
    first.result.close();
    var again = indexedDB.open('formicary', version + 1);
    again.onupgradeneeded = function () { again.result.deleteObjectStore('keys'); };
    again.onsuccess = function () { again.result.close(); done(true); };
    again.onerror = again.onblocked = function () { done(false); };
  };
  first.onerror = function () { done(false); };
})"""


def damaged_database(page, language):
    """The game's database damaged while the game is away: the title brings the colony back
    from the backup database and says so, and it is kept from then on. Ends in the nest."""
    browser = page.browser
    browser.evaluate("history.back()")
    s = page.wait_for("the question after the back gesture", lambda s: s["shown"].get("exitPanel"))
    kept = colony(s)
    page.tap("PanelManager.ExitApplication", lambda s: s["scene"] == "start" and
             "StartSceneBtn.Continue" in s["touch"], "the title")
    browser.pump(1.0)
    # Away from the game, on a page of the same site, so no tab holds the database.
    parts = urllib.parse.urlsplit(page.url)
    browser.navigate(f"{parts.scheme}://{parts.netloc}/manifest.webmanifest")
    if not browser.evaluate(DAMAGE):
        raise Failure("the test could not damage the game's database")
    browser.navigate(page.url)
    told = text_of(language, "SAVE_BACKUP_USED").split("{0}")[0]
    s = page.wait_for("the title with the colony back from the backup", lambda s: s["scene"] ==
                      "start" and s["warning"]["shown"] and told in s["warning"]["text"], 60)
    print(f"browser: a damaged database: the title said {s['warning']['text']!r}")
    for visit in ("after the damage", "on the next visit"):
        s = page.wait_for("the title", lambda s: s["scene"] == "start" and
                          "StartSceneBtn.Continue" in s["touch"], 60)
        s = page.tap("StartSceneBtn.Continue",
                     lambda s: s["scene"] == "main" and "StatusBtn.Dig" in s["touch"], "the nest")
        now = colony(s)
        for what, before, after in zip(["counters", "ants", "soil"], kept, now):
            if before != after:
                raise Failure(f"{visit} the {what} came back as {after}, were {before}")
        if visit != "on the next visit":
            browser.reload()
    print("browser: the colony came back from the backup database, and stayed")


def change_language(page):
    """On the title the settings switch the language; the texts take that language's face."""
    page.browser.key_escape()
    page.wait_for("the question after Escape", lambda s: s["shown"].get("exitPanel"))
    page.tap("PanelManager.ExitApplication", lambda s: s["scene"] == "start", "the title")
    # On the title the back gesture asks whether to quit; a second one keeps the game.
    page.browser.evaluate("history.back()")
    s = page.wait_for("the quit question after the back gesture on the title",
                      lambda s: s["scene"] == "start" and s["shown"].get("exitPanel"))
    if s["labels"]["exitQuestionText"]["text"] != text_of(page.language, "TITLE_EXIT_QUESTION"):
        raise Failure(f"the title's back gesture asked {s['labels']['exitQuestionText']}")
    page.browser.evaluate("history.back()")
    page.wait_for("the question closed by a second back gesture",
                  lambda s: s["scene"] == "start" and not s["shown"].get("exitPanel"))
    print("browser: the back gesture on the title asks to quit, a second one keeps the game")
    page.tap("StartSceneBtn.SettingBtn", lambda s: "SettingPopup.ShowLanguage" in s["touch"],
             "the settings")
    page.tap("SettingPopup.ShowLanguage", lambda s: "SettingPopup.ChangeLanguageJP" in s["touch"],
             "the languages")
    s = page.tap("SettingPopup.ChangeLanguageJP", lambda s: any(
        "\u3041" <= c <= "\u30ff" for v in s["labels"].values() for c in v.get("text", "")),
        "Japanese texts")
    page.browser.pump(0.5)
    page.shot("settings-ja.png")
    print("browser: the settings switched the texts to Japanese")


def quit_game(page):
    """The title's way out: the game stops and the page says the colony is kept."""
    state = page.wait_for("the title", lambda s: s["scene"] == "start")
    page.tap_at(state, *state["touch"]["StartSceneBtn.Exit"][:2])
    deadline = time.time() + 20
    while not page.browser.evaluate("!document.getElementById('stopped').hidden"):
        if time.time() > deadline:
            raise Failure("leaving the game left no word on the page")
        page.browser.pump(0.1)
    print("browser: leaving the game stops it and the page says so")


def leave_by_back(page):
    """Quitting by the back gesture steps back out of the game to the page the player came
    from, once the colony is kept."""
    browser = page.browser
    browser.navigate("about:blank")
    browser.navigate(page.url)
    page.wait_for("the title", lambda s: s["scene"] == "start" and
                  "StartSceneBtn.StartGame" in s["touch"], 60)
    browser.evaluate("history.back()")
    page.wait_for("the quit question", lambda s: s["shown"].get("exitPanel"))
    page.shot("title-quit.png")
    state = page.state()
    page.tap_at(state, *state["touch"]["StartSceneBtn.ConfirmExit"][:2])
    deadline = time.time() + 20
    while browser.poll("location.href") != "about:blank":
        if time.time() > deadline:
            raise Failure(f"Yes to the quit question stayed at {browser.poll('location.href')}")
        browser.pump(0.2)
    print("browser: Yes to the title's quit question steps back to the page before the game")


def second_tab(page):
    """A second tab finds the game open, says so, and starts by itself once the first one has
    quit."""
    browser = page.browser
    tab = browser.open_tab(page.url)
    try:
        deadline = time.time() + 30
        while not tab.poll("!!document.getElementById('busy') && "
                           "!document.getElementById('busy').hidden"):
            if time.time() > deadline:
                raise Failure("a second tab did not say that the game is open elsewhere")
            tab.pump(0.2)
        busy = tab.evaluate("document.getElementById('busy').innerText")
        quit_game(page)
        tab.send("Target.activateTarget", targetId=tab.target)
        second = Page(tab, page.url, None, page.language)
        second.wait_for("the title in the second tab", lambda s: s["scene"] == "start" and
                        "StartSceneBtn.StartGame" in s["touch"], 60)
        print(f"browser: a second tab said {busy!r} and started once the first quit")
    finally:
        browser.close_tab(tab)
        browser.send("Target.activateTarget", targetId=browser_target(browser))


def browser_target(browser):
    return browser.send("Target.getTargetInfo")["targetInfo"]["targetId"]


def offline(page):
    """With the network cut off, the game starts from the offline copy."""
    browser = page.browser
    browser.evaluate("navigator.serviceWorker.ready.then(function () { return true; })")
    browser.send("Network.emulateNetworkConditions", offline=True, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    try:
        browser.reload()
        page.wait_for("the title with no network", lambda s: s["scene"] == "start", 60)
    finally:
        browser.send("Network.emulateNetworkConditions", offline=False, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
    print("browser: with no network the game started from its offline copy")


def without_webassembly(page):
    """A browser without WebAssembly gets a plain page that says so."""
    browser = page.browser
    script = browser.send("Page.addScriptToEvaluateOnNewDocument",
                          source="delete window.WebAssembly;")["identifier"]
    try:
        browser.navigate(page.url)
        deadline = time.time() + 20
        while not browser.evaluate("document.readyState === 'complete' && "
                                   "!document.getElementById('nowasm').hidden"):
            if time.time() > deadline:
                raise Failure("no page said that WebAssembly is missing")
            browser.pump(0.1)
        text = browser.evaluate("document.getElementById('nowasm').innerText")
        if "WebAssembly" not in text or browser.evaluate("typeof Module !== 'undefined'"):
            raise Failure(f"the page without WebAssembly: {text!r}")
    finally:
        browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
    print("browser: without WebAssembly the page says so")


def bench(page, ants):
    """The nest with `ants` ants on a 390 x 844 phone at device scale 1, 2 and 3: the game's
    work a frame and how often frames came (headless chromium draws WebGL in software, so the
    rate follows the pixels drawn, as a phone's fill rate does)."""
    browser = page.browser
    results = {}
    try:
        for scale in (1, 2, 3):
            metrics(browser, 390, 844, scale)
            browser.navigate(page.url + f"&bench={ants}")
            deadline = time.time() + 300
            while True:
                result = browser.evaluate(
                    "typeof Module !== 'undefined' && Module.formicaryBenchResult || null")
                if result:
                    break
                if time.time() > deadline:
                    raise Failure(f"the benchmark did not finish; console: {browser.console[-8:]}")
                browser.pump(1)
            canvas = json.loads(browser.evaluate(CANVAS))
            rate = 1000 / result["interval"] if result["interval"] else 0
            print(f"browser: nest with {ants} ants at device scale {scale} "
                  f"({canvas['width']} x {canvas['height']} pixels), {result['frames']} frames: "
                  f"median {result['median']:.2f} ms, p99 {result['p99']:.2f} ms of work a frame; "
                  f"frames every {result['interval']:.2f} ms ({rate:.1f} a second)")
            results[scale] = result
    finally:
        phone = devtools.PHONE
        metrics(browser, phone["width"], phone["height"], phone["deviceScaleFactor"])
    return results


def kill_table(url, kills, seed, language):
    """Plays in one browser profile and kills the whole browser (SIGKILL) at random moments: in
    play, just after a way out started its save, just after a reload started. Each time the
    colony must come back whole, as its last save or the one before it, never a mix of the two."""
    rng = random.Random(seed)
    profile = tempfile.mkdtemp(prefix="formicary-kills-")
    table = {"kills": 0, "whole new": 0, "whole old": 0, "mixed": 0, "lost": 0}
    worst_lost = 0.0
    browser = devtools.Browser(profile=profile)
    try:
        page = Page(browser, url, None)
        browser.navigate(url)
        page.wait_for("the title", lambda s: "StartSceneBtn.StartGame" in s["touch"], 60)
        s = page.tap("StartSceneBtn.StartGame",
                     lambda s: s["scene"] == "main" and "StatusBtn.Dig" in s["touch"], "the nest")
        page.close_card(s)
        # The colony's first save: to the title and back.
        command(page, "key escape")
        page.wait_for("the exit question", lambda s: s["shown"].get("exitPanel"))
        page.tap("PanelManager.ExitApplication", lambda s: s["scene"] == "start" and
                 "StartSceneBtn.Continue" in s["touch"], "the title")
        page.tap("StartSceneBtn.Continue", lambda s: s["scene"] == "main" and
                 "StatusBtn.Dig" in s["touch"], "the nest")
        for _ in range(kills):
            page.wait_for("the nest", lambda s: s["scene"] == "main" and
                          "StatusBtn.Dig" in s["touch"])
            ants = colony(page.state())[1]
            cells = mark_cells(page, 2)
            moment = rng.choice(["in play", "during a save", "during a reload"])
            if moment == "during a save":
                command(page, "key escape")
                page.wait_for("the exit question", lambda s: s["shown"].get("exitPanel"))
                command(page, "click PanelManager.ExitApplication")
            elif moment == "during a reload":
                browser.send("Page.reload", ignoreCache=False)
            delay = rng.uniform(0, 2.0 if moment == "in play" else 0.3)
            browser.pump(delay)
            browser.kill()
            table["kills"] += 1
            browser = devtools.Browser(profile=profile)
            page = Page(browser, url, None)
            browser.navigate(url)
            page.wait_for("the title after a kill", lambda s: s["scene"] == "start" and
                          "StartSceneBtn.Continue" in s["touch"], 60)
            nothing = text_of(language, "NOT_SAVE_DATA")
            s = page.tap("StartSceneBtn.Continue", lambda s: (
                s["scene"] == "main" and "StatusBtn.Dig" in s["touch"]) or (
                s["warning"]["shown"] and nothing in s["warning"]["text"]), "the nest after a kill")
            if s["scene"] != "main":
                table["lost"] += 1
                raise Failure(f"a kill {moment} left no colony to continue: {table}")
            kept = len(cells) - len(unmarked(s, cells))
            if colony(s)[1] != ants:
                table["lost"] += 1
            elif kept == len(cells):
                table["whole new"] += 1
            elif kept == 0:
                table["whole old"] += 1
                worst_lost = max(worst_lost, delay if moment == "in play" else 0.0)
            else:
                table["mixed"] += 1
            print(f"browser: killed {moment} after {delay:.2f} s: {kept} of {len(cells)} "
                  "changed cells came back")
        print("browser: kills " + ", ".join(f"{k} {v}" for k, v in table.items()) +
              f"; at most {worst_lost:.1f} s of play lost")
        if table["mixed"] or table["lost"]:
            raise Failure(f"a kill left a broken colony: {table}")
    finally:
        browser.close()
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--shots")
    parser.add_argument("--language", default="en")
    parser.add_argument("--bench", type=int, default=0)
    parser.add_argument("--offline", action="store_true")
    parser.add_argument("--slow", action="store_true",
                        help="also a first visit over a phone's slow link, timed to the title")
    parser.add_argument("--kills", type=int, default=0,
                        help="kills of the whole browser at random moments of play")
    parser.add_argument("--seed", type=int, default=None, help="the kills' random moments")
    args = parser.parse_args()
    # Stopped from outside (a CI time-out), it still closes its browser and server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="formicary-web-")
    ready = os.path.join(work, "address")
    # A copy of the site, which the update step changes as a new build would.
    site = os.path.join(work, "site")
    shutil.copytree(args.site, site)
    served = Served(os.path.join(work, "served.log"))
    server = subprocess.Popen([sys.executable, str(HERE.parent.parent / "web" / "serve.py"),
                               site, "--port", "0", "--ready", ready, "--log", served.path],
                              stdout=subprocess.DEVNULL)
    browser = None
    try:
        deadline = time.time() + 20
        while not os.path.exists(ready) or not open(ready).read():
            if time.time() > deadline or server.poll() is not None:
                raise Failure("the local server did not start")
            time.sleep(0.1)
        url = open(ready).read() + f"?lang={args.language}"
        browser = devtools.Browser()
        parts = urllib.parse.urlsplit(url)
        browser.send("Storage.overrideQuotaForOrigin", origin=f"{parts.scheme}://{parts.netloc}",
                     quotaSize=QUOTA)
        page = Page(browser, url, args.shots, args.language)
        play(page, args.language, served)
        damaged_database(page, args.language)
        if args.language == "en":
            change_language(page)
            second_tab(page)
        if args.offline:
            offline(page)
            without_webassembly(page)
        update(page, served, site)
        installable(page)
        screens(page)
        readable_texts(page, args.language)
        leave_by_back(page)
        if args.slow:
            slow_link(url, args.language)
        if args.bench:
            bench(page, args.bench)
        if args.kills:
            seed = args.seed if args.seed is not None else random.randrange(1 << 30)
            print(f"browser: kills with --seed {seed}")
            kill_table(url, args.kills, seed, args.language)
        print("browser: every step passed")
        return 0
    except (Failure, devtools.BrowserFailure) as failure:
        print(f"browser: FAILED: {failure}", file=sys.stderr)
        if browser:
            print("\n".join(browser.console[-30:]), file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
