#!/usr/bin/env python3
"""The tour of the game in a real window, played with real mouse clicks: the title, a new game,
digging, hatching, food, combining two workers, the library, a building, a day's wave, the
expedition map and a raid, the way home, leaving for the title and continuing the saved colony.
Every step checks the screen it reaches (scene, panels, labels in the chosen language, the
colony's counters) and takes a screenshot.

    tour.py GAME LANGUAGE WORKDIR LANGUAGE_FILE
"""

import os
import sys
import time

from game_window import GameWindow, TourFailure, read_language

QUEEN, WORKER, SOLDIER, WORKER_UP = 0, 3, 6, 9
FILLED, DIGED, DIG_MARKED = "1", "0", "2"
DIG, FOOD, FOCUS = 0, 3, 5  # command modes


class Tour:
    def __init__(self, game, language, work, language_file):
        self.texts = read_language(language_file)
        self.started = time.time()
        self.step_name = "boot"
        self.game = GameWindow(work, [
            game, "--data-dir", f"{work}/data", "--seed", "1",
            "--clock", "2026-12-23T10:00:00", "--system-language", language], self.log)
        self.shots = 0

    def log(self, text):
        print(f"[{time.time() - self.started:6.1f} s] {text}", flush=True)

    def step(self, name):
        self.step_name = name
        self.log(name)

    def text(self, key, *values):
        pattern = self.texts[key]
        for index, value in enumerate(values):
            pattern = pattern.replace("{" + str(index) + "}", str(value))
        return pattern

    def shot(self, name):
        self.shots += 1
        path = self.game.screenshot(f"{self.shots:02d}-{name}.png")
        if os.path.getsize(path) < 10000:
            raise TourFailure(f"the screenshot {path} looks empty")

    # --- checks on one dump

    def expect_labels(self, state, expected):
        for name, text in expected.items():
            label = state["labels"].get(name)
            if label is None or not label["shown"]:
                raise TourFailure(f"the label {name} is not shown")
            if label["text"] != text:
                raise TourFailure(f"{name} reads {label['text']!r}, expected {text!r}")

    def expect_counters(self, state):
        """The status bar shows the colony's own counters."""
        user = state["user"]
        self.expect_labels(state, {
            "foodText": str(user["foodCount"]), "starText": str(user["starCount"]),
            "soilText": str(user["soilCount"]),
            "dayText": self.text("DAY_COUNT", user["dayCount"])})

    # --- taps

    def tap(self, binding, then, what, timeout=20):
        """Clicks the button and waits until the game shows its effect."""
        self.game.tap_button(self.game.state(touch=True), binding)
        return self.game.wait_for(what, then, timeout)

    def cells(self, state):
        """Soil cells by (column, row), from the grid of world touch items: columns run left to
        right, rows top to bottom."""
        items = [i for i in state["touchItems"]["items"]
                 if i["layer"] == "world" and i["path"].startswith("soils/")]
        xs = sorted({i["rect"][0] for i in items})
        ys = sorted({i["rect"][1] for i in items}, reverse=True)
        columns = {x: n for n, x in enumerate(xs)}
        rows = {y: n for n, y in enumerate(ys)}
        if len(xs) != len(state["soil"]["states"]) or len(ys) != len(state["soil"]["states"][0]):
            raise TourFailure(f"the cells do not form a grid of {len(state['soil']['states'])} "
                              "columns")
        return {(columns[i["rect"][0]], rows[i["rect"][1]]): i for i in items}

    def reachable(self, state, item):
        """Whether a click can land on the item."""
        return self.game.reach_point(state, item) is not None

    def tap_cell(self, state, cell):
        self.game.tap_item(state, self.cells(state)[cell])

    def pick(self, kind, count):
        """Taps ants (the game paused) until `count` ants of the kind are selected. Ants overlap
        and a tapped one may prove to be of another kind: the slot's cancel button puts it back."""
        g = self.game
        cells = None
        tried = []
        for _ in range(16):
            s = g.state(touch=True)
            chosen = [a for a in s["ants"] if a["id"] in s["choice"]]
            if len(chosen) == count and all(a["type"] == kind for a in chosen):
                return s
            cells = cells or self.cells(s)
            wanted = [cells[(a["x"], a["y"])]["rect"] for a in s["ants"]
                      if a["type"] == kind and a["id"] not in s["choice"]]
            items = [i for i in s["touchItems"]["items"] if "antRoot" in i["path"] and
                     i["rect"] not in tried and self.reachable(s, i)]
            if not wanted:
                break
            if not items:
                # Every ant left lies under another: let them walk on for half a second of the
                # game's own time (a loaded machine runs fewer frames in a wall-clock second).
                s = self.tap("GameSpeedManager.OneTime", lambda s: s["timeScale"] == 1,
                             "the game on")
                self.game.wait_for("the ants walking on", lambda t, since=s["gameTime"]:
                                   t["gameTime"] >= since + 0.5, 60, every=0.05)
                self.tap("GameSpeedManager.StopTime", lambda s: s["timeScale"] == 0, "the pause")
                tried.clear()
                continue
            item = min(items, key=lambda i: min(
                abs(i["rect"][0] - w[0]) + abs(i["rect"][1] - w[1]) for w in wanted))
            tried.append(item["rect"])
            before = list(s["choice"])
            g.tap_item(s, item)
            try:
                s = g.wait_for("an ant picked", lambda s: len(s["choice"]) > len(before), 3)
            except TourFailure:
                continue
            new = next(a for a in s["ants"] if a["id"] == s["choice"][-1])
            self.log(f"    picked {new}, choice {s['choice']}")
            if new["type"] != kind:
                cancel = "ChoiceManager.ChancelTwo" if len(s["choice"]) == 2 else \
                    "ChoiceManager.ChancelOne"
                self.tap(cancel, lambda s, n=len(before): len(s["choice"]) == n, "the slot emptied")
        raise TourFailure(f"could not pick {count} ants of kind {kind} by tapping")

    def hatch(self, orders, shot=False):
        """Opens the hatch panel, hatches the ants, checks each one and its price, closes it."""
        s = self.tap("PanelManager.ShowChildbirth",
                     lambda s: s["shown"].get("childbirthPanel"), "the hatch panel")
        self.expect_labels(s, {"childbirthPanelTitle": self.text("CHILDBIRTH_TITLE"),
                               "workerButtonText": self.text("CHILDBIRTH_WORKER"),
                               "soldierButtonText": self.text("CHILDBIRTH_SOLDIER")})
        for binding, kind, price in orders:
            count, food = len(s["ants"]), s["user"]["foodCount"]
            pieces = [f["id"] for f in s["foods"]]
            s = self.tap(binding, lambda s, n=count: len(s["ants"]) == n + 1, f"a new {binding}")
            if s["ants"][-1]["type"] != kind:
                raise TourFailure(f"{binding} hatched {s['ants'][-1]}")
            # The price shows unless a piece of food was eaten up meanwhile and paid the colony.
            if [f["id"] for f in s["foods"]] == pieces and s["user"]["foodCount"] != food - price:
                raise TourFailure(f"{binding} took {food - s['user']['foodCount']} food, "
                                  f"not {price}")
        self.expect_counters(s)
        if shot:
            self.shot("hatch")
        return self.tap("PanelManager.ShowChildbirth",
                        lambda s: not s["shown"].get("childbirthPanel"), "the hatch panel closed")

    @staticmethod
    def colony(s):
        """What a save keeps: the counters (not the command mode), the ants, the buildings."""
        return ({k: v for k, v in s["user"].items() if k != "status"},
                sorted((a["id"], a["type"]) for a in s["ants"]), s["buildings"])

    def read_card(self, s):
        """The how-to-play card of a new colony: its first page is read, then it is closed."""
        if not s["shown"].get("howToPlayPanel"):
            return s
        s = self.game.wait_for("the card's texts", lambda s: s["labels"].get(
            "howToPlayPanelTitle", {}).get("text"), 5)
        self.expect_labels(s, {"howToPlayPanelTitle": self.text("HOWTO_TITLE"),
                               "howToPlayNextText": self.text("HOWTO_NEXT")})
        self.shot("how-to-play")
        page = s["labels"]["howToPlayPageText"]["text"]
        s = self.tap("HowToPlay.Next", lambda s: s["labels"]["howToPlayPageText"]["text"] != page,
                     "the card's next page")
        return self.tap("HowToPlay.Close", lambda s: not s["shown"].get("howToPlayPanel"),
                        "the card closed")

    # --- the tour

    # --- the day's report

    def day_report(self, shot, restarted=False):
        """The report at the day's end: the day's figures over the held nest, closed by a tap."""
        g = self.game
        s = g.wait_for("the day's report", lambda s: s["shown"].get("dayReportPanel") and
                       "DayReportPanel.Close" in s["touch"], 10)
        day = s["user"]["dayCount"] if restarted else s["user"]["dayCount"] - 1
        key = "REPORT_TITLE_RESTART" if restarted else "REPORT_TITLE"
        self.expect_labels(s, {"dayReportTitleText": self.text(key, day),
                               "dayReportCloseText": self.text("REPORT_CLOSE")})
        if restarted and not s["labels"]["dayReportRestartText"]["text"]:
            raise TourFailure("the report of a day that starts over does not say why")
        if not s["timeHeld"]:
            raise TourFailure("the nest goes on under the day's report")
        self.shot(shot)
        return self.tap("DayReportPanel.Close", lambda s: not s["shown"].get("dayReportPanel")
                        and not s["timeHeld"], "the report closed")

    # --- the wave's banner and the nest's news

    def wave_banner(self):
        """Ten seconds before the day ends: the banner counts the coming enemies, the columns
        where they drop are marked, and arrows point to the marks out of view."""
        g = self.game
        # The day clock announces the wave in its routine step, the banner shows it at the next
        # frame's update: wait for both.
        s = g.wait_for("the wave's banner",
                       lambda s: s["wave"]["announced"] and s["labels"]["waveBannerText"]["shown"],
                       300, every=1)
        count = s["user"]["dayCount"]
        left = s["day"]["lastDayTime"]
        text = s["labels"]["waveBannerText"]
        # The clock may tick between the banner's refresh and the dump.
        wanted = [self.text("WAVE_COMING", count, t) for t in (left, left + 1)]
        if not text["shown"] or text["text"] not in wanted:
            raise TourFailure(f"the banner reads {text['text']!r}, expected one of {wanted}")
        self.expect_labels(s, {"waveBannerHint": self.text("WAVE_WHERE")})
        marked = sum(drop["count"] for drop in s["wave"]["drops"])
        if len(s["wave"]["plan"]) != count or marked != count:
            raise TourFailure(f"day {count} announces {s['wave']['plan']} marked {s['wave']['drops']}")
        if s["edgeArrows"] < 1:
            raise TourFailure("no arrow points to the marked columns out of view")
        self.shot("wave-banner")

    def wave_left_over(self):
        """The enemies still in the nest when the day nears its end: the banner counts them and
        says the day will start over, the arrows lead to them and a tap on one shows it; when
        the day starts over they hunt."""
        g = self.game
        # Ten seconds of the day are left at the next tick (the clock moved as an extension
        # would move it): the banner's moment finds the enemies.
        g.request(["day-time 11"])
        s = g.wait_for("the banner of enemies left", lambda s: s["wave"]["bannerUp"] and
                       s["labels"]["waveBannerText"]["shown"], 10, game_time=True)
        if not s["enemies"]:
            self.log("    the soldiers beat the wave before the banner")
            return s
        left, count = s["day"]["lastDayTime"], len(s["enemies"])
        wanted = [self.text("WAVE_REMAINING", count, t) for t in (left, left + 1)]
        if s["labels"]["waveBannerText"]["text"] not in wanted or s["wave"]["plan"]:
            raise TourFailure(f"the banner reads {s['labels']['waveBannerText']['text']!r} with "
                              f"plan {s['wave']['plan']}, expected one of {wanted} and no plan")
        self.expect_labels(s, {"waveBannerHint": self.text("WAVE_BLOCKED_FIND")})
        self.shot("wave-left-over")
        s = g.state(touch=True)
        arrows = [i for i in s["touchItems"]["items"] if i["path"].endswith("edgeArrow")]
        if arrows:
            # A real click on an arrow at the view's edge centres the view on what it points at.
            before = s["touchItems"]["camera"]["center"]
            g.tap_item(s, arrows[0])
            g.wait_for("the view moved to the enemy", lambda t: g.state(touch=True)
                       ["touchItems"]["camera"]["center"] != before, 5)
            self.shot("wave-arrow-tapped")
        else:
            self.log("    every enemy left is in view: no arrow to tap")
        s = g.wait_for("the day started over", lambda s: s["day"]["restartsInARow"] >= 1 or
                       not s["enemies"], 20, game_time=True)
        if s["day"]["restartsInARow"] >= 1:
            s = self.day_report("day-report-restart", restarted=True)
        if s["enemies"] and not all(e["hunting"] for e in s["enemies"]):
            raise TourFailure(f"enemies left over do not hunt: {s['enemies']}")
        return s

    def news_shown(self, s, text):
        return any(label["shown"] and label["text"] == text
                   for name, label in s["labels"].items() if name.startswith("newsText"))

    def wave_cleared(self, s):
        """The beaten wave is told with the stars it paid."""
        text = self.text("WAVE_CLEARED", 3)
        if not self.news_shown(s, text):
            s = self.game.wait_for("the cleared wave's line", lambda s: self.news_shown(s, text), 5)
        self.shot("wave-cleared")

    def death(self):
        """A soldier falls (its last hit points taken through the automation, as a fight's
        outcome cannot be waited for): the news line names its kind and a grave marks the spot."""
        g = self.game
        s = g.state()
        soldier = next(a for a in s["ants"] if a["type"] == SOLDIER)
        g.request([f"ant-hp {soldier['id']} 0"])
        text = self.text("ANT_DIED", self.text(f"{SOLDIER}_NAME"))
        s = g.wait_for("the death's line", lambda s: self.news_shown(s, text), 5)
        if any(a["id"] == soldier["id"] for a in s["ants"]):
            raise TourFailure("the fallen soldier is still in the colony")
        self.shot("death")
        return s

    def run(self):
        g = self.game
        self.step("boot: the title opens after the settings scene")
        s = g.wait_for("the title", lambda s: s["scene"] == "start" and
                       "StartSceneBtn.StartGame" in s["touch"], 30)
        self.expect_labels(s, {"startGameText": self.text("TITLE_NEW_GAME"),
                               "continueText": self.text("TITLE_CONTINUE"),
                               "exitText": self.text("TITLE_EXIT"),
                               "subtitleText": self.text("TITLE_SUBTITLE")})
        self.shot("title")

        self.step("new game: the nest with a fresh colony")
        s = self.tap("StartSceneBtn.StartGame",
                     lambda s: s["scene"] == "main" and "StatusBtn.Dig" in s["touch"], "the nest")
        s = self.read_card(s)
        self.expect_queen_in_view("a new colony")
        self.expect_counters(s)
        self.expect_labels(s, {"lastTimeText": "03:00", "digButtonText": self.text("COMMAND_DIG"),
                               "childbirthButtonText": self.text("MENU_CHILDBIRTH"),
                               "mapButtonText": self.text("MENU_MAP")})
        if s["user"]["dayCount"] != 1 or [a["type"] for a in s["ants"]] != [0]:
            raise TourFailure(f"a new game should hold only the queen on day 1: {s['ants']}")
        self.shot("nest")

        self.step("dig, the first goal: the goal line says what to do and a ring shows where")
        s = g.state(touch=True)
        goals = s["goals"]
        if goals["current"] != "markDig" or not goals["hint"] or goals["ring"] != "StatusBtn.Dig":
            raise TourFailure(f"a newcomer's first goal is not pointed at: {goals}")
        self.expect_labels(s, {"goalLineText": self.text("GOAL_MARK_DIG", 0, 5)})
        # The hint holds the day (double speed or not) until the goal is done.
        held = s["gameTime"]
        self.shot("goal-dig")
        self.tap("StatusBtn.Dig", lambda s: s["goals"]["ring"].startswith("cell "),
                 "the ring on a cell")
        s = g.state(touch=True)
        targets = []
        while s["goals"]["current"] == "markDig":
            if s["gameTime"] != held:
                raise TourFailure(f"the day ran from {held} to {s['gameTime']} under the hint")
            cell = tuple(int(n) for n in s["goals"]["ring"].split()[1:])
            if s["soil"]["states"][cell[0]][cell[1]] != FILLED:
                raise TourFailure(f"the ring points at cell {cell}, which is not soil")
            step = s["goals"]["step"]
            self.tap_cell(s, cell)
            s = g.wait_for(f"cell {cell} marked", lambda s, n=step: s["goals"]["step"] != n or
                           s["goals"]["current"] != "markDig")
            targets.append(cell)
            if len(targets) == 1:
                self.shot("dig")
            s = g.state(touch=True)
        if len(targets) != 5:
            raise TourFailure(f"the first goal took {len(targets)} cells, not 5")
        s = g.wait_for("the goal done", lambda s: s["labels"]["goalLineText"]["text"] ==
                       self.text("GOAL_DONE", self.text("GOAL_MARK_DIG", 5, 5)), 5)
        self.shot("goal-done")
        s = g.wait_for("the next goal", lambda s: s["labels"]["goalLineText"]["text"] ==
                       self.text("GOAL_HATCH_WORKER"), 10)
        if s["goals"]["ring"] != "PanelManager.ShowChildbirth":
            raise TourFailure(f"the second goal is not pointed at: {s['goals']}")
        # The first cells marked lie next to the queen: the ants dig them first.
        targets = targets[:2]
        # The expedition map finds its first enemy colony after five minutes of wall-clock time
        # (its watch waits in game time, which the hint held); the wall clock alone moves on.
        g.request(["clock +301"])
        s = g.wait_for("an enemy colony", lambda s: len(s["crops"]) == 1)
        self.expect_labels(s, {"cropCountText": "1"})
        s = self.tap("GameSpeedManager.TwoTime", lambda s: s["timeScale"] == 2, "double speed")
        s = g.wait_for("the marked cells dug out", lambda s: all(
            s["soil"]["states"][x][y] == DIGED for x, y in targets), 40, every=1)
        if s["user"]["soilCount"] < 2:
            raise TourFailure(f"digging two cells gave {s['user']['soilCount']} soil")
        self.expect_counters(s)

        self.step("hatch: two workers for food")
        self.hatch([("ChildbirthBtn.CreateWorker", WORKER, 50)] * 2, shot=True)

        self.step("food: a piece dropped on an open cell, the game paused")
        # Paused, so that no walking ant steps between the aim and the click.
        s = self.tap("GameSpeedManager.StopTime", lambda s: s["timeScale"] == 0, "the pause")
        self.tap("StatusBtn.Food", lambda s: s["user"]["status"] == FOOD, "the food command")
        s = g.state(touch=True)
        queen = s["ants"][0]
        # Right on the queen's cell: outside the selection mode a press passes an ant by and
        # reaches the cell it stands on.
        if any("antRoot" in i["path"] for i in s["touchItems"]["items"]):
            raise TourFailure("an ant takes presses outside the selection mode")
        cell = (queen["x"], queen["y"])
        if (s["soil"]["states"][cell[0]][cell[1]] != DIGED or
                not self.reachable(s, self.cells(s)[cell])):
            raise TourFailure(f"the queen's open cell {cell} does not take a tap")
        foods = len(s["foods"])
        self.tap_cell(s, cell)
        s = g.wait_for("the food on the ground", lambda s: len(s["foods"]) == foods + 1)
        if s["foods"][-1]["x"] != cell[0]:
            raise TourFailure(f"the food lies at {s['foods'][-1]}, not in the column of {cell}")

        self.step("combine: two workers picked while paused give a veteran worker")
        s = self.tap("StatusBtn.FocusAnt", lambda s: s["user"]["status"] == FOCUS and
                     "ChoiceManager.CombinationAnt" in s["touch"], "the selection panel")
        self.pick(WORKER, 2)
        self.shot("combine")
        known = list(s["discovered"])
        s = self.tap("ChoiceManager.CombinationAnt",
                     lambda s: any(a["type"] == WORKER_UP for a in s["ants"]), "a veteran worker")
        if WORKER_UP not in s["discovered"] or any(a["type"] == WORKER for a in s["ants"]):
            raise TourFailure(f"combining left {s['ants']}, discovered {s['discovered']}")
        # The queen is pinned at home, among the soldiers, before the night's enemies come.
        self.pick(QUEEN, 1)
        s = self.tap("StatusBtn.FixedAnt", lambda s: not s["ants"][0]["movePassivle"],
                     "the queen pinned")
        s = self.tap("GameSpeedManager.TwoTime", lambda s: s["timeScale"] == 2, "double speed")
        if WORKER_UP not in known:
            # A kind made for the first time is announced.
            s = g.wait_for("the discovery panel",
                           lambda s: "LibraryManager.CloseDiscoveryAntPanel" in s["touch"])
            self.shot("discovery")
            s = self.tap("LibraryManager.CloseDiscoveryAntPanel",
                         lambda s: "LibraryManager.CloseDiscoveryAntPanel" not in s["touch"],
                         "the discovery panel closed")

        self.step("hatch: six soldiers to guard the pinned queen")
        s = self.tap("StatusBtn.Dig", lambda s: s["user"]["status"] == DIG, "the dig command")
        self.hatch([("ChildbirthBtn.CreateSolider", SOLDIER, 60)] * 6)

        self.step("goals: the first three are ticked off in the checklist beside Find")
        # (The queen was pinned in the tunnel she walked into: the fourth goal may be done too.)
        s = g.wait_for("the third goal done", lambda s: "hatchSoldier" in s["goals"]["done"])
        if s["goals"]["done"][:3] != ["markDig", "hatchWorker", "hatchSoldier"] or \
                s["goals"]["hint"]:
            raise TourFailure(f"the goals after three: {s['goals']}")
        s = self.tap("GoalManager.ShowGoals", lambda s: s["shown"].get("goalsPanel"),
                     "the checklist")
        self.expect_labels(s, {"goalsPanelTitle": self.text("GOALS_TITLE"),
                               "goalRow2Text": self.text("GOAL_HATCH_WORKER"),
                               "goalRow4Text": self.text("GOAL_PIN_QUEEN")})
        self.shot("goals")
        s = self.tap("GoalManager.CloseGoals", lambda s: not s["shown"].get("goalsPanel"),
                     "the checklist closed")

        self.step("library: the chosen kind's page, the grid of kinds and another kind's page")
        # It opens on the kind chosen last (the queen's in this colony), ready to choose and create.
        s = self.tap("PanelManager.ShowLibraryPanel",
                     lambda s: s["shown"].get("libraryPanel") and
                     "LibraryManager.CloseLibraryDetail" in s["touch"], "the library on a page")
        self.expect_labels(s, {"libraryPanelTitle": self.text("LIBRARY_TITLE"),
                               "libraryNameText": self.text("0_NAME")})
        for binding in ("LibraryManager.ChoiceLibraryAnt", "LibraryManager.CreateLibraryAnt"):
            if binding not in s["touch"]:
                raise TourFailure(f"the queen's page offers no {binding} within reach")
        self.shot("library-queen")
        s = self.tap("LibraryManager.CloseLibraryDetail",
                     lambda s: "LibraryManager.CloseLibraryDetail" not in s["touch"], "the grid")
        found = s["labels"]["discoveredCountText"]["text"]
        if f"{len(s['discovered'])} / 29" not in found:
            raise TourFailure(f"the library counts {found!r} with {len(s['discovered'])} found")
        self.shot("library")
        s = g.state(touch=True)
        entries = [i for i in s["touchItems"]["items"] if i["path"].endswith("LibraryItem") and
                   self.reachable(s, i)]
        if not entries:
            raise TourFailure("no library entry takes a tap")
        g.tap_item(s, entries[0])
        s = g.wait_for("a kind's page", lambda s: "LibraryManager.CloseLibraryDetail" in s["touch"])
        names = {text for key, text in self.texts.items() if key.endswith("_NAME")}
        if not any(l["shown"] and l["text"] in names for l in s["labels"].values()):
            raise TourFailure("the kind's page shows no kind's name in this language")
        self.shot("library-page")
        s = self.tap("LibraryManager.CloseLibraryDetail",
                     lambda s: "LibraryManager.CloseLibraryDetail" not in s["touch"],
                     "the page closed")
        s = self.tap("PanelManager.ShowLibraryPanel",
                     lambda s: not s["shown"].get("libraryPanel"), "the library closed")

        self.step("buildings: a trap placed for stars")
        s = self.tap("PanelManager.ShowBuildingPanel",
                     lambda s: s["shown"].get("buildingPanel"), "the building panel")
        self.expect_labels(s, {"buildingPanelTitle": self.text("BUILDING_TITLE"),
                               "trapCreatePayTextCaption": self.text("BUILDING_TRAP")})
        self.shot("buildings")
        stars = s["user"]["starCount"]
        s = self.tap("BuildingManager.BuildingTrapStatus",
                     lambda s: "BuildingManager.BuildingFix" in s["touch"], "the trap's blueprint")
        s = self.tap("BuildingManager.BuildingFix", lambda s: len(s["buildings"]) == 1, "the trap")
        if s["user"]["starCount"] != stars - 10:
            raise TourFailure(f"the trap cost {stars - s['user']['starCount']} stars, not 10")
        self.expect_counters(s)

        self.step("wave: the day ends and the enemies are fought off")
        # A day is 180 s of game time: at double speed the tour waits about a minute and a half.
        s = g.state()
        stars = s["user"]["starCount"]
        self.log(f"    {s['day']['lastDayTime']} s left in the day")
        if s["day"]["lastDayTime"] > 15:
            # The rest of the day passes at once, as a watched advert moves the clock.
            g.request(["day-time 15"])
        self.wave_banner()
        s = g.wait_for("the end of day 1", lambda s: s["user"]["dayCount"] == 2, 400, every=2,
                       game_time=True)
        s = self.day_report("wave-report")
        self.expect_counters(s)
        if s["enemies"]:
            self.shot("wave")
        if s["enemies"]:
            s = self.wave_left_over()
        # Once the day has started over, the enemies left hunt the nearest ant. Whether the
        # soldiers or the hunter strike first depends on how fast the machine's frames come (a
        # slow one has lost the queen to it), so the soldiers' blow is struck for them, as an
        # ant's blow would strike it: the kill pays its stars and clears the wave.
        for enemy in s["enemies"]:
            g.request([f"enemy-hp {enemy['id']} 0"])
        s = g.wait_for("the wave beaten", lambda s: not s["enemies"], 20, every=1,
                       game_time=True)
        self.wave_cleared(s)
        s = self.death()
        if not any(a["type"] == QUEEN for a in s["ants"]):
            raise TourFailure("the queen did not survive the wave")
        if s["user"]["starCount"] != stars + 3:
            raise TourFailure(f"beating day 1's one enemy gave {s['user']['starCount'] - stars} "
                              "stars, not 3")
        self.expect_counters(s)

        self.step("map: an enemy colony and a raid party of one soldier")
        s = self.tap("PanelManager.GoMap", lambda s: s["scene"] == "map" and
                     "EnemyCropsItem.SelectEnemyCrops" in s["touch"], "the map")
        self.expect_labels(s, {"mapTitleText": self.text("MAP_TITLE"),
                               "goHomeButtonText": self.text("MAP_GO_HOME")})
        self.shot("map")
        s = self.tap("EnemyCropsItem.SelectEnemyCrops",
                     lambda s: s["shown"].get("enemyPanel"), "the colony's panel")
        # A slow machine may have seen a second colony come while the map opened, and the tap
        # opens whichever lies under it: the panel must tell one of them, and the raid follows it.
        shown = [c for c in s["crops"] if all(
            s["labels"].get(name, {}).get("text") == text for name, text in (
                ("damageText", self.text("CROPS_POWER_MESSAGE", c["attack"])),
                ("distanceText", self.text("CROPS_DISTANCE_MESSAGE", c["distance"]))))]
        if not shown:
            raise TourFailure("the colony's panel tells no colony of the map: "
                              f"{s['labels'].get('damageText')}, {s['crops']}")
        colony = shown[0]
        self.expect_labels(s, {"damageText": self.text("CROPS_POWER_MESSAGE", colony["attack"]),
                               "distanceText": self.text("CROPS_DISTANCE_MESSAGE",
                                                         colony["distance"])})
        self.tap("MapMenuManager.ShowAnts", lambda s: s["shown"].get("antsPanel"), "the party")
        s = g.state(touch=True)
        kinds = [item["antType"] for item in s["cropsInfo"]["libraryItems"]]
        entries = [i for i in s["touchItems"]["items"]
                   if i.get("binding") == "MapLibraryItem.LibraryItemClick"]
        if len(entries) != len(kinds) or SOLDIER not in kinds:
            raise TourFailure(f"the party panel lists {len(entries)} entries for the kinds {kinds}")
        g.tap_item(s, entries[kinds.index(SOLDIER)])
        s = g.wait_for("the soldiers chosen",
                       lambda s: s["cropsInfo"]["librayChoiceAnt"] == SOLDIER)
        s = self.tap("MapAntManager.PutAntExpedition",
                     lambda s: s["labels"]["attackDamageText"]["text"] !=
                     self.text("HOME_ANT_DAMAGE", 0), "a soldier in the party")
        self.shot("party")
        s = self.tap("MapMenuManager.ShowAttackConfirm",
                     lambda s: "MapAntManager.StartAttack" in s["touch"], "the question")

        self.step("raid: the party leaves, the nest shows the raid and its result")
        s = self.tap("MapAntManager.StartAttack", lambda s: s["scene"] == "main" and
                     "StatusBtn.Dig" in s["touch"], "the nest")
        if not s["crops"][0]["doAttack"] or len(s["crops"][0]["attackAnts"]) != 1:
            raise TourFailure(f"the raid is not under way: {s['crops'][0]}")
        s = g.wait_for("the raid's countdown", lambda s: s["labels"].get(
            "cropsReturnTimeText", {}).get("shown"))
        home = [a["id"] for a in s["ants"]]
        # The raid lasts the colony's distance in seconds of wall-clock time: the wall clock
        # alone is moved on.
        g.request([f"clock +{colony['distance'] + 1}"])
        s = g.wait_for("the raid's result", lambda s: s["shown"].get("resultCropsPanel"), 10)
        won = s["labels"]["resultCropsTitle"]["text"] == self.text("CROPS_SUCCESS")
        # Survivors of a won raid come home as ants again; a lost raid loses the party.
        returned = len([a for a in s["ants"] if a["id"] not in home])
        if (s["crops"] == []) != won or (returned and not won):
            raise TourFailure(f"a raid {'won' if won else 'lost'} left the colonies {s['crops']} "
                              f"and brought {returned} ants home")
        self.expect_labels(s, {
            "resultCropsTitle": self.text("CROPS_SUCCESS" if won else "CROPS_FALE"),
            "resultCropsLoseAntText": self.text("CROPS_LOSE_ANT", 1 - returned),
            "resultCropsReturnAntText": self.text("CROPS_RETURN_ANT", returned),
            "resultCropsGetFood": self.text("CROPS_GET_FOOD", colony["food"] if won else 0),
            "resultCropsGetStar": self.text("CROPS_GET_STAR", colony["star"] if won else 0)})
        self.shot("raid-result")
        s = self.tap("PanelManager.CloseResultCropsPanel",
                     lambda s: not s["shown"].get("resultCropsPanel"), "the result closed")
        self.expect_counters(s)

        self.step("back home: the map's way back to the nest")
        s = self.tap("PanelManager.GoMap", lambda s: s["scene"] == "map" and
                     "MapMenuManager.GoHome" in s["touch"], "the map")
        s = self.tap("MapMenuManager.GoHome", lambda s: s["scene"] == "main" and
                     "StatusBtn.Dig" in s["touch"], "the nest")
        self.expect_counters(s)

        self.step("leave: the colony is saved and the title comes back")
        s = self.tap("PanelManager.ShowExit", lambda s: s["shown"].get("exitPanel"), "the question")
        self.expect_labels(s, {"exitQuestionText": self.text("EXIT_QUESTION"),
                               "exitYesText": self.text("EXIT_YES")})
        kept = self.colony(s)
        s = self.tap("PanelManager.ExitApplication", lambda s: s["scene"] == "start" and
                     "StartSceneBtn.Continue" in s["touch"], "the title")

        self.step("continue: the saved colony comes back")
        s = self.tap("StartSceneBtn.Continue", lambda s: s["scene"] == "main" and
                     "StatusBtn.Dig" in s["touch"], "the nest")
        now = self.colony(s)
        for what, before, after in zip(["counters", "ants", "buildings"], kept, now):
            if before != after:
                raise TourFailure(f"the {what} came back as {after}, were {before}")
        self.expect_counters(s)
        self.shot("continue")
        self.first_view()

    # --- the queen in view, the game over, retrying the day, the new-game question

    def expect_queen_in_view(self, when):
        """The queen's touch area lies whole on the screen and under no button, bar or stick."""
        s = self.game.state(touch=True)
        queen = next(a for a in s["ants"] if a["type"] == QUEEN)
        cell = self.cells(s)[(queen["x"], queen["y"])]["rect"]
        items = s["touchItems"]["items"]
        # Outside the selection mode an ant takes no press, so the dump lists none: her touch
        # area is the 72 x 72 square over the middle of her 96 x 96 cell.
        x, y = cell[0], cell[1]
        w, h = cell[2] * 0.75, cell[3] * 0.75
        if abs(x) * 2 > 720 - w or abs(y) * 2 > 1280 - h:
            raise TourFailure(f"{when}: the queen is out of view at canvas ({x:.0f}, {y:.0f})")
        for item in items:
            ix, iy, iw, ih = item["rect"]
            if item["layer"] == "canvas" and abs(ix - x) * 2 < iw + w and abs(iy - y) * 2 < ih + h:
                raise TourFailure(f"{when}: {item['path']} lies over the queen")
        return s

    def first_view(self):
        g = self.game
        self.step("continued: the queen in view")
        self.expect_queen_in_view("the continued colony")

        self.step("game over: the nest stops and the panel tells the colony's figures")
        s = g.state()
        day, kinds = s["user"]["dayCount"], len(s["discovered"])
        queen = next(a for a in s["ants"] if a["type"] == QUEEN)
        g.request([f"ant-hp {queen['id']} 0"])
        s = g.wait_for("the game-over panel", lambda s: s["shown"].get("endingPanel") and
                       "PanelManager.RetryDay" in s["touch"])
        self.expect_labels(s, {"gameOverText": self.text("GAME_OVER"),
                               "endingDaysText": self.text("GAME_OVER_DAYS", day - 1),
                               "endingKindsText": self.text("GAME_OVER_KINDS", kinds, 29),
                               "endingRetryText": self.text("GAME_OVER_RETRY"),
                               "endingNewText": self.text("GAME_OVER_NEW"),
                               "endingBackText": self.text("GAME_OVER_BACK")})
        # Nine ants hatched or combined on the way, one enemy at least beaten.
        for label, key, least in (("endingHatchedText", "GAME_OVER_HATCHED", 9),
                                  ("endingKilledText", "GAME_OVER_KILLED", 1)):
            shown = s["labels"][label]["text"]
            if not any(shown == self.text(key, n) for n in range(least, 1000)):
                raise TourFailure(f"{label} reads {shown!r}")
        frozen = s["gameTime"]
        time.sleep(1)
        s = g.state()
        if not s["timeHeld"] or s["gameTime"] != frozen:
            raise TourFailure(f"the nest goes on under the game-over panel: {s['gameTime']}")
        # The colony's days are plotted, the day of the loss the last of them.
        self.expect_labels(s, {"chartAntsTitle": self.text("CHART_ANTS"),
                               "chartFoodTitle": self.text("CHART_FOOD"),
                               "chartKillsTitle": self.text("CHART_KILLS"),
                               "chartKillsLast": self.text("CHART_DAY", day)})
        self.shot("game-over")

        self.step("retry the day: the colony as the day began")
        s = self.tap("PanelManager.RetryDay", lambda s: s["scene"] == "main" and
                     not s["shown"].get("endingPanel") and "StatusBtn.Dig" in s["touch"] and
                     any(a["type"] == QUEEN for a in s["ants"]), "the day again")
        if s["user"]["dayCount"] != day or s["timeHeld"]:
            raise TourFailure(f"the retried day is {s['user']['dayCount']}, not {day}")
        self.expect_counters(s)
        self.expect_queen_in_view("the retried day")
        self.shot("retry")

        self.step("new game: the title asks before the saved colony is replaced")
        self.tap("PanelManager.ShowExit", lambda s: s["shown"].get("exitPanel"), "the question")
        self.tap("PanelManager.ExitApplication", lambda s: s["scene"] == "start" and
                 "StartSceneBtn.StartGame" in s["touch"], "the title")
        s = self.tap("StartSceneBtn.StartGame", lambda s: s["shown"].get("newGamePanel") and
                     "StartSceneBtn.ConfirmNewGame" in s["touch"], "the new-game question")
        self.expect_labels(s, {"newGameQuestionText": self.text("NEW_GAME_QUESTION"),
                               "newGameYesText": self.text("NEW_GAME_YES"),
                               "newGameNoText": self.text("NEW_GAME_NO")})
        self.shot("new-game-question")
        s = self.tap("StartSceneBtn.CloseNewGame", lambda s: not s["shown"].get("newGamePanel"),
                     "the question answered no")
        self.step("records: the lost colony's best and its days, kept on the title")
        s = self.tap("RecordsPanel.Open", lambda s: s["shown"].get("recordsPanel") and
                     "RecordsPanel.Close" in s["touch"], "the records")
        records = s["records"]
        if records["mostDays"] < day - 1 or not records["longestGame"]:
            raise TourFailure(f"the records do not hold the lost colony: {records}")
        self.expect_labels(s, {"recordsTitleText": self.text("RECORDS_TITLE"),
                               "recordsDaysText": self.text("RECORDS_DAYS", records["mostDays"]),
                               "chartAntsTitle": self.text("CHART_ANTS")})
        self.shot("records")
        s = self.tap("RecordsPanel.Close", lambda s: not s["shown"].get("recordsPanel") and
                     "StartSceneBtn.StartGame" in s["touch"], "the title again")
        if s["scene"] != "start" or not s["store"].get("antData"):
            raise TourFailure("answering no did not keep the saved colony")
        self.tap("StartSceneBtn.StartGame", lambda s: s["shown"].get("newGamePanel"),
                 "the question again")
        s = self.tap("StartSceneBtn.ConfirmNewGame", lambda s: s["scene"] == "main" and
                     "StatusBtn.Dig" in s["touch"], "a new colony")
        if s["user"]["dayCount"] != 1 or [a["type"] for a in s["ants"]] != [QUEEN]:
            raise TourFailure(f"the new colony is not new: {s['ants']}")
        self.expect_queen_in_view("the replacing colony")
        self.todays_colony()

    def todays_colony(self):
        """Today's colony: asked for like a new game, it opens a nest that says it is the day's."""
        self.step("today's colony: the title offers it with its date, and asks before replacing")
        self.tap("PanelManager.ShowExit", lambda s: s["shown"].get("exitPanel"), "the question")
        s = self.tap("PanelManager.ExitApplication", lambda s: s["scene"] == "start" and
                     "StartSceneBtn.StartTodaysColony" in s["touch"], "the title")
        self.expect_labels(s, {"todaysColonyText": self.text("TITLE_TODAYS_COLONY")})
        line = s["labels"]["todaysColonyDateText"]["text"]
        date = line[:10]
        if line != self.text("TITLE_TODAYS_NEW", date) and \
                not any(line == self.text("TITLE_TODAYS_BEST", date, n) for n in range(1000)):
            raise TourFailure(f"the title's line under today's colony reads {line!r}")
        self.shot("title-todays-colony")
        s = self.tap("StartSceneBtn.StartTodaysColony", lambda s: s["shown"].get("newGamePanel")
                     and "StartSceneBtn.ConfirmNewGame" in s["touch"], "the new-game question")
        s = self.tap("StartSceneBtn.ConfirmNewGame", lambda s: s["scene"] == "main" and
                     "StatusBtn.Dig" in s["touch"], "today's colony")
        if s["daily"] != {"daily": True, "date": date}:
            raise TourFailure(f"the nest is not the colony of {date}: {s['daily']}")
        self.expect_labels(s, {"dailyBadgeText": self.text("NEST_TODAYS_COLONY"),
                               "dailyDateText": date})
        if not s["labels"]["dailyBadgeText"]["shown"]:
            raise TourFailure("the nest does not say it is today's colony")
        if s["user"]["dayCount"] != 1 or [a["type"] for a in s["ants"]] != [QUEEN]:
            raise TourFailure(f"today's colony is not new: {s['ants']}")
        self.shot("todays-colony")


def main():
    game, language, work, language_file = sys.argv[1:5]
    try:
        tour = Tour(game, language, work, language_file)
    except TourFailure as failure:
        print(f"tour ({language}) could not start: {failure}", file=sys.stderr)
        return 1
    try:
        tour.run()
        code = tour.game.finish()
        if code != 0:
            raise TourFailure(f"the game ended with exit code {code}")
    except TourFailure as failure:
        print(f"tour ({language}) failed at '{tour.step_name}': {failure}", file=sys.stderr)
        return 1
    finally:
        tour.game.kill()
    for fault in tour.game.faults:
        print(f"tour ({language}) fault: {fault}")
    tour.log(f"tour ({language}) done: {tour.game.clicks} real clicks, {tour.shots} screenshots")
    return 0


if __name__ == "__main__":
    sys.exit(main())
