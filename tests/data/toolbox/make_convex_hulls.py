#!/usr/bin/python3
"""Writes convex_hulls.txt, the random point sets of the convex border tests,
with the hull scipy (qhull) gives each. Run once by hand (apt-get install
python3-scipy) when the fixture must change; the tests read the committed
file and need no Python.

    /usr/bin/python3 tests/data/toolbox/make_convex_hulls.py

One set a line: "n x y x y ... ; i i i ...", the points with six decimals,
then the 0-based indexes of the hull's corners counter-clockwise from the
first point of least Y. Some sets are clouds, some points on a circle with
a few inside, some with repeated points.
"""
import math
import os
import random

import numpy as np
from scipy.spatial import ConvexHull

HERE = os.path.dirname(os.path.abspath(__file__))
SETS = 50


def points(rng, kind):
    n = rng.randint(3, 60)
    if kind == 0:
        pts = [(rng.uniform(-5, 5), rng.uniform(-5, 5)) for _ in range(n)]
    elif kind == 1:
        pts = []
        for _ in range(n):
            t = rng.uniform(0, 2 * math.pi)
            r = 1.0 if rng.random() < 0.5 else rng.uniform(0, 0.9)
            pts.append((100 + r * math.cos(t), 30 + r * math.sin(t)))
    else:
        pts = [(rng.gauss(0, 1), rng.gauss(0, 3)) for _ in range(n)]
        for _ in range(rng.randint(1, 4)):
            pts.insert(rng.randint(0, len(pts)), pts[rng.randrange(len(pts))])
    return [(float("%.6f" % x), float("%.6f" % y)) for x, y in pts]


def main():
    rng = random.Random(42)
    lines = []
    for s in range(SETS):
        pts = points(rng, s % 3)
        hull = ConvexHull(np.array(pts))
        corners = [int(v) for v in hull.vertices]  # counter-clockwise in 2-d
        least = min(range(len(pts)), key=lambda i: (pts[i][1], i))
        # A repeated point may stand for the corner: name the first row there.
        corners = [min(i for i in range(len(pts)) if pts[i] == pts[c]) for c in corners]
        start = corners.index(least)
        corners = corners[start:] + corners[:start]
        coords = " ".join("%.6f %.6f" % p for p in pts)
        lines.append("%d %s ; %s" % (len(pts), coords, " ".join(map(str, corners))))
    with open(os.path.join(HERE, "convex_hulls.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
