#!/usr/bin/env python3
"""Plays scripted strategies in headless games and tells how the colony fared.

The game is driven through its `serve` command: the game runs paused between requests, so
the driver's own time does not become game time. Each request runs a few frames at normal
speed, pauses again and dumps the state; the driver decides from the dump what to press.

    tools/strategies/play.py --binary build/release/formicary --out /tmp/strat \
        --strategies 1,2,3,4,5,6 --seeds 1,2,3,4 [--jobs 4] [--days 31] [--trap-start-column 0]
"""
import argparse, datetime, json, os, shutil, subprocess, time
from concurrent.futures import ThreadPoolExecutor

QUEEN, WORKER, SOLDIER = 0, 3, 6  # kinds are numbered in steps of three
KINDS = range(0, 87, 3)
NAMES = ["Quene", "Worker", "Soldier", "WorkerUp", "SoldierUp", "White", "Ninja", "Army", "Aphid",
         "Honey", "Alcohol", "Beggar", "Ice", "Fire", "Zombie", "Rubber", "Steel", "Afro",
         "Glasses", "Crocodile", "Fossil", "Developer", "Millionaire", "Fruit", "Zorb", "Bj",
         "Machine", "Jedi", "Angel"]
K = {n: i * 3 for i, n in enumerate(NAMES)}
# the combination recipes, in the order the game tries them: two ingredients and the result
RECIPES = [(K[a], K[b], K[c]) for a, b, c in [
    ("Worker", "Worker", "WorkerUp"), ("Soldier", "Soldier", "SoldierUp"),
    ("WorkerUp", "SoldierUp", "White"), ("White", "Soldier", "Ninja"), ("Ninja", "Soldier", "Army"),
    ("White", "White", "Aphid"), ("Aphid", "Aphid", "Honey"), ("Aphid", "Honey", "Alcohol"),
    ("Army", "Alcohol", "Beggar"), ("Aphid", "White", "Ice"), ("Soldier", "Alcohol", "Fire"),
    ("Beggar", "Beggar", "Zombie"), ("Honey", "Fruit", "Rubber"), ("Rubber", "Rubber", "Steel"),
    ("Beggar", "Fire", "Afro"), ("Steel", "Ice", "Glasses"), ("Fire", "Rubber", "Crocodile"),
    ("Zombie", "Steel", "Fossil"), ("Glasses", "Afro", "Developer"),
    ("Beggar", "Developer", "Millionaire"), ("Honey", "Honey", "Fruit"),
    ("Millionaire", "Alcohol", "Zorb"), ("Developer", "Millionaire", "Bj"),
    ("Steel", "Rubber", "Machine"), ("Machine", "Fossil", "Jedi"), ("Zorb", "Bj", "Angel")]]
STEP = 5.0  # seconds of game time between decisions
START = datetime.datetime(2026, 12, 23, 10, 0, 0)  # the wall clock when a game starts
STALL_RUN = 25  # restarts of one day in a row after which a game is called stalled


class Game:
    def __init__(self, binary, out, seed):
        self.dir = out
        shutil.rmtree(out, ignore_errors=True)  # a fresh store: a new colony and its first card
        os.makedirs(os.path.join(out, "data"), exist_ok=True)
        self.serve = os.path.join(out, "serve")
        os.makedirs(self.serve, exist_ok=True)
        for f in ("request", "reply"):
            p = os.path.join(self.serve, f)
            if os.path.exists(p):
                os.remove(p)
        script = os.path.join(out, "script.txt")
        with open(script, "w") as f:
            f.write(f"serve {self.serve} 100000000\nquit\n")
        self.log = open(os.path.join(out, "game.log"), "w")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", script, "--seed", str(seed), "--data-dir",
             os.path.join(out, "data"), "--clock", START.isoformat()],
            stdout=self.log, stderr=subprocess.STDOUT)
        self.commands = open(os.path.join(out, "commands.txt"), "w")
        # The wall clock moves on with every frame, paused or not, and the map's colonies come
        # with it. Each request sets it to the time the game itself has run, so that the idle
        # frames while the driver thinks change nothing and a seed repeats.
        self.clock = START

    def req(self, *lines):
        """Runs the lines as one request; returns '' on success or the error."""
        text = "\n".join([f"clock {self.clock.replace(microsecond=0).isoformat()}"] + list(lines)) + "\n"
        self.commands.write(text)
        tmp = os.path.join(self.serve, "request.tmp")
        with open(tmp, "w") as f:
            f.write(text)
        os.rename(tmp, os.path.join(self.serve, "request"))
        reply = os.path.join(self.serve, "reply")
        start = time.time()
        while not os.path.exists(reply):
            if self.proc.poll() is not None:
                raise RuntimeError(f"game ended (code {self.proc.returncode})")
            if time.time() - start > 60:
                raise RuntimeError("no reply in 60 s")
            time.sleep(0.0005)
        time.sleep(0.0005)
        with open(reply) as f:
            answer = f.read()
        os.remove(reply)
        if answer.startswith("ok"):
            return ""
        self.commands.write("# " + answer)
        return answer.strip()

    def click(self, name):
        return self.req(f"click {name}")

    def dump(self):
        path = os.path.join(self.serve, "dump.json")
        self.req(f"dump {path}")
        with open(path) as f:
            return json.load(f)

    def run(self, seconds):
        """Runs the game for that long at normal speed, then pauses it."""
        self.clock += datetime.timedelta(seconds=seconds)
        err = self.req("click GameSpeedManager.OneTime", f"wait {seconds}",
                       "click GameSpeedManager.StopTime")
        if err:  # the speed buttons are hidden (a panel is open): run without them
            self.req(f"wait {seconds}")
        d = self.dump()
        if d["shown"].get("dayReportPanel"):
            # the day's report holds the game until it is closed
            self.click("DayReportPanel.Close")
            d = self.dump()
        # a panel that holds the game ate part of the step: the clock stays on the game's time
        self.clock = START + datetime.timedelta(seconds=d["gameTime"])
        return d

    def close(self):
        try:
            self.req("end")
        except RuntimeError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.close()
        self.commands.close()


def queen(d):
    return next((a for a in d["ants"] if a["type"] == QUEEN), None)


def seconds_left(d):
    m, s = d["labels"]["lastTimeText"]["text"].split(":")
    return int(m) * 60 + int(s)


def dig(g, cells):
    g.click("StatusBtn.Dig")
    for x, y in cells:
        g.req(f"tap-cell {x} {y}")


def hatch(g, d, kinds):
    """Hatches ants of the kinds in turn while the food allows."""
    food = d["user"]["foodCount"]
    price = {WORKER: 50, SOLDIER: 60}
    if food < min(price[k] for k in kinds):
        return
    g.click("PanelManager.ShowChildbirth")
    i = 0
    while len(d["ants"]) + i < 200:
        k = kinds[(len(d["ants"]) + i) % len(kinds)]
        if food < price[k]:
            break
        if g.click("ChildbirthBtn.CreateWorker" if k == WORKER else "ChildbirthBtn.CreateSolider"):
            break
        food -= price[k]
        i += 1
    g.click("PanelManager.ShowChildbirth")
    close_discovery(g)


def close_discovery(g):
    d = g.dump()
    if d["shown"].get("discoveryPanel"):
        g.click("LibraryManager.CloseDiscoveryAntPanel")
    if d["shown"].get("warningBox"):
        pass  # it fades by itself


# ---- strategies: each has a set-up and a step called every STEP seconds ----

class Wait:
    """(1) A 3 x 3 room under the surface in the middle of the nest, then nothing."""
    def setup(self, g, d):
        dig(g, [(x, y) for y in (25, 26, 27) for x in (29, 30, 31)])

    def step(self, g, d):
        pass


class DigHatch:
    """(2) A wide gallery three rows deep from column 20 to 50, and workers and soldiers in
    turn whenever the food pays for one."""
    def setup(self, g, d):
        dig(g, [(x, y) for y in (25, 26, 27) for x in range(20, 51)])

    def step(self, g, d):
        hatch(g, d, [SOLDIER, WORKER])


class Combine:
    """(3) Workers and soldiers in turn as food allows; then, as often as the colony holds two
    ingredient ants of a recipe (the most advanced recipe first), the pair is combined: through
    the library's Create for a discovered kind, by selecting the two ants and Combine for a kind
    not yet discovered."""
    def setup(self, g, d):
        dig(g, [(x, y) for y in (25, 26) for x in range(26, 35)])

    def step(self, g, d):
        hatch(g, d, [WORKER, SOLDIER])
        for _ in range(12):
            d = g.dump()
            by_kind = {}
            for a in d["ants"]:
                by_kind.setdefault(a["type"], []).append(a["id"])
            done = False
            for a, b, c in reversed(RECIPES):
                ids_a, ids_b = by_kind.get(a, []), by_kind.get(b, [])
                pair = ids_a[:2] if a == b else (ids_a[:1] + ids_b[:1])
                if len(pair) < 2:
                    continue
                if c in d["discovered"]:
                    g.click("PanelManager.ShowLibraryPanel")
                    g.req(f"tap-library {c}")
                    g.click("LibraryManager.CreateLibraryAnt")
                    close_discovery(g)
                    if g.dump()["shown"].get("libraryPanel"):
                        g.click("PanelManager.ShowLibraryPanel")
                else:
                    g.click("StatusBtn.FocusAnt")
                    g.req(f"tap-ant {pair[0]}")
                    g.req(f"tap-ant {pair[1]}")
                    g.click("ChoiceManager.CombinationAnt")
                    close_discovery(g)
                    g.click("StatusBtn.FocusAnt")
                after = g.dump()
                if len(after["ants"]) < len(d["ants"]):
                    done = True
                    break
            if not done:
                break


class Buildings:
    """(4) Traps and stings in turn on the surface floor at the entry columns (from the first
    column, 0 unless told otherwise, to 19), placed whenever the stars pay for one."""
    def __init__(self, start_column=0):
        self.next_kind = "trap"
        self.column = start_column

    def setup(self, g, d):
        self.row = 24

    def step(self, g, d):
        price = {"trap": 10, "sting": 15}
        stars = d["user"]["starCount"]
        taken = {(b["x"], b["y"]) for b in d["buildings"]} if isinstance(d["buildings"], list) else set()
        tries = 0
        while stars >= price[self.next_kind] and self.column < 20 and tries < 4:
            tries += 1
            x = self.column * 96 - 2880
            y = 1824 - self.row * 96
            if not d["shown"].get("buildingPanel"):
                g.click("PanelManager.ShowBuildingPanel")
            g.click("BuildingManager.BuildingTrapStatus" if self.next_kind == "trap"
                    else "BuildingManager.BuildingStingStatus")
            # dragged with the plan up: past the view's limit the plan goes on by itself
            g.req(f"camera {x} {y}")
            g.req("frames 1")
            g.click("BuildingManager.BuildingFix")
            g.req("frames 1")
            nd = g.dump()
            if nd["shown"].get("buildingStatusPanel"):
                g.click("BuildingManager.HideBlueprint")
            if nd["shown"].get("buildingPanel"):
                g.click("PanelManager.ShowBuildingPanel")
            new = {(b["x"], b["y"]) for b in nd["buildings"]} - taken
            if new:
                taken |= new
                stars = nd["user"]["starCount"]
                self.next_kind = "sting" if self.next_kind == "trap" else "trap"
                # the plan stops where the view shows no more: build to the right of it
                self.column = max(self.column, max(x for x, _ in new)) + 1
            else:
                self.column += 1
            d = nd


class Grant:
    """(5) Every kind not yet discovered granted from the library, one a step."""
    def setup(self, g, d):
        dig(g, [(x, y) for y in (25, 26) for x in range(26, 35)])

    def step(self, g, d):
        missing = [t for t in KINDS if t not in d["discovered"]]
        if not missing:
            return
        g.click("PanelManager.ShowLibraryPanel")
        g.req(f"tap-library {missing[0]}")
        g.click("LibraryManager.BuyLibraryAnt")
        close_discovery(g)
        if g.dump()["shown"].get("libraryPanel"):
            g.click("PanelManager.ShowLibraryPanel")


class Seal:
    """(6) Two workers dig a shaft under the queen into a pocket three cells wide; the queen is
    moved to the pocket's floor and pinned there, and the shaft is filled above her."""
    def __init__(self):
        self.phase = 0

    def setup(self, g, d):
        q = queen(d)
        self.x = q["x"]
        hatch(g, {"user": {"foodCount": 100}, "ants": d["ants"]}, [WORKER])
        self.shaft = [(self.x, 25), (self.x, 26), (self.x, 27)]
        dig(g, self.shaft + [(self.x - 1, 28), (self.x, 28), (self.x + 1, 28)])

    def soil(self, d, x, y):
        return d["soil"]["states"][x][y]

    def step(self, g, d):
        q = queen(d)
        pocket = self.shaft + [(self.x - 1, 28), (self.x, 28), (self.x + 1, 28)]
        if self.phase == 0 and all(self.soil(d, x, y) == "0" for x, y in pocket):
            # "Move" sends the selected ants: select the queen, then send her down
            g.click("StatusBtn.FocusAnt")
            g.req(f"tap-ant {q['id']}")
            g.click("StatusBtn.QueneMove")
            g.req(f"tap-cell {self.x} 28")
            self.phase = 1
            self.step_seconds = 0.5
        elif self.phase == 1 and (q["x"], q["y"]) == (self.x, 28):
            g.click("StatusBtn.FocusAnt")
            if not any(a.get("choiceFlag") for a in d["ants"] if a["id"] == q["id"]):
                g.req(f"tap-ant {q['id']}")
            g.click("StatusBtn.FixedAnt")
            g.click("StatusBtn.Fill")
            for x, y in reversed(self.shaft[:2]):
                g.req(f"tap-cell {x} {y}")
            self.phase = 2
            self.step_seconds = STEP


STRATEGIES = {1: Wait, 2: DigHatch, 3: Combine, 4: Buildings, 5: Grant, 6: Seal}


def play(binary, out, strategy, seed, days, trap_start_column=0):
    g = Game(binary, out, seed)
    s = Buildings(trap_start_column) if strategy == 4 else STRATEGIES[strategy]()
    r = {"strategy": strategy, "seed": seed, "fell": None, "restarts": 0, "longestRun": 0,
         "killed": 0, "left": 0, "error": None, "stalled": False}
    try:
        # the first card holds the game until it is closed; it is paused in the same request
        g.req("click StartSceneBtn.StartGame", "frames 5", "click HowToPlay.Close",
              "click GameSpeedManager.StopTime")
        d = g.dump()
        if d["shown"].get("GoalManager.CloseHint"):
            # the newcomer's hint holds the day until the first dig is marked, which a colony
            # that never digs never does: closed as a player who knows the game would
            g.click("GoalManager.CloseHint")
            d = g.dump()
        s.setup(g, d)
        d = g.dump()
        born, moved, firstSeen = {}, set(), {}
        enemies = {}
        prev_left, run = seconds_left(d), 0
        day = d["user"]["dayCount"]
        t_prev, frozen = -1.0, 0
        while True:
            s.step(g, d)
            d = g.run(getattr(s, "step_seconds", STEP))
            if d["gameTime"] <= t_prev and not d["shown"].get("endingPanel"):
                frozen += 1
                if frozen > 20:
                    raise RuntimeError("game time does not move on")
            else:
                frozen = 0
            t = t_prev = d["gameTime"]
            q = queen(d)
            g.commands.write(f"# t={t:.0f} day={d['user']['dayCount']} left={seconds_left(d)} "
                             f"queen={q and (q['x'], q['y'], q['hp'])} ants={len(d['ants'])} "
                             f"enemies={[(e['x'], e['y'], e['hp']) for e in d['enemies']]}\n")
            for a in d["ants"]:
                if a["id"] not in born:
                    born[a["id"]] = (a["x"], a["y"])
                    firstSeen[a["id"]] = t
                elif (a["x"], a["y"]) != born[a["id"]]:
                    moved.add(a["id"])
            now = {e["id"]: e for e in d["enemies"]}
            left_now = seconds_left(d)
            restarted = d["user"]["dayCount"] == day and left_now > prev_left + 1
            for i, e in enemies.items():
                if i not in now:
                    if restarted and e.get("hunting") and e.get("unreachableRestarts", 0) >= 1:
                        r["left"] += 1
                    else:
                        r["killed"] += 1
            enemies = now
            if restarted:
                r["restarts"] += 1
                run += 1
                r["longestRun"] = max(r["longestRun"], run)
            if d["user"]["dayCount"] != day:
                run = 0
                day = d["user"]["dayCount"]
            prev_left = left_now
            q = queen(d)
            if q is None or d["shown"].get("endingPanel"):
                r["fell"] = day
                break
            if day > days:
                break
            if run >= STALL_RUN or t > days * 180 * 6:
                r["stalled"] = True  # the same day starts over and over: nothing will change
                break
        r["day"] = day
        r["waves"] = day - 1
        alive = {a["id"]: a for a in d["ants"]}
        r["stuck"] = sorted(
            (i, born[i]) for i, a in alive.items()
            if a["type"] != QUEEN and i not in moved and t - firstSeen[i] >= 180)
        r["ants"] = len(d["ants"])
        r["buildings"] = len(d["buildings"]) if isinstance(d["buildings"], list) else d["buildings"]
        if isinstance(d["buildings"], list):
            r["buildingColumns"] = sorted({b["x"] for b in d["buildings"]})
        r["kinds"] = len(d["discovered"])
        r["gameTime"] = t
        r["newRestartsField"] = d["day"].get("restartsInARow")
        with open(os.path.join(out, "final.json"), "w") as f:
            json.dump(d, f)
    except Exception as e:  # noqa: BLE001 - reported in the table
        r["error"] = str(e)
    finally:
        g.close()
    with open(os.path.join(out, "result.json"), "w") as f:
        json.dump(r, f)
    return r


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--strategies", default="1,2,3,4,5,6")
    p.add_argument("--seeds", default="1,2,3,4")
    p.add_argument("--days", type=int, default=31)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--trap-start-column", type=int, default=0,
                   help="the first column strategy 4 builds at (it goes on to 19)")
    a = p.parse_args()
    games = [(int(s), int(n)) for s in a.strategies.split(",") for n in a.seeds.split(",")]
    with ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(
            lambda sn: play(os.path.abspath(a.binary), os.path.join(a.out, f"s{sn[0]}-seed{sn[1]}"),
                            sn[0], sn[1], a.days, a.trap_start_column), games))
    with open(os.path.join(a.out, "results.json"), "w") as f:
        json.dump(results, f, indent=1)
    for r in results:
        print(json.dumps(r))


if __name__ == "__main__":
    main()
