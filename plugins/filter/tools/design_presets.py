#!/usr/bin/python3
"""Designs the three even-length low-pass tables of Wendrix's presets 7 to 9
("7:T=80", "8:T=100", "9:T=120") and writes them as
plugins/filter/fir_presets.inc (one block of 352 + 346 + 342 doubles).

Procedure: window method for an even number of taps. Each table is an ideal
low-pass (a sinc sampled half a sample off its centre, so the table is
symmetric about the middle pair) shaped by a Kaiser window, scaled to unit
sum and then to the preset's sum (the tables are not normalised; the
command divides by their sum). For every table the Kaiser beta is searched
on a grid; for each beta the sinc cut-off is bisected until the gain (the
response over the sum) at the half-gain period is exactly one half, and the
beta whose stop band (every period of STOP_PERIOD samples and shorter) lies
lowest is kept.

The script checks the tables it writes, as they read back from their text:
it fails unless each has its length, is symmetric, sums to its preset's sum,
reaches gain one half within HALF_TOLERANCE samples of its period and stays
below STOP_LIMIT at every period of STOP_PERIOD samples and shorter. It
reports the middle, end and smallest coefficients beside the figures the
presets are known by.

Only the standard library is used: run it as
    /usr/bin/python3 plugins/filter/tools/design_presets.py [output.inc]
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "..", "libs", "gravity", "tools"))
from design_fir import bessel_i0  # noqa: E402

# preset, taps, sum, half-gain period (samples), and the figures the presets
# are known by: middle, end and smallest coefficient.
TABLES = [
    (7, 352, 1.0117836659, 201, 0.010266875059558, -1.2437816705e-05, -0.000164468610827),
    (8, 346, 1.0095520103, 216, 0.009649590555344, -9.94531044e-06, -4.949006447e-05),
    (9, 342, 1.0074734434, 226, 0.009267910536691, -7.6535657e-06, -1.3395680357e-05),
]
STOP_PERIOD = 80.0
STOP_LIMIT = 1e-4
HALF_TOLERANCE = 3.0


def windowed_sinc(taps, cutoff, beta):
    """Unit-sum symmetric low-pass of an even number of taps."""
    centre = (taps - 1) / 2.0
    denom = bessel_i0(beta)
    coeffs = []
    for n in range(taps):
        t = n - centre
        ideal = math.sin(2.0 * math.pi * cutoff * t) / (math.pi * t)
        ratio = t / centre
        coeffs.append(ideal * bessel_i0(beta * math.sqrt(max(0.0, 1.0 - ratio * ratio))) / denom)
    total = math.fsum(coeffs)
    return [c / total for c in coeffs]


def gain(coeffs, freq):
    """Zero-phase response over the sum at freq (cycles per sample)."""
    centre = (len(coeffs) - 1) / 2.0
    w = 2.0 * math.pi * freq
    return math.fsum(c * math.cos(w * (n - centre)) for n, c in enumerate(coeffs)) / math.fsum(coeffs)


def stop_peak(coeffs, f_from, f_to, step):
    peak = 0.0
    f = f_from
    while f <= f_to + 1e-15:
        peak = max(peak, abs(gain(coeffs, f)))
        f += step
    return peak


def fit_cutoff(taps, beta, f_half):
    lo, hi = f_half * 0.5, f_half * 1.5
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        if gain(windowed_sinc(taps, mid, beta), f_half) < 0.5:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def half_gain_period(coeffs, period):
    """The period at which the gain crosses one half, found near period."""
    lo, hi = 1.0 / (period * 1.2), 1.0 / (period * 0.8)
    for _ in range(80):
        mid = 0.5 * (lo + hi)
        if gain(coeffs, mid) > 0.5:
            lo = mid
        else:
            hi = mid
    return 1.0 / (0.5 * (lo + hi))


def design(taps, total, period):
    f_half = 1.0 / period
    f_stop = 1.0 / STOP_PERIOD
    step = 1.0 / (16.0 * taps)
    best = None
    beta = 4.0
    while beta <= 12.0 + 1e-9:
        cutoff = fit_cutoff(taps, beta, f_half)
        unit = windowed_sinc(taps, cutoff, beta)
        # The highest side lobes sit just past the stop frequency; the whole
        # band is checked once the beta is chosen.
        peak = stop_peak(unit, f_stop, min(0.5, f_stop + 20.0 / taps), step)
        if best is None or peak < best[0]:
            best = (peak, beta, unit)
        beta += 0.125
    _, beta, unit = best
    return [c * total for c in unit], beta


def check(preset, coeffs, taps, total, period):
    """The figures the command relies on, on the table as shipped."""
    step = 1.0 / (16.0 * taps)
    problems = []
    if len(coeffs) != taps:
        problems.append("length %d" % len(coeffs))
    if any(coeffs[i] != coeffs[taps - 1 - i] for i in range(taps // 2)):
        problems.append("not symmetric")
    if abs(math.fsum(coeffs) - total) > 1e-12:
        problems.append("sum %.13f" % math.fsum(coeffs))
    half = half_gain_period(coeffs, period)
    if abs(half - period) > HALF_TOLERANCE:
        problems.append("half gain at %.2f samples" % half)
    peak = stop_peak(coeffs, 1.0 / STOP_PERIOD, 0.5, step)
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
    for preset, taps, total, period, middle, end, smallest in TABLES:
        coeffs, beta = design(taps, total, period)
        # Checked as the command will read them back.
        shipped = [float(repr(c)) for c in coeffs]
        half, peak = check(preset, shipped, taps, total, period)
        lines.append("// preset %d: %d taps, sum %.10f, Kaiser beta %.3f, gain 0.5 at %.2f samples, "
                     "at most %.2e from %g samples down" % (preset, taps, total, beta, half, peak, STOP_PERIOD))
        for i in range(0, taps, 4):
            lines.append(" ".join("%s," % repr(v) for v in shipped[i:i + 4]))
        sys.stderr.write(
            "preset %d: beta %.3f, half gain at %.2f samples, stop band %.3e\n"
            "  middle   %.15g (known %.15g)\n  end      %.11g (known %.11g)\n  smallest %.12g (known %.12g)\n"
            % (preset, beta, half, peak, shipped[taps // 2], middle, shipped[0], end, min(shipped), smallest))
    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
