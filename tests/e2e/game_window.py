"""The real game in an X window, seen through its automation dumps and played with real
pointer events (xdotool).

The game runs `serve DIR S`: it keeps running frames and, whenever DIR/request appears, runs the
request's lines (dump, dump-touch, screenshot, clock) and answers in DIR/reply. Every tap of the
player is an X mouse event at the window pixel of a touch item's canvas rectangle; no request
presses anything.
"""

import json
import os
import subprocess
import time
import xml.etree.ElementTree as ElementTree

CANVAS_W, CANVAS_H = 720.0, 1280.0


class TourFailure(Exception):
    """A step of the tour did not see what it should have."""


def read_language(path):
    """The texts of one language file, by key."""
    texts = {}
    for node in ElementTree.parse(path).getroot().iter("Text"):
        texts[node.get("key")] = (node.text or "").replace("\\n", "\n")
    return texts


class GameWindow:
    def __init__(self, work, game_args, log):
        self.work = work
        self.ctl = os.path.join(work, "ctl")
        os.makedirs(self.ctl, exist_ok=True)
        self.log = log
        self.count = 0
        self.clicks = 0
        self.faults = []
        with open(os.path.join(work, "tour-game.txt"), "w") as script:
            # The driver ends the serving with `end`; a long silence means it is gone.
            script.write("serve ctl 60\nquit\n")
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", SDL_AUDIODRIVER="dummy")
        self.game_log = open(os.path.join(work, "game.log"), "w")
        self.process = subprocess.Popen(
            game_args + ["--script", "tour-game.txt"], cwd=work, env=env,
            stdout=self.game_log, stderr=subprocess.STDOUT)
        try:
            self.window = self._find_window()
            self._measure_window()
        except Exception:
            self.kill()
            raise

    # --- the game process and its window

    def _find_window(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            self.alive_or_fail()
            found = subprocess.run(["xdotool", "search", "--name", "^Formicary$"],
                                   capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                return ids[0]
            time.sleep(0.2)
        raise TourFailure("no window named Formicary appeared")

    def _measure_window(self):
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                             capture_output=True, text=True, check=True).stdout
        geometry = dict(line.split("=", 1) for line in out.split())
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        # The canvas is fitted into the window and centred (bars on the longer side).
        self.scale = min(self.width / CANVAS_W, self.height / CANVAS_H)
        self.left = (self.width - CANVAS_W * self.scale) / 2
        self.top = (self.height - CANVAS_H * self.scale) / 2

    def alive_or_fail(self):
        if self.process.poll() is not None:
            raise TourFailure(f"the game ended (exit code {self.process.returncode}); "
                              f"see {self.work}/game.log")

    def finish(self, timeout=30):
        try:
            self.request(["end"], timeout=10)
        except TourFailure:
            pass
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise TourFailure("the game did not end after the tour")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    # --- requests to the running game

    def request(self, lines, timeout=30):
        reply = os.path.join(self.ctl, "reply")
        if os.path.exists(reply):
            os.remove(reply)
        aside = os.path.join(self.ctl, "request.part")
        with open(aside, "w") as out:
            out.write("\n".join(lines) + "\n")
        os.rename(aside, os.path.join(self.ctl, "request"))
        deadline = time.time() + timeout
        while not os.path.exists(reply):
            self.alive_or_fail()
            if time.time() > deadline:
                raise TourFailure(f"the game did not answer {lines}")
            time.sleep(0.02)
        with open(reply) as answer:
            text = answer.read().strip()
        os.remove(reply)
        if text != "ok":
            raise TourFailure(f"{lines}: {text}")

    def state(self, touch=False):
        """The automation dump; with `touch`, every touch item under "touchItems" too."""
        self.count += 1
        dump = os.path.join(self.ctl, f"d{self.count}.json")
        items = os.path.join(self.ctl, f"t{self.count}.json")
        self.request([f"dump {dump}"] + ([f"dump-touch {items}"] if touch else []))
        with open(dump) as d:
            state = json.load(d)
        os.remove(dump)
        if touch:
            with open(items) as t:
                state["touchItems"] = json.load(t)
            os.remove(items)
        return state

    def screenshot(self, name):
        path = os.path.join(self.work, "shots", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.request([f"screenshot {path}"])
        return path

    def wait_for(self, what, test, timeout=20, every=0.25, game_time=False):
        """Polls the dump until test(state) is true; returns that state. (A dump stalls the
        game's frame for a moment: long waits poll seldom, so the game's clock keeps pace.)
        With game_time the limit is seconds of the game's own clock, so that a loaded machine,
        whose frames come slower, waits as long in the game as a quiet one (and at most six
        times as long on the wall clock)."""
        deadline = time.time() + (timeout * 6 if game_time else timeout)
        start = None
        while True:
            state = self.state()
            if test(state):
                return state
            if start is None:
                start = state["gameTime"]
            over = time.time() > deadline
            if game_time and state["gameTime"] - start > timeout:
                over = True
            if over:
                with open(os.path.join(self.work, "last-state.json"), "w") as out:
                    json.dump(state, out)
                unit = "s of game time" if game_time else "s"
                raise TourFailure(f"waited {timeout} {unit} for {what} (last dump: "
                                  f"last-state.json); the scene is "
                                  f"{state['scene']}, shown: "
                                  f"{[k for k, v in state['shown'].items() if v]}")
            time.sleep(every)

    # --- real taps

    def to_window(self, cx, cy):
        return (round(self.left + (cx + CANVAS_W / 2) * self.scale),
                round(self.top + (CANVAS_H / 2 - cy) * self.scale))

    @staticmethod
    def hit(items, cx, cy):
        """The touch item a press at canvas (cx, cy) reaches, as the game picks it: canvas items
        over world items, then the nearest, then the one made last."""
        best = None
        for index, item in enumerate(items):
            x, y, w, h = item["rect"]
            if abs(cx - x) > w / 2 or abs(cy - y) > h / 2:
                continue
            key = (item["layer"] == "canvas", -item["z"], index)
            if best is None or key > best[0]:
                best = (key, item)
        return best[1] if best else None

    @staticmethod
    def on_screen(cx, cy):
        return abs(cx) < CANVAS_W / 2 and abs(cy) < CANVAS_H / 2

    def click_canvas(self, cx, cy):
        if not self.on_screen(cx, cy):
            raise TourFailure(f"canvas ({cx:.0f}, {cy:.0f}) lies outside the window")
        px, py = self.to_window(cx, cy)
        self.clicks += 1
        self.log(f"    click at window ({px}, {py}) = canvas ({cx:.0f}, {cy:.0f})")
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(px), str(py),
                        "click", "1"], check=True)

    def tap_button(self, state, binding):
        """A real click on the shown button bound to `binding`: at its centre, or, when something
        else lies over the centre, at a part of it left uncovered (noted in `faults`)."""
        rect = state["touch"].get(binding)
        if rect is None:
            raise TourFailure(f"no shown button {binding}; shown: "
                              f"{[k for k, v in state['shown'].items() if v]}")
        items = state["touchItems"]["items"]
        top = self.hit(items, rect[0], rect[1])
        if top is not None and top.get("binding") == binding:
            self.click_canvas(rect[0], rect[1])
            return
        cover = top and (top.get("binding") or top["path"])
        button = next((i for i in items if i.get("binding") == binding and i["rect"] == rect), None)
        point = button and self.reach_point(state, button)
        if point is None:
            raise TourFailure(f"{binding} cannot be clicked: {cover} lies over it")
        self.faults.append(f"{state['scene']}: the centre of {binding} at canvas "
                           f"({rect[0]:.0f}, {rect[1]:.0f}) lies under {cover}; "
                           f"clicked its uncovered part at ({point[0]:.0f}, {point[1]:.0f})")
        self.log(f"    FAULT {self.faults[-1]}")
        self.click_canvas(*point)

    def reach_point(self, state, item):
        """A canvas point on the screen where a click reaches the item (its centre if free,
        else a point near its edges that no other item covers), or None."""
        x, y, w, h = item["rect"]
        for dx, dy in [(0, 0), (-0.35, 0), (0.35, 0), (0, 0.35), (0, -0.35),
                       (-0.35, 0.35), (0.35, 0.35), (-0.35, -0.35), (0.35, -0.35)]:
            px, py = x + dx * w, y + dy * h
            if not self.on_screen(px, py):
                continue
            top = self.hit(state["touchItems"]["items"], px, py)
            if top is not None and top["path"] == item["path"] and top["rect"] == item["rect"]:
                return px, py
        return None

    def tap_item(self, state, item):
        """A real click on a touch item from "touchItems"."""
        point = self.reach_point(state, item)
        if point is None:
            top = self.hit(state["touchItems"]["items"], item["rect"][0], item["rect"][1])
            raise TourFailure(f"a click on {item['path']} at {item['rect'][:2]} would reach "
                              f"{top and (top.get('binding') or top['path'])} instead")
        self.click_canvas(*point)
