#!/usr/bin/env python3
"""Writes assets/levels/level2.json and its four maps from the stage table below.

Each stage is laid out along a track that winds from its start: the generator bends the track,
places the mud, water, ravines, cooling pads, dialogue triggers, scripted scenes and winch trees
at shares of its length, and writes the route the autopilot drives. The JSON stays readable and
may be edited by hand afterwards; rerun this script only to lay the stages out afresh.

usage: tools/levelgen/make_level2.py [ASSETS_DIR]
"""
import json
import math
import os
import random
import sys

MAP_SIZE = 900
MAP_RESOLUTION = 361
TRACK_WIDTH = 8
NARROW_WIDTH = 6
# Metres between route points and between track points.
STEP = 20
# The track keeps this far inside the map's rim.
BORDER = 90

# Slopes stay within what the truck climbs in 4x from a standstill (about 8 %).
MAPS = {
    "forest": {
        "name": "Pine Ridge forest",
        "sky": [0.62, 0.72, 0.82], "grass": [0.9, 0.95, 0.85], "rimHeight": 30,
        "hills": [[1.2, 260, 0.4, 30], [0.6, 140, 1.3, 110], [0.25, 60, 2.1, 200]],
        "trees": [("pine", 1400, 11, 60, 9, 15, 3), ("birch", 500, 23, 40, 7, 11, 4)],
    },
    "hills": {
        "name": "Bare hills",
        "sky": [0.66, 0.74, 0.84], "grass": [0.95, 0.92, 0.72], "rimHeight": 40,
        "hills": [[4.5, 520, 0.2, 20], [1.5, 260, 1.1, 95], [0.4, 70, 0.5, 170]],
        "trees": [("pine", 700, 31, 50, 8, 13, 5), ("birch", 300, 37, 40, 6, 10, 5)],
    },
    "river": {
        "name": "River valley",
        "sky": [0.6, 0.72, 0.8], "grass": [0.82, 0.98, 0.8], "rimHeight": 35,
        "hills": [[2.5, 420, 1.6, 0], [0.8, 180, 0.3, 70], [0.25, 60, 1.7, 150]],
        "trees": [("birch", 900, 41, 55, 7, 12, 4), ("pine", 700, 43, 60, 9, 14, 4)],
    },
    "snow": {
        "name": "Snowy pass",
        "sky": [0.8, 0.84, 0.9], "grass": [0.98, 0.98, 1.0], "rimHeight": 55,
        "hills": [[8, 600, 0.9, 45], [2, 240, 2.2, 130], [0.4, 70, 0.2, 10]],
        "trees": [("pine", 1100, 53, 55, 8, 14, 4)],
    },
}

# Mud patches are at most 12 m long, about the truck's length: a truck wholly in mud digs in.
# index, map, length m, weather, what the stage holds (a list of features with a share of the
# track where each sits), the track's turns (degrees per 100 m, one entry a leg), narrow track.
STAGES = [
    (0, "forest", 250, "clear", [("tutorial_1", 0.12), ("mud", 0.55, 7, 0.8)], False),
    (1, "forest", 400, "clear", [("mud", 0.35, 12, 0.62), ("mud", 0.7, 12, 0.6), ("cooling", 0.85)], False),
    (2, "forest", 380, "clear", [("tutorial_2", 0.4), ("tree", 0.5, True), ("mud", 0.78, 12, 0.68)], False),
    (3, "hills", 450, "clear", [("climb", 0.0), ("cooling", 0.9)], False),
    (4, "hills", 420, "clear", [("cooling", 0.45), ("Stage4TruckStop", 1.0)], False),
    (5, "river", 420, "clear", [("ford", 0.55, 0.5)], False),
    (6, "river", 450, "clear", [("mud", 0.35, 12, 0.65), ("l2s6zilboz", 1.0)], False),
    (7, "forest", 500, "clear", [("Tabela", 0.4), ("mud", 0.7, 12, 0.65)], True),
    (8, "forest", 520, "rain", [("mud", 0.3, 12, 0.6), ("mud", 0.65, 12, 0.58), ("cooling", 0.8)], False),
    (9, "forest", 480, "clear", [("tree", 0.35, False), ("tree", 0.7, False), ("mud", 0.5, 12, 0.65)], False),
    (10, "hills", 520, "clear", [("cliff", 0.45, 1), ("cooling", 0.75)], True),
    (11, "river", 560, "clear", [("mud", 0.3, 12, 0.6), ("ford", 0.5, 0.5), ("mud", 0.72, 12, 0.6)], False),
    (12, "forest", 600, "clear", [("CarFreer", 0.0), ("Tabela", 0.3), ("Tabela", 0.7), ("mud", 0.5, 12, 0.62)], True),
    (13, "forest", 560, "rain", [("mud", 0.2, 12, 0.55), ("mud", 0.33, 12, 0.55), ("cooling", 0.45),
                                 ("mud", 0.6, 12, 0.55), ("mud", 0.73, 12, 0.55), ("cooling", 0.88)], False),
    (14, "hills", 600, "clear", [("ravine", 0.4), ("ravine", 0.7), ("cooling", 0.85)], True),
    (15, "river", 620, "rain", [("ford", 0.5, 0.7, 34), ("mud", 0.75, 12, 0.6)], False),
    (16, "hills", 600, "clear", [("cooling", 0.4), ("Stage16TruckStop", 1.0)], False),
    (17, "snow", 650, "snow", [("cooling", 0.5), ("cooling", 0.85)], False),
    (18, "snow", 640, "snow", [("ford", 0.5, 0.5), ("cooling", 0.8)], False),
    (19, "hills", 700, "sand", [("cooling", 0.6), ("mud", 0.75, 12, 0.65)], False),
    (20, "forest", 760, "rain", [("mud", 0.3, 12, 0.6), ("tree", 0.5, True), ("mud", 0.72, 12, 0.6), ("cooling", 0.85)], False),
    (21, "snow", 760, "snow", [("cooling", 0.35), ("cooling", 0.65), ("cooling", 0.9)], False),
    (22, "river", 800, "rain", [("mud", 0.25, 12, 0.6), ("ford", 0.45, 0.6), ("mud", 0.65, 12, 0.6), ("ford", 0.8, 0.5)], False),
    (23, "snow", 850, "snow", [("cooling", 0.4), ("cliff", 0.6, -1), ("cooling", 0.85)], False),
    (24, "forest", 700, "clear", [("mud", 0.2, 12, 0.6), ("ford", 0.38, 0.5), ("tree", 0.55, False),
                                  ("cooling", 0.85)], False),
]


def r1(v):
    return round(v, 1)


def heading_of(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def natural(map_key, x, z):
    """The map's rolling ground at (x, z), as the game computes it before the track is cut in."""
    h = 0.0
    for a, w, p, d in MAPS[map_key]["hills"]:
        along = x * math.sin(math.radians(d)) + z * math.cos(math.radians(d))
        h += a * math.sin(2 * math.pi * along / w + p)
    return h


def end_slope(map_key, pts):
    """The steepest rise per metre over the track's last stretch."""
    def slope(a, b):
        return abs(natural(map_key, *b) - natural(map_key, *a)) / math.hypot(b[0] - a[0], b[1] - a[1])
    return max(slope(pts[i], pts[i + 1]) for i in range(len(pts) - 5, len(pts) - 1))


def lay_track(length, seed, sharp, map_key=None, flat_end=False):
    """A winding track of `length` metres inside the map, points STEP apart; with `flat_end` the
    last stretch is as level as a few tries find (the game levels a pad under a scene's stop)."""
    for attempt in range(3000):
        rnd = random.Random(seed * 1000 + attempt)
        half = MAP_SIZE / 2 - BORDER
        x, z = rnd.uniform(-half * 0.6, half * 0.6), rnd.uniform(-half * 0.6, half * 0.6)
        h = math.radians(rnd.uniform(0, 360))
        pts = [(x, z)]
        turn = 0.0
        walked = 0.0
        ok = True
        while walked < length + 40:
            if int(walked) % 100 < STEP:
                turn = math.radians(rnd.uniform(-1, 1) * (55 if sharp else 35)) * STEP / 100
            if max(abs(x), abs(z)) > half * 0.7:
                # Near the rim the track bends back towards the middle of the map.
                home = math.atan2(-x, -z)
                off = (home - h + math.pi) % (2 * math.pi) - math.pi
                h += max(-0.12, min(0.12, off))
            else:
                h += turn
            x += math.sin(h) * STEP
            z += math.cos(h) * STEP
            walked += STEP
            if abs(x) > half or abs(z) > half:
                ok = False
                break
            for p in pts[:-3]:
                if math.hypot(p[0] - x, p[1] - z) < 45:
                    ok = False
                    break
            if not ok:
                break
            pts.append((x, z))
        if ok and (not flat_end or end_slope(map_key, pts) < 0.06 or attempt > 2000):
            return pts
    raise SystemExit("no track fits for seed %d" % seed)


def flat_share(map_key, pts, share, reach=0.15):
    """The share nearest to `share` (within `reach`) where the track runs level: mud on a slope
    sinks a truck onto its belly."""
    best, best_slope = share, 9.0
    for k in range(-10, 11):
        s = min(0.95, max(0.05, share + reach * k / 10))
        _, _, i = at_share(pts, s)
        a, b = pts[max(0, i - 1)], pts[min(len(pts) - 1, i + 1)]
        slope = abs(natural(map_key, *b) - natural(map_key, *a)) / math.hypot(b[0] - a[0], b[1] - a[1])
        if slope + abs(k) * 0.001 < best_slope:
            best, best_slope = s, slope + abs(k) * 0.001
    return best


def at_share(pts, share):
    """The point and heading at a share of the track's driven part (after its lead-in)."""
    i = min(len(pts) - 2, max(1, round(1 + share * (len(pts) - 3))))
    return pts[i], heading_of(pts[i - 1], pts[i + 1]), i


def side(p, heading, offset):
    a = math.radians(heading)
    return (p[0] + math.cos(a) * offset, p[1] - math.sin(a) * offset)


def ahead(p, heading, dist):
    a = math.radians(heading)
    return (p[0] + math.sin(a) * dist, p[1] + math.cos(a) * dist)


def zone(p, size, yaw, **extra):
    z = {"center": [r1(p[0]), r1(p[1])], "size": size, "yaw": r1(yaw)}
    z.update(extra)
    return z


def stage(index, map_key, length, weather, features, narrow):
    scene_ends = any(f[0] in ("Stage4TruckStop", "Stage16TruckStop", "l2s6zilboz") for f in features)
    pts = lay_track(length, 7 + index * 13, narrow, map_key, scene_ends)
    width = NARROW_WIDTH if narrow else TRACK_WIDTH
    start = pts[1]
    start_yaw = heading_of(pts[0], pts[2])
    route = pts[2:-1]
    s = {
        "root": "Stage%d" % (index + 1),
        "name": "stage_name_%02d" % index,
        "map": map_key,
        "weather": weather,
        "start": [r1(start[0]), r1(start[1])],
        "startYaw": r1(start_yaw),
        "track": {"width": width, "points": [[r1(x), r1(z)] for x, z in pts]},
        "finish": [], "fail": [], "cooling": [], "mud": [], "water": [], "dialogue": [], "scenes": [], "winchTrees": [],
    }
    end, end_yaw = route[-1], heading_of(route[-2], route[-1])
    if not scene_ends:
        # Its near edge 3 m before the route's last point: the autopilot counts that point
        # reached (7 m off) just before the truck's nose (3.6 m ahead) enters the zone.
        s["finish"].append(zone(ahead(end, end_yaw, 6), [14, 6, 18], end_yaw))
    extra_seconds = 0
    for f in features:
        kind = f[0]
        p, yaw, i = at_share(pts, flat_share(map_key, pts, f[1]) if kind in ("mud", "ford") else f[1])
        if kind == "mud":
            s["mud"].append({"center": [r1(p[0]), r1(p[1])], "size": [width + 4 if abs(math.sin(math.radians(yaw))) < 0.5 else f[2],
                                                                      f[2] if abs(math.sin(math.radians(yaw))) < 0.5 else width + 4],
                             "forwardStiffness": f[3], "sidewaysStiffness": min(0.9, f[3] + 0.15)})
            extra_seconds += f[2] * 2.5
        elif kind == "cooling":
            s["cooling"].append(zone(p, [width + 2, 6, 12], yaw))
        elif kind == "ford":
            depth, size = f[2], (f[3] if len(f) > 3 else 18)
            s["water"].append({"center": [r1(p[0]), r1(p[1])], "size": [size, size], "depth": depth})
            # Deep water just beside the ford: driving off the crossing sinks the truck.
            deep = side(p, yaw, size / 2 + 21)
            s["water"].append({"center": [r1(deep[0]), r1(deep[1])], "size": [22, 22], "depth": 2.6})
            s["fail"].append(zone(deep, [16, 4, 16], 0))
            extra_seconds += 20
        elif kind in ("cliff", "ravine"):
            sides = [f[2]] if kind == "cliff" else [-1, 1]
            for sd in sides:
                c = side(p, yaw, sd * (width / 2 + 3 + 9))
                s["fail"].append(zone(c, [14, 5, 60], yaw, depth=9))
        elif kind == "tree":
            fallen = f[2]
            s["winchTrees"].append({"at": [r1(p[0]), r1(p[1])], "yaw": r1(yaw + 90 if fallen else yaw), "fallen": fallen})
            extra_seconds += 45
        elif kind == "tutorial_1":
            s["scenes"].append(dict(zone(p, [width + 4, 6, 4], yaw), kind=kind))
        elif kind == "tutorial_2":
            s["scenes"].append(dict(zone(p, [width + 4, 6, 4], yaw), kind=kind))
        elif kind in ("Stage4TruckStop", "Stage16TruckStop", "l2s6zilboz"):
            s["scenes"].append(dict(zone(end, [width + 4, 6, 8], end_yaw), kind=kind))
            extra_seconds += 25
        elif kind == "Tabela":
            sign = side(p, yaw, width / 2 + 2)
            path = [side(pts[j], heading_of(pts[j - 1], pts[j + 1]), 30) for j in range(max(1, i - 4), min(len(pts) - 1, i + 5), 2)]
            s["scenes"].append(dict(zone(sign, [2, 2, 2], yaw), kind=kind, path=[[r1(a), r1(b)] for a, b in path]))
        elif kind == "CarFreer":
            s["scenes"].append(dict(zone(start, [2, 2, 2], start_yaw), kind=kind))
        elif kind == "climb":
            pass
    speakers = ["radio", "dalko", "yaven", "dalko", "radio"]
    for n, share in enumerate([0.0, 0.28, 0.5, 0.72, 0.94]):
        p, yaw, _ = at_share(pts, share)
        s["dialogue"].append(dict(line="s%02d_%d" % (index, n + 1), speaker=speakers[n], **zone(p, [width + 6, 6, 4], yaw)))
    s["route"] = [[r1(x), r1(z)] for x, z in route]
    # A careful player's pace on the dry track is about 12 km/h, much slower in mud and water,
    # with a rest in park now and then; the autopilot gets the same budget, five minutes at most.
    s["timeBudget"] = min(300, round(length / 3.3 + extra_seconds + 60))
    return s


def map_file(key):
    m = MAPS[key]
    half = MAP_SIZE / 2 - 5
    return {
        "name": m["name"],
        "sky": m["sky"],
        "grass": m["grass"],
        "terrain": {
            "size": MAP_SIZE, "resolution": MAP_RESOLUTION, "baseHeight": 0, "rimHeight": m["rimHeight"],
            "hills": [{"amplitude": a, "wavelength": w, "phase": p, "direction": d} for a, w, p, d in m["hills"]],
        },
        "trees": [{"species": sp, "count": n, "areaMin": [-half, -half], "areaMax": [half, half], "seed": seed,
                   "rotationY": 360, "band": band, "minHeight": lo, "maxHeight": hi, "trackClearance": clear}
                  for sp, n, seed, band, lo, hi, clear in m["trees"]],
    }


def write(path, data):
    with open(path, "w") as f:
        f.write(dump(data, 0) + "\n")


def dump(value, depth):
    """The file and its stages one key a line, each zone or point list on a line of its own."""
    pad, inner = " " * depth, " " * (depth + 2)
    if isinstance(value, dict) and depth <= 4 and any(isinstance(v, (dict, list)) for v in value.values()):
        keys = ",\n".join(inner + json.dumps(k) + ": " + dump(v, depth + 2) for k, v in value.items())
        return "{\n" + keys + "\n" + pad + "}"
    if isinstance(value, list) and value and all(isinstance(v, dict) for v in value):
        return "[\n" + ",\n".join(inner + dump(v, depth + 2) for v in value) + "\n" + pad + "]"
    return json.dumps(value, separators=(", ", ": "))


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    os.makedirs(os.path.join(assets, "levels", "maps"), exist_ok=True)
    for key in MAPS:
        write(os.path.join(assets, "levels", "maps", key + ".json"), map_file(key))
    level = {
        "name": "Pine Ridge",
        "maps": {key: "levels/maps/" + key for key in MAPS},
        "stages": [stage(*row) for row in STAGES],
    }
    write(os.path.join(assets, "levels", "level2.json"), level)


if __name__ == "__main__":
    main()
