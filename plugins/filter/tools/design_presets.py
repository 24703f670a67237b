#!/usr/bin/python3
"""Designs the three even-length low-pass tables of Wendrix's presets 7 to 9
("7:T=80", "8:T=100", "9:T=120") and writes them as
plugins/filter/fir_presets.inc (one block of 352 + 346 + 342 doubles).

The presets are known by their length, their sum (they are not normalised:
the command divides by it), their middle pair, their end pair and their
smallest coefficient. Procedure: of all symmetric tables of the preset's
length that hold exactly these four values, the one with the least stop-band
energy (the squared response over every period of STOP_PERIOD samples and
shorter, weighted by the period, so the band next to its edge counts most)
plus CURVATURE times the sum of the squared second differences of the table
(without it the end pair would stand alone from its neighbours). That is a
least-squares problem with four linear constraints (sum, middle, end, the
smallest at position k), solved through its normal equations. The
smallest coefficient's position k is the one, among those where the solution
really has its smallest coefficient at k and its largest in the middle, whose
stop band peaks lowest. The gain reaches one half where the presets are known
to reach it (about 201, 216 and 226 samples) without being asked to.

The script checks the tables it writes, as they read back from their text:
it fails unless each has its length, is symmetric, sums to its preset's sum,
holds the middle, end and smallest values exactly, has its largest values in
the middle, ends in a negative tail, reaches gain one half within
HALF_TOLERANCE samples of its period and stays below STOP_LIMIT at every
period of STOP_PERIOD samples and shorter.

Needs numpy (Debian's python3-numpy); run it by hand when a table must change:
    /usr/bin/python3 plugins/filter/tools/design_presets.py [output.inc]
"""
import functools
import sys

import numpy as np

# preset, taps, sum, middle, end and smallest coefficient, half-gain period
# (samples).
TABLES = [
    (7, 352, 1.0117836659, 0.010266875059558, -1.2437816705e-05, -0.000164468610827, 201),
    (8, 346, 1.0095520103, 0.009649590555344, -9.94531044e-06, -4.949006447e-05, 216),
    (9, 342, 1.0074734434, 0.009267910536691, -7.6535657e-06, -1.3395680357e-05, 226),
]
STOP_PERIOD = 80.0
STOP_LIMIT = 1e-4
HALF_TOLERANCE = 0.5
GRID = 8000  # points of the stop band in the energy
CURVATURE = 0.1


def offsets(taps):
    """Offsets from the centre of the first half of the table (negative)."""
    return np.arange(taps // 2) - (taps - 1) / 2.0


def gain(table, freq):
    """Zero-phase response over the sum at freq (cycles per sample, a number
    or an array)."""
    t = np.arange(len(table)) - (len(table) - 1) / 2.0
    return np.cos(2.0 * np.pi * np.outer(np.atleast_1d(freq), t)) @ table / np.sum(table)


@functools.lru_cache(maxsize=None)
def objective(taps):
    """The quadratic form of the half table that the design minimises."""
    half = taps // 2
    t = offsets(taps)
    f_stop = 1.0 / STOP_PERIOD
    freqs = np.linspace(f_stop, 0.5, GRID)
    rows = 2.0 * np.cos(2.0 * np.pi * np.outer(freqs, t))  # response of the half table
    weights = f_stop / freqs
    energy = (rows * weights[:, None]).T @ rows * (freqs[1] - freqs[0])
    second = np.diff(np.eye(half), 2, axis=0)
    return energy + CURVATURE * second.T @ second


def least_stop_energy(taps, total, middle, end, smallest, k):
    """The symmetric table holding the four values with the least weighted
    stop-band energy and curvature; the smallest coefficient at position k."""
    half = taps // 2
    energy = objective(taps)
    constraints, values = [], []
    for position, value in ((half - 1, middle), (0, end), (k, smallest)):
        row = np.zeros(half)
        row[position] = 1.0
        constraints.append(row)
        values.append(value)
    constraints.append(np.full(half, 2.0))
    values.append(total)
    a = np.array(constraints)
    kkt = np.block([[2.0 * energy, a.T], [a, np.zeros((len(values), len(values)))]])
    solution = np.linalg.solve(kkt, np.concatenate([np.zeros(half), values]))[:half]
    # The stated values exactly, not their rounding through the solve.
    solution[half - 1], solution[0], solution[k] = middle, end, smallest
    return np.concatenate([solution, solution[::-1]])


def stop_peak(table, step_divisor=16):
    step = 1.0 / (step_divisor * len(table))
    return float(np.max(np.abs(gain(table, np.arange(1.0 / STOP_PERIOD, 0.5 + 1e-15, step)))))


def half_gain_period(table, period):
    lo, hi = period * 0.5, period * 2.0
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if gain(table, 1.0 / mid)[0] < 0.5:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def design(taps, total, middle, end, smallest):
    best = None
    half = taps // 2
    for k in range(1, half - 1):
        table = least_stop_energy(taps, total, middle, end, smallest, k)
        if int(np.argmin(table[:half])) != k or int(np.argmax(table)) not in (half - 1, half):
            continue
        peak = stop_peak(table, 4)
        if best is None or peak < best[0]:
            best = (peak, k, table)
    if best is None:
        raise SystemExit("no table of %d taps holds the values" % taps)
    return best[2], best[1]


def check(preset, c, taps, total, middle, end, smallest, period):
    """The figures the command relies on, on the table as shipped."""
    problems = []
    if len(c) != taps:
        problems.append("length %d" % len(c))
    if any(c[i] != c[taps - 1 - i] for i in range(taps // 2)):
        problems.append("not symmetric")
    if abs(sum(c) - total) > 1e-13:
        problems.append("sum %.14f" % sum(c))
    if (c[taps // 2], c[0], min(c)) != (middle, end, smallest):
        problems.append("middle, end or smallest %r %r %r" % (c[taps // 2], c[0], min(c)))
    if max(c) != c[taps // 2]:
        problems.append("largest not in the middle")
    signs = np.sign(c[:taps // 2])
    if signs[0] >= 0 or np.count_nonzero(np.diff(signs)) != 1:
        problems.append("tail not one negative run")
    half = half_gain_period(np.array(c), period)
    if abs(half - period) > HALF_TOLERANCE:
        problems.append("half gain at %.3f samples" % half)
    peak = stop_peak(np.array(c), 64)
    if peak >= STOP_LIMIT:
        problems.append("stop band %.3g" % peak)
    if problems:
        raise SystemExit("preset %d misses its figures: %s" % (preset, ", ".join(problems)))
    return half, peak


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else "fir_presets.inc"
    lines = [
        "// Generated by plugins/filter/tools/design_presets.py; do not edit by hand.",
        "// The designed low-pass tables of presets 7 to 9, one after the other.",
    ]
    for preset, taps, total, middle, end, smallest, period in TABLES:
        table, k = design(taps, total, middle, end, smallest)
        shipped = [float(repr(float(v))) for v in table]
        half, peak = check(preset, shipped, taps, total, middle, end, smallest, period)
        lines.append("// preset %d: %d taps, sum %.10f, smallest at %d, gain 0.5 at %.2f samples, "
                     "at most %.2e from %g samples down" % (preset, taps, total, k, half, peak, STOP_PERIOD))
        for i in range(0, taps, 4):
            lines.append(" ".join("%r," % v for v in shipped[i:i + 4]))
        sys.stderr.write("preset %d: smallest at %d, half gain at %.3f samples, stop band %.3e\n"
                         % (preset, k, half, peak))
    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
