#!/usr/bin/python3
# Writes the reference results the point-set connectivity tests compare with:
#   connect_sets.txt        groups of random point sets: scipy's connected
#                           components of the graph d <= T, each labelled by
#                           its first row, which is what both label procedures
#                           give when the plain walk over all pairs runs them
#                           (transcribed below, and checked here);
#   connect_radius_sets.txt the longest edge of scipy's minimum spanning tree;
#   short_path_sets.txt     networkx's shortest paths over the threshold graph.
# The points come from a 64-bit LCG that the tests run too, so only the
# parameters and the results are stored. Run by hand with Debian's python3,
# python3-scipy and python3-networkx when a reference must change:
#   /usr/bin/python3 tests/data/toolbox/make_point_set_refs.py
import math
import os
import struct

import networkx as nx
import numpy as np
from scipy.sparse import csr_matrix
from scipy.sparse.csgraph import connected_components, minimum_spanning_tree
from scipy.spatial.distance import pdist, squareform

HERE = os.path.dirname(os.path.abspath(__file__))
MASK = 2**64 - 1
DEG = 0.017453292519943295


class Lcg:
    def __init__(self, seed):
        self.s = seed & MASK

    def next(self):
        self.s = (self.s * 6364136223846793005 + 1442695040888963407) & MASK
        return self.s >> 33


# Areas by coordinate mode (1 degrees, 2 radians, 3 plane): the point for two
# draws, the gain, and the area in coordinate units with the east scale.
def make_point(mode, xi, yi):
    if mode == 3:
        return xi / 1000, yi / 1000
    if mode == 1:
        return 100 + xi / 10000, 40 + yi / 10000
    return 1.7 + xi / 1000000, 0.7 + yi / 1000000


GAIN = {1: 111319.2, 2: 6378137.0, 3: 1.0}
AREA = {1: 4 * math.cos(41 * DEG), 2: 0.02 * 0.02 * math.cos(0.71), 3: 400.0}
MODES = [3, 1, 3, 2]


def random_points(rng, n, mode):
    pts = []
    for _ in range(n):
        xi = rng.next() % 20001
        yi = rng.next() % 20001
        pts.append(make_point(mode, xi, yi))
    return pts


def threshold(mode, n, neighbours):
    r = math.sqrt(neighbours * AREA[mode] / (math.pi * n))
    return float('%.6g' % (r * GAIN[mode]))


def scale(mode, y):
    if mode == 1:
        return math.cos(y * DEG)
    if mode == 2:
        return math.cos(y)
    return 1.0


def fnv(labels):
    h = 0xcbf29ce484222325
    for b in b''.join(struct.pack('<q', v) for v in labels):
        h = ((h ^ b) * 0x100000001b3) & MASK
    return '%016x' % h


# ------------------------------------------------------------ connectivity groups

def plain_labels(pts, mode, gain, t, limit, big):
    """The label procedures as the plain walk over all pairs runs them."""
    n = len(pts)
    q = t / gain
    d = q * q
    labels = list(range(1, n + 1))
    pairs = []
    for i in range(n):
        c = scale(mode, pts[i][1])
        w = c * c
        for j in range(i + 1, n):
            if limit > 0 and j - i > limit:
                break
            if labels[i] == labels[j]:
                continue
            dx = pts[j][0] - pts[i][0]
            dy = pts[j][1] - pts[i][1]
            if not (w * (dx * dx) + dy * dy <= d):
                continue
            a, b = labels[i], labels[j]
            if not big:
                lo, hi = min(a, b), max(a, b)
                labels = [lo if v == hi else v for v in labels]
            else:
                if b < j + 1:
                    p = (min(a, b), max(a, b))
                    if p not in pairs:
                        pairs.append(p)
                labels[i] = labels[j] = min(a, b)
    if big:
        for k in range(len(pairs)):
            lk, hk = pairs[k]
            for m in range(len(pairs)):
                if m == k:
                    continue
                lm, hm = pairs[m]
                if lm == hk:
                    pairs[m] = (min(lk, hm), max(lk, hm))
                elif hm == hk:
                    pairs[m] = (min(lk, lm), max(lk, lm))
        first = {}
        for lo, hi in pairs:
            first.setdefault(hi, lo)
        labels = [first.get(v, v) for v in labels]
    return labels


def scipy_components(pts, mode, gain, t, limit):
    """scipy's components of the graph d <= T, each labelled by its first row."""
    n = len(pts)
    x = np.array([p[0] for p in pts])
    y = np.array([p[1] for p in pts])
    c = np.array([scale(mode, v) for v in y])
    w = c * c
    dx = x[None, :] - x[:, None]
    dy = y[None, :] - y[:, None]
    q = t / gain
    d2 = w[:, None] * (dx * dx) + dy * dy
    i, j = np.indices((n, n))
    linked = (j > i) & (d2 <= q * q)
    if limit > 0:
        linked &= (j - i) <= limit
    count, comp = connected_components(csr_matrix(linked), directed=False)
    first = {}
    for k, cpt in enumerate(comp):
        first.setdefault(cpt, k + 1)
    return count, [first[cpt] for cpt in comp]


def connect_sets():
    lines = ['% shape seed n mode gain T L components labels_hash']
    cases = []
    for k in range(200):
        seed = 1000 + k
        rng = Lcg(seed)
        n = 2 + rng.next() % 199
        mode = MODES[k % 4]
        pts = random_points(rng, n, mode)
        t = threshold(mode, n, [0.6, 1.2, 2.5][k % 3])
        limit = 1 + rng.next() % 15 if k % 5 == 0 else (0 if k % 5 == 1 else -1)
        cases.append(('r', seed, n, mode, t, limit, pts))
    # Ordered tracks 0.25 apart with a limit the rows of the next track lie
    # about: only some of their links fall within it.
    for k, limit in enumerate([300, 297, 296, 260]):
        seed = 1200 + k
        rng = Lcg(seed)
        n = 1500
        pts = []
        for i in range(n):
            jx = (int(rng.next() % 2001) - 1000) / 100000
            jy = (int(rng.next() % 2001) - 1000) / 100000
            pts.append(((i % 300) * 0.05 + jx, (i // 300) * 0.25 + jy))
        cases.append(('t', seed, n, 3, 0.3, limit, pts))
    for shape, seed, n, mode, t, limit, pts in cases:
        gain = GAIN[mode]
        exact = plain_labels(pts, mode, gain, t, limit, False)
        big = plain_labels(pts, mode, gain, t, limit, True)
        count, components = scipy_components(pts, mode, gain, t, limit)
        assert exact == components and big == components, seed
        lines.append('%s %d %d %d %r %r %d %d %s' % (shape, seed, n, mode, gain, t, limit, count, fnv(components)))
    return lines


# ------------------------------------------------------------ connectivity radius

def radius_sets():
    lines = ['% seed n radius']
    for k in range(30):
        seed = 2000 + k
        rng = Lcg(seed)
        n = 2 if k == 0 else 2 + rng.next() % 299
        if k == 29:  # a small grid: many points on the same spot
            pts = [(float(rng.next() % 5), float(rng.next() % 5)) for _ in range(n)]
        else:
            pts = [(rng.next() % 100001 / 1000, rng.next() % 100001 / 1000) for _ in range(n)]
        d = squareform(pdist(np.array(pts)))
        d[(d == 0) & ~np.eye(n, dtype=bool)] = 1e-300  # a zero in a dense graph is no edge to scipy
        radius = minimum_spanning_tree(d).toarray().max()
        lines.append('%d %d %r' % (seed, n, float(radius)))
    return lines


# ------------------------------------------------------------ shortest paths

def link(mode, gain, t, a, b):
    east = (b[0] - a[0]) * scale(mode, a[1])
    north = b[1] - a[1]
    d = gain * math.sqrt(east * east + north * north)
    return d if d <= t else None


def short_path_sets():
    lines = ['% seed n mode gain T rows, then per row: bLink Npoint Mile']
    for k in range(16):
        seed = 3000 + k
        rng = Lcg(seed)
        n = 30 + rng.next() % 171
        mode = MODES[k % 4]
        # The last of every four: the plane at a gain so large that no chain
        # is short against it.
        gain = 5e97 if k % 4 == 2 else GAIN[mode]
        pts = random_points(rng, n, mode)
        t = float('%.6g' % (threshold(mode, n, [4.0, 6.0, 9.0][k % 3]) / GAIN[mode] * gain))
        g = nx.Graph()
        g.add_nodes_from(range(n))
        for a in range(n):
            for b in range(a + 1, n):
                w = link(mode, gain, t, pts[a], pts[b])
                if w is not None:
                    g.add_edge(a, b, weight=w)
        rows = 6
        results = []
        for _ in range(rows):
            s = make_point(mode, rng.next() % 20001, rng.next() % 20001)
            e = make_point(mode, rng.next() % 20001, rng.next() % 20001)
            h = g.copy()
            h.add_nodes_from(['s', 'e'])
            for j in range(n):
                for node, p in (('s', s), ('e', e)):
                    w = link(mode, gain, t, p, pts[j])
                    if w is not None:
                        h.add_edge(node, j, weight=w)
            w = link(mode, gain, t, e, s)
            if w is not None:
                h.add_edge('e', 's', weight=w)
            try:
                path = nx.dijkstra_path(h, 'e', 's', weight='weight')
                mile = nx.dijkstra_path_length(h, 'e', 's', weight='weight')
                assert mile < 4e99
                results.append('1 %d %r' % (len(path) - 2, float(mile)))
            except nx.NetworkXNoPath:
                results.append('0 0 0')
        lines.append('%d %d %d %r %r %d %s' % (seed, n, mode, gain, t, rows, ' '.join(results)))
    return lines


def write(name, lines):
    with open(os.path.join(HERE, name), 'w') as f:
        f.write('\n'.join(lines) + '\n')


write('connect_sets.txt', connect_sets())
write('connect_radius_sets.txt', radius_sets())
write('short_path_sets.txt', short_path_sets())
