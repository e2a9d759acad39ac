#!/usr/bin/env python3
"""Seeds for fuzz_nest_load: a real saved game, and that game with each bad stored value a
saved colony has been seen to hold (a counter at the top of its range, no queen or two, a queen
in rock, negative resources, soil progress far outside 0-100, a day that never ends, a raid or a
colony clock far in the future, too many colonies or foods, a flipped digit, deleted keys,
damaged copies).

Usage: nest_load_seeds.py SAVE_FILE OUT_DIR   (SAVE_FILE: a formicary.db the game wrote)
"""
import json
import os
import sqlite3
import sys

GAME_KEYS = ["UserManager", "antData", "antIdCount", "DiscoveryDate", "SoilManagerS",
             "SoilManagerP", "enemyData", "enemyIdCount", "enemyCropsData", "enemyCropsIdCount",
             "enemyCropsLastCropsAddTime", "foodData", "foodIdCount", "buildingData",
             "buildingIdCount", "DayManager"]
EXTRA_KEYS = ["saveSeal", "saveGeneration1", "saveGeneration2", "saveGeneration3",
              "saveDayStart"]
TOP = 2147483647


def read(path):
    values = {}
    with sqlite3.connect(path) as db:
        for key, kind, ival, sval in db.execute("SELECT key, kind, ival, sval FROM kv"):
            values[key] = ival if kind == 0 else sval
    return values


def encode(values):
    pieces = []
    for key in GAME_KEYS + EXTRA_KEYS:
        value = values.get(key)
        if value is None:
            pieces.append(b"-")
        elif isinstance(value, int):
            pieces.append(b"i" + str(value).encode())
        else:
            pieces.append(b"s" + value.encode("utf-8", "surrogatepass"))
    return b"\0".join(pieces)


def ant(id_, type_, x, y):
    return {"ID": id_, "X": x, "Y": y, "HP": 50.0, "TYPE": type_, "MOVE_PASSIVLE": True}


def colonies(count, raiding, when):
    return json.dumps([{"doAttack": raiding, "cropsId": i, "attack": 10, "distance": 60,
                        "food": 5, "star": 2, "attackTime": when,
                        "attackAntsS": json.dumps([ant(90, 3, 30, 24)]) if raiding else "[]"}
                       for i in range(count)], separators=(",", ":"))


def foods(count):
    return json.dumps([{"ID": i, "X": i % 61, "Y": 23, "HP": 100.0, "TYPE": 0}
                       for i in range(1, count + 1)], separators=(",", ":"))


def user(food, level, day, star, soil):
    return (f"a,foodCount,{food},i,foodLevel,{level},i,dayCount,{day},i,"
            f"starCount,{star},i,soilCount,{soil},i")


def flip_middle(text):
    middle = len(text) // 2
    return text[:middle] + ("0" if text[middle] != "0" else "1") + text[middle + 1:]


def main():
    save, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    good = read(save)
    unsealed = {k: v for k, v in good.items() if k not in EXTRA_KEYS}
    soil_p = good["SoilManagerP"]
    after_first = soil_p[soil_p.index(",2,"):]
    variants = {
        "healthy": {},
        "id_counters_at_the_top": {"antIdCount": TOP, "foodIdCount": TOP, "enemyIdCount": TOP,
                                   "buildingIdCount": TOP, "enemyCropsIdCount": TOP},
        "no_queen": {"antData": json.dumps([ant(2, 3, 30, 24)])},
        "two_queens": {"antData": json.dumps([ant(1, 0, 30, 24), ant(7, 0, 31, 24)])},
        "queen_in_rock": {"antData": json.dumps([ant(1, 0, 30, 40)])},
        "negative_resources": {"UserManager": user(-5, -3, -4, -1, -7)},
        "food_level_zero": {"UserManager": user(10, 0, 0, 4, 5)},
        "food_level_99": {"UserManager": user(10, 99, 3, 4, 5)},
        "soil_progress_far_below": {"SoilManagerP": "a,1,-1e+30,f" + after_first},
        "soil_progress_far_above": {"SoilManagerP": "a,1,3e+38,f" + after_first},
        "day_never_ends": {"DayManager": f"a,lastDayTime,{TOP},i"},
        "raid_back_in_9999": {"enemyCropsData": colonies(1, True, "2099-01-01T00:00:00.000Z")},
        "colony_clock_in_2099": {"enemyCropsLastCropsAddTime": "2099-01-01 00:00:00"},
        "a_thousand_colonies": {"enemyCropsData": colonies(1000, False,
                                                           "2026-12-24T00:00:00.000Z")},
        "21_foods": {"foodData": foods(21)},
        "10000_foods": {"foodData": foods(10000)},
        "negative_building_counter": {"buildingIdCount": -5},
        "flipped_soil_digit": {"SoilManagerS": flip_middle(good["SoilManagerS"])},
        "no_building_data": {"buildingData": None},
        "no_day": {"DayManager": None},
        "everything_damaged": {key: flip_middle(good[key]) for key in
                               ["UserManager", "saveGeneration1", "saveGeneration2",
                                "saveGeneration3"] if isinstance(good.get(key), str)},
    }
    for name, change in variants.items():
        values = dict(good)
        values.update(change)
        with open(os.path.join(out, name), "wb") as f:
            f.write(encode({k: v for k, v in values.items() if v is not None}))
        if name != "healthy" and "saveSeal" not in change:
            # The same value in a store from before saves were sealed.
            values = dict(unsealed)
            values.update(change)
            with open(os.path.join(out, name + "_unsealed"), "wb") as f:
                f.write(encode({k: v for k, v in values.items()
                                if v is not None and k not in EXTRA_KEYS}))


if __name__ == "__main__":
    main()
