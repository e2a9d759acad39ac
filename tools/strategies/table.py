#!/usr/bin/env python3
"""Prints the results of play.py as a table: one row a strategy, one cell a seed.

    tools/strategies/table.py /tmp/strat/new [/tmp/strat/old]
    tools/strategies/table.py --repeats /tmp/strat/new-a /tmp/strat/new-b /tmp/strat/new-c
"""
import glob, json, os, statistics, sys

NAMES = {1: "small room, wait", 2: "dig wide, hatch", 3: "rush combinations",
         4: "traps and stings", 5: "grant every kind", 6: "seal the queen"}


def cell(r):
    if r.get("error"):
        return "error: " + r["error"]
    fell = "alive" if r["fell"] is None else f"fell d{r['fell']}"
    if r.get("stalled"):
        fell = f"stalled d{r['day']}"
    stuck = "stuck " + ",".join(str(i) for i, _ in r["stuck"]) if r["stuck"] else "no"
    return (f"{fell}; waves {r['waves']}; killed {r['killed']}"
            + (f" (+{r['left']} left)" if r.get("left") else "")
            + f"; restarts {r['restarts']} (run {r['longestRun']}); stuck: {stuck}")


def load(root):
    rows = {}
    for f in sorted(glob.glob(os.path.join(root, "*", "result.json"))):
        r = json.load(open(f))
        rows.setdefault(r["strategy"], {})[r["seed"]] = r
    return rows


def end(r):
    if r.get("error"):
        return "error"
    if r.get("stalled"):
        return f"stalled d{r['day']}"
    return "alive" if r["fell"] is None else f"d{r['fell']}"


def spread(values):
    return f"{statistics.median(values):g} ({min(values)}-{max(values)})"


if sys.argv[1] == "--repeats":
    # one cell a seed: how each repeat of the game ended, repeats separated by /
    runs = [load(root) for root in sys.argv[2:]]
    seeds = sorted({s for rows in runs for v in rows.values() for s in v})
    print("| strategy | " + " | ".join(f"seed {s}" for s in seeds) + " |")
    print("|---" * (len(seeds) + 1) + "|")
    for k in sorted(runs[0]):
        print(f"| ({k}) {NAMES[k]} | " + " | ".join(
            " / ".join(end(rows[k][s]) if s in rows.get(k, {}) else "-" for rows in runs)
            for s in seeds) + " |")
    # the figures over every game of a strategy: median (least-most)
    print()
    for k in sorted(runs[0]):
        games = [rows[k][s] for rows in runs for s in sorted(rows.get(k, {}))
                 if not rows[k][s].get("error")]
        if not games:
            continue
        fell = [g["fell"] for g in games if g["fell"] is not None]
        cols = sorted({c for g in games for c in g.get("buildingColumns", [])})
        print(f"({k}) {NAMES[k]}, {len(games)} games: queen fell in {len(fell)}"
              + (f", on day {spread(fell)}" if fell else "")
              + f"; waves {spread([g['waves'] for g in games])}"
              + f"; killed {spread([g['killed'] for g in games])}"
              + f"; restarts {spread([g['restarts'] for g in games])}"
              + f", longest run {spread([g['longestRun'] for g in games])}"
              + (f"; buildings at columns {cols[0]}-{cols[-1]}" if cols else ""))
    sys.exit()

for root in sys.argv[1:]:
    rows = load(root)
    seeds = sorted({s for v in rows.values() for s in v})
    print(f"\n{root}\n")
    print("| strategy | " + " | ".join(f"seed {s}" for s in seeds) + " |")
    print("|---" * (len(seeds) + 1) + "|")
    for k in sorted(rows):
        print(f"| ({k}) {NAMES[k]} | " + " | ".join(cell(rows[k][s]) if s in rows[k] else "-"
                                                  for s in seeds) + " |")
