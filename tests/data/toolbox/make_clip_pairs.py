#!/usr/bin/python3
"""Writes clip_pairs.txt, the random region pairs of the region cutting tests,
with the areas shapely (GEOS) gives their intersection and difference. Run
once by hand (apt-get install python3-shapely) when the fixture must change;
the tests read the committed file and need no Python.

    /usr/bin/python3 tests/data/toolbox/make_clip_pairs.py

One pair a line: "n x y x y ... ; m x y ... ;" (A, then B, coordinates with
six decimals), then for each frame of FRAMES the areas of A and B meeting and
of A without B, the coordinates of that frame being cx + s * x and
cy + s * y, computed in doubles as the tests compute them. It also prints
the areas of the two lobed rings (RINGS) the tests cut.
"""
import math
import os
import random

from shapely.geometry import Polygon

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMES = [(0.0, 0.0, 1.0), (120.5, 30.5, 0.01), (5e5, 3.5e6, 1000.0)]
PAIRS = 200


def shape(rng):
    """A convex ring (points on an ellipse) or a star-shaped concave one, of
    3 to 10 vertices in random order of angle, counter-clockwise or not."""
    k = rng.randint(3, 10)
    cx, cy = rng.uniform(0.3, 0.7), rng.uniform(0.3, 0.7)
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(k))
    if rng.random() < 0.5:
        rx, ry = rng.uniform(0.15, 0.45), rng.uniform(0.15, 0.45)
        pts = [(cx + rx * math.cos(a), cy + ry * math.sin(a)) for a in angles]
    else:
        pts = []
        for a in angles:
            r = rng.uniform(0.1, 0.45)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if rng.random() < 0.5:
        pts.reverse()
    return [(float("%.6f" % x), float("%.6f" % y)) for x, y in pts]


def text(pts):
    return " ".join([str(len(pts))] + ["%.6f %.6f" % p for p in pts])


def lobed(n, lobes, depth, turn):
    """The ring of radius 1 + depth sin(lobes t) at n angles t, shifted by
    turn steps: with depth 0 a circle, which the lobed ring crosses
    2 * lobes times."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * (i + turn) / n
        r = 1 + depth * math.sin(lobes * t)
        pts.append((r * math.cos(t), r * math.sin(t)))
    return pts


def main():
    rng = random.Random(41)
    lines = []
    while len(lines) < PAIRS:
        a, b = shape(rng), shape(rng)
        pa, pb = Polygon(a), Polygon(b)
        if not pa.is_valid or not pb.is_valid:
            continue
        areas = []
        for cx, cy, s in FRAMES:
            fa = Polygon([(cx + s * x, cy + s * y) for x, y in a])
            fb = Polygon([(cx + s * x, cy + s * y) for x, y in b])
            areas += [fa.intersection(fb).area, fa.difference(fb).area]
        lines.append("%s ; %s ; %s\n" % (text(a), text(b), " ".join(repr(v) for v in areas)))
    with open(os.path.join(HERE, "clip_pairs.txt"), "w") as f:
        f.writelines(lines)
    for n in (2000, 10000):
        ra, rb = Polygon(lobed(n, 10, 0.2, 0)), Polygon(lobed(n, 0, 0, 0.5))
        print(n, repr(ra.intersection(rb).area), repr(ra.difference(rb).area))


if __name__ == "__main__":
    main()
