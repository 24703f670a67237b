#!/usr/bin/python3
"""The reference figures of the stretch tests (stretches_test.cpp and
track_segment_test.cpp): a plain transcription of the stretch scan (every
window refitted and tested whole) and the fits by numpy's SVD. Run by hand
(apt-get install python3-numpy) when a fixture changes; the tests hold the
printed figures and need no Python."""
import math
import numpy as np


def fit(x, y):
    n = len(x)
    sx, sy = sum(x), sum(y)
    sxx = sum(v * v for v in x)
    syy = sum(v * v for v in y)
    sxy = sum(a * b for a, b in zip(x, y))
    t = 0.5 * math.atan2(2 * (n * sxy - sx * sy), n * sxx - n * syy - sx * sx + sy * sy)
    a, b = math.sin(t), -math.cos(t)
    return a, b, (-b * sy - a * sx) / n


def scale(mode, y):
    return 1.0 if mode == 1 else math.cos(y * 0.017453292519943295) if mode == 2 else math.cos(y)


def line_passes(x, y, s, e, line, t, mode):
    a, b, c = line
    for i in range(s, e + 1):
        k = scale(mode, y[i])
        if not abs(a * x[i] + b * y[i] + c) * math.sqrt(a * a * k * k + b * b) / (a * a + b * b + 1e-30) <= t:
            return False
    return True


def scan(n, m, fitw, passes):
    found, s, last_end, growing, jumping = [], 0, 0, False, False
    cur = passing = None
    e = 0
    while e < n:
        if jumping:
            if e + 2 * m < n:
                e += 2 * m
            else:
                jumping = False
        if e - last_end + 1 < m:
            e += 1
            continue
        if not growing:
            s = e - m + 1
        cur = fitw(s, e)
        ok = passes(s, e, cur)
        if ok:
            passing = cur
        if not growing:
            if ok:
                growing = jumping = True
        elif jumping:
            if not ok:
                jumping = False
                e -= 2 * m + 1
        elif not ok:
            found.append((s, e - 1, passing))
            last_end = e
            growing = jumping = False
        e += 1
    if growing:
        found.append((s, n - 1, cur))
    return found


def line_scan(x, y, m, t, mode=1):
    return scan(len(x), m, lambda s, e: fit(x[s:e + 1], y[s:e + 1]),
                lambda s, e, l: line_passes(x, y, s, e, l, t, mode))


def svd_line(x, y):
    p = np.column_stack([x, y])
    mean = p.mean(axis=0)
    normal = np.linalg.svd(p - mean)[2][-1]
    return normal[0], normal[1], -(normal @ mean)


def lengths(x, y, s, e, line, mode):
    a, b, c = line
    miles = sum(math.hypot(scale(mode, y[i - 1]) * (x[i] - x[i - 1]), y[i] - y[i - 1]) for i in range(s + 1, e + 1))
    r = [a * x[i] + b * y[i] + c for i in range(s, e + 1)]
    fx = [x[i] - a * r[i - s] for i in range(s, e + 1)]
    fy = [y[i] - b * r[i - s] for i in range(s, e + 1)]
    return miles, math.hypot(scale(mode, min(fy)) * (max(fx) - min(fx)), max(fy) - min(fy))


print("straight y = 2x + 1:")
x = [float(i) for i in range(10)]
y = [2 * v + 1 for v in x]
print("  scan", [(s, e) for s, e, _ in line_scan(x, y, 5, 1e-6)], "svd", svd_line(x, y))

print("two legs and a turn, m = 5, T = 0.2:")
noise = [0.05, -0.05, 0.1, -0.1, 0.0, 0.15, -0.15, 0.05, -0.05, 0.1, -0.1, 0.0, 0.15, -0.15, 0.05, 0.0, 0.1]
x = [float(i) for i in range(17)] + [16.0 + 0.6 * k for k in range(1, 14)]
y = noise + [0.8 * k for k in range(1, 14)]
print("  rows", " ".join("%g,%g" % p for p in zip(x, y)))
for s, e, l in line_scan(x, y, 5, 0.2):
    print("  stretch", s, e, ["%.8f" % v for v in l])

print("degrees, m = 3, T = 0.001:")
x = [120.0 + 0.01 * i for i in range(6)]
y = [30.0 + 0.005 * i for i in range(6)]
for s, e, l in line_scan(x, y, 3, 0.001, 2):
    print("  stretch", s, e, "svd", svd_line(x[s:e + 1], y[s:e + 1]), "miles project",
          ["%.8f" % v for v in lengths(x, y, s, e, l, 2)])


def centre_scan(v, m, mode, fixed, r):
    def centre(s, e):
        w = v[s:e + 1]
        return [sum(w) / len(w), min([1e100] + w), max([-1e100] + w), fixed][mode - 1]
    return scan(len(v), m, centre, lambda s, e, c: all(abs(v[i] - c) <= r for i in range(s, e + 1)))


print("step signal, m = 3, R = 0.5:")
v = [1.0, 1.2, 0.9, 1.1, 1.0, 1.3, 5.0, 5.2, 4.9, 5.1, 5.0, 5.3, 5.1]
for mode in (1, 2, 3, 4):
    print("  centre mode", mode, [(s, e, "%.8f" % c) for s, e, c in centre_scan(v, 3, mode, 5.0, 0.5)])
