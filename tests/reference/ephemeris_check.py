#!/usr/bin/env python3
"""Checks `varnel-comets list --ephemeris` against a computation of its own.

Written apart from the program and with the standard library only: Kepler's equation
is solved in its classical forms (eccentric anomaly for ellipses, Barker's cubic for
the parabola, hyperbolic anomaly for hyperbolas) by bisection and Newton, where the
program uses universal variables. The Earth comes from the Astronomical Almanac's
low-precision Sun (about 0.01 degrees), referred to J2000.

For each moment the Earth the program used is recovered from every comet (its
heliocentric position here, less the geocentric vector the program printed) and
averaged, the near ones weighing most; the spread of those recoveries tells whether the program's distances and
directions fit one exact two-body solution with one Earth. With that Earth the
distances, the elongation and the magnitude are then computed here and compared.

Usage: ephemeris_check.py VARNEL_COMETS [ELEMENT_LIST]
Without ELEMENT_LIST a list of synthetic comets is made: ellipses, near-parabolic
orbits, parabolas and hyperbolas up to e = 10. Exit status 1 when a figure is beyond
its limit.
"""

import math
import os
import random
import subprocess
import sys
import tempfile

K = 0.01720209895
GM = K * K
C_AU_PER_DAY = 173.1446326846693
EPS = math.radians(84381.448 / 3600)
# (moment as given, TT - UTC in seconds)
MOMENTS = [("1990-01-01", 57.184), ("2000-06-15T12:00", 64.184),
           ("2026-12-19T21:00", 69.184), ("2045-03-01T06:30", 69.184),
           ("2060-12-31T23:59", 69.184)]
LIMITS = {"r": 1e-5, "delta": 1e-5, "elongation": 0.01, "magnitude": 0.01,
          "earth spread": 1e-6, "earth vs almanac": 5e-4}
UNITS = {"r": "(relative)", "delta": "(relative)", "elongation": "degrees",
         "magnitude": "mag", "earth spread": "(relative to delta)", "earth vs almanac": "AU"}


def julian_date(year, month, day):
    """Gregorian calendar to Julian date (Meeus, chapter 7)."""
    if month <= 2:
        year -= 1
        month += 12
    a = year // 100
    b = 2 - a + a // 4
    return (math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1))
            + day + b - 1524.5)


def moment_tt(text, tt_minus_utc):
    date, _, time = text.partition("T")
    y, m, d = (int(x) for x in date.split("-"))
    hours = 0.0
    if time:
        hh, mm = time.split(":")
        hours = int(hh) + int(mm) / 60
    return julian_date(y, m, d + hours / 24) + tt_minus_utc / 86400


def plane_position(q, e, t):
    """Position in the orbital plane, t days after perihelion."""
    if abs(e - 1) < 1e-12:
        w = 3 * math.sqrt(GM / (2 * q ** 3)) * t
        y = math.cbrt(w / 2 + math.sqrt(w * w / 4 + 1))
        s = y - 1 / y                      # tan(v / 2)
        return q * (1 - s * s), 2 * q * s
    if e < 1:
        a = q / (1 - e)
        n = math.sqrt(GM / a ** 3)
        mean = math.fmod(n * t, 2 * math.pi)
        lo, hi = mean - e - 1, mean + e + 1
        for _ in range(200):               # E - e sin E is increasing: bisection
            mid = (lo + hi) / 2
            if mid - e * math.sin(mid) < mean:
                lo = mid
            else:
                hi = mid
        ecc = (lo + hi) / 2
        return a * (math.cos(ecc) - e), a * math.sqrt(1 - e * e) * math.sin(ecc)
    a = q / (e - 1)
    n = math.sqrt(GM / a ** 3)
    mean = n * t
    f = math.asinh(mean / e)
    for _ in range(100):                   # Newton on e sinh F - F - M
        step = (e * math.sinh(f) - f - mean) / (e * math.cosh(f) - 1)
        f -= step
        if abs(step) < 1e-15 * max(1.0, abs(f)):
            break
    return a * (e - math.cosh(f)), a * math.sqrt(e * e - 1) * math.sinh(f)


def heliocentric(c, jd_tt):
    x, y = plane_position(c["q"], c["e"], jd_tt - c["T"])
    w, node, inc = (math.radians(c[k]) for k in ("peri", "node", "incl"))
    px = math.cos(w) * math.cos(node) - math.sin(w) * math.sin(node) * math.cos(inc)
    py = math.cos(w) * math.sin(node) + math.sin(w) * math.cos(node) * math.cos(inc)
    pz = math.sin(w) * math.sin(inc)
    qx = -math.sin(w) * math.cos(node) - math.cos(w) * math.sin(node) * math.cos(inc)
    qy = -math.sin(w) * math.sin(node) + math.cos(w) * math.cos(node) * math.cos(inc)
    qz = math.cos(w) * math.sin(inc)
    ex, ey, ez = x * px + y * qx, x * py + y * qy, x * pz + y * qz
    return (ex, ey * math.cos(EPS) - ez * math.sin(EPS), ey * math.sin(EPS) + ez * math.cos(EPS))


def almanac_earth(jd_tt):
    """The Earth from the Astronomical Almanac's low-precision Sun, J2000 axes."""
    n = jd_tt - 2451545.0
    g = math.radians(357.528 + 0.9856003 * n)
    lon = 280.460 + 0.9856474 * n + 1.915 * math.sin(g) + 0.020 * math.sin(2 * g)
    lon += 20.5 / 3600                      # undo the aberration the formula includes
    lon -= 1.3970 * n / 36525               # from the equinox of date to that of J2000
    r = 1.00014 - 0.01671 * math.cos(g) - 0.00014 * math.cos(2 * g)
    lon = math.radians(lon + 180)           # the Earth is opposite the Sun
    x, y = r * math.cos(lon), r * math.sin(lon)
    return (x, y * math.cos(EPS), y * math.sin(EPS))


def sub(a, b):
    return tuple(p - q for p, q in zip(a, b))


def norm(a):
    return math.sqrt(sum(p * p for p in a))


def angle(a, b):
    cross = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    return math.degrees(math.atan2(norm(cross), sum(p * q for p, q in zip(a, b))))


def parse_list(text):
    comets = []
    for line in text.splitlines():
        if len(line.strip()) == 0:
            continue
        field = lambda first, length: line[first - 1:first - 1 + length].strip()
        comets.append({
            "name": field(1, 20).strip(),
            "T": julian_date(int(field(48, 4)), int(field(53, 2)), float(field(56, 8))),
            "q": float(field(64, 14)), "e": float(field(80, 8)), "peri": float(field(89, 8)),
            "node": float(field(98, 8)), "incl": float(field(107, 8)),
            "H": float(field(117, 4)), "G": float(field(123, 4))})
    return comets


def element_line(name, year, month, day, q, e, peri, node, incl, h, g):
    line = [" "] * 126
    def put(first, text):
        line[first - 1:first - 1 + len(text)] = list(text)
    put(1, name.ljust(20)[:20])
    put(48, "%4d" % year)
    put(53, "%02d" % month)
    put(56, "%07.4f" % day)
    put(64, "%10.6f" % q)
    put(80, "%8.6f" % e)
    put(89, "%8.4f" % peri)
    put(98, "%8.4f" % node)
    put(107, "%8.4f" % incl)
    put(117, "%4.1f" % h)
    put(123, "%4.1f" % g)
    return "".join(line)


def synthetic_list():
    rng = random.Random(2026)
    lines = []
    kinds = ([rng.uniform(0.05, 0.97) for _ in range(60)] +
             [rng.uniform(0.98, 1.02) for _ in range(60)] + [1.0] * 10 +
             [rng.uniform(1.02, 10.0) for _ in range(30)])
    for i, e in enumerate(kinds):
        lines.append(element_line(
            "C/%d X%d" % (1990 + i % 70, i), rng.randint(1990, 2060), rng.randint(1, 12),
            rng.uniform(1, 28), rng.uniform(0.1, 8), e, rng.uniform(0, 360),
            rng.uniform(0, 360), rng.uniform(0, 180), rng.uniform(-1, 16), rng.uniform(1, 4)))
    return "\n".join(lines) + "\n"


def program_rows(binary, path, moment):
    out = subprocess.run([binary, "list", "--as", "elements", "--ephemeris", "--on", moment,
                          "--format", "tsv", path], check=True, capture_output=True,
                         text=True).stdout
    lines = out.splitlines()
    heading = lines[0].split("\t")
    return [dict(zip(heading, line.split("\t"))) for line in lines[1:]]


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        if len(sys.argv) > 2:
            path = sys.argv[2]
            with open(path, encoding="latin-1") as f:
                text = f.read()
        else:
            text = synthetic_list()
            path = os.path.join(folder, "synthetic.txt")
            with open(path, "w") as f:
                f.write(text)
        comets = parse_list(text)
        worst = {k: 0.0 for k in LIMITS}
        for moment, tt_minus_utc in MOMENTS:
            jd = moment_tt(moment, tt_minus_utc)
            rows = program_rows(binary, path, moment)
            assert len(rows) == len(comets)
            recovered = []
            for c, row in zip(comets, rows):
                delta = float(row["Earth distance"])
                ra, dec = math.radians(float(row["Right ascension"])), math.radians(float(row["Declination"]))
                rho = (delta * math.cos(dec) * math.cos(ra), delta * math.cos(dec) * math.sin(ra),
                       delta * math.sin(dec))
                recovered.append(sub(heliocentric(c, jd - delta / C_AU_PER_DAY), rho))
            # Each recovery is as good as the printed digits allow, about 1e-8 of delta,
            # so the near comets weigh most.
            weights = [1 / float(row["Earth distance"]) ** 2 for row in rows]
            earth = tuple(sum(w * e[i] for w, e in zip(weights, recovered)) / sum(weights)
                          for i in range(3))
            worst["earth spread"] = max([worst["earth spread"]] + [
                norm(sub(e, earth)) / float(row["Earth distance"]) for e, row in zip(recovered, rows)])
            worst["earth vs almanac"] = max(worst["earth vs almanac"], norm(sub(earth, almanac_earth(jd))))
            for c, row in zip(comets, rows):
                then = heliocentric(c, jd)
                for _ in range(4):                  # the light time, to convergence
                    then = heliocentric(c, jd - norm(sub(then, earth)) / C_AU_PER_DAY)
                r, delta = norm(then), norm(sub(then, earth))
                m = c["H"] + 5 * math.log10(delta) + 2.5 * c["G"] * math.log10(r)
                worst["r"] = max(worst["r"], abs(float(row["Sun distance"]) - r) / r)
                worst["delta"] = max(worst["delta"], abs(float(row["Earth distance"]) - delta) / delta)
                worst["elongation"] = max(worst["elongation"], abs(float(row["Elongation"]) - angle(sub(then, earth), sub((0, 0, 0), earth))))
                worst["magnitude"] = max(worst["magnitude"], abs(float(row["Estimated magnitude"]) - m))
        print("%d comets at %d moments from %s to %s" % (len(comets), len(MOMENTS), MOMENTS[0][0], MOMENTS[-1][0]))
        failed = False
        for k, limit in LIMITS.items():
            ok = worst[k] <= limit
            failed = failed or not ok
            print("%-17s largest difference %.3g %s, limit %g%s"
                  % (k, worst[k], UNITS[k], limit, "" if ok else ": EXCEEDED"))
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
