#!/usr/bin/env python3
"""Checks what `varnel-comets` says of comets seen from a place against astropy.

astropy (Debian's python3-astropy) is an implementation of its own of everything between
a geocentric position and the sky over a place: the Earth's orientation and rotation, the
place on the ellipsoid, the topocentric parallax, the horizon. It runs offline here: no
IERS download (UT1 is taken as UTC, as the program takes it), and the Sun and the Moon
from its built-in ephemeris. That ephemeris rests on the same ERFA models as the program
(eraEpv00, eraMoon98), so the check is of the rest: frames, times, parallax, darkness,
the definitions of the best moment and the Moon's figures. The comets' geocentric
positions are the program's own (`list --ephemeris`), which ephemeris_check.py holds to a
computation of its own; here they are read every hour and interpolated.

The span of nights is judged here minute by minute, every whole minute, with the same
definitions; the program samples and refines. The issue's tolerances are the limits:
altitude and azimuth 0.05 degrees (azimuth below 80 degrees), the Sun's crossings of the
darkness limit 1 minute each, the Moon's altitude and distance 0.3 degrees, its
illuminated fraction 0.01, the seen magnitude at the best moment 0.02 of the best over
every minute, the dark minutes up 6 minutes.

Usage: observing_check.py VARNEL_COMETS. Exit status 1 when a figure is beyond its limit.
"""

import math
import os
import random
import subprocess
import sys
import tempfile
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ephemeris_check import element_line  # noqa: E402  the list's layout, written once

import numpy as np  # noqa: E402
from astropy.utils import iers  # noqa: E402

iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"
import astropy.units as u  # noqa: E402
from astropy.coordinates import (AltAz, CartesianRepresentation, EarthLocation, GCRS,  # noqa: E402
                                 SkyCoord, get_body, get_body_barycentric, get_sun,
                                 solar_system_ephemeris)
from astropy.coordinates.erfa_astrom import ErfaAstromInterpolator, erfa_astrom  # noqa: E402
from astropy.time import Time  # noqa: E402

warnings.simplefilter("ignore")  # stale leap-second and polar-motion notices

EPS = math.radians(23.4392911)
FIRST_NIGHT = "2026-12-19"
NIGHTS = 2
# Hourly positions of the comets from noon before the first night to a day past the last,
# wide enough for a night at any longitude.
HOURS_FROM = Time("2026-12-18T12:00", scale="utc")
HOURS = 24 * (NIGHTS + 2)
PLACES = [("Munich", 48.14, 11.58, 520), ("Singapore", 1.35, 103.82, 15),
          ("Tromso", 69.65, 18.96, 10), ("Sydney", -33.87, 151.21, 40)]
LIMITS = {"altitude": 0.05, "azimuth": 0.05, "darkness": 2, "seen magnitude": 0.02,
          "best of every minute": 0.02, "dark minutes up": 6, "moon altitude": 0.3,
          "moon distance": 0.3, "moon illuminated": 0.01}
UNITS = {"altitude": "deg", "azimuth": "deg", "darkness": "min (both crossings)",
         "seen magnitude": "mag", "best of every minute": "mag", "dark minutes up": "min",
         "moon altitude": "deg", "moon distance": "deg", "moon illuminated": ""}


def to_ecliptic(v):
    x, y, z = v
    return (x, math.cos(EPS) * y + math.sin(EPS) * z, -math.sin(EPS) * y + math.cos(EPS) * z)


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def perihelion_at(name, place, when, e, h=8.0, g=4.0):
    """The element line of a comet at perihelion at `place` (heliocentric, J2000
    equatorial, AU) at the Time `when`, its orbit's plane tilted arbitrarily."""
    p = unit(to_ecliptic(place))
    n = unit(cross(p, (0.3, 0.5, 0.81)))
    node = unit(cross((0, 0, 1), n))
    incl = math.degrees(math.acos(max(-1, min(1, n[2]))))
    ascending = math.degrees(math.atan2(node[1], node[0])) % 360
    peri = math.degrees(math.atan2(dot(n, cross(node, p)), dot(node, p))) % 360
    tt = when.tt.datetime  # the list's perihelion times are TT
    day = tt.day + (tt.hour * 3600 + tt.minute * 60 + tt.second) / 86400
    q = math.sqrt(sum(c * c for c in place))
    return element_line(name, tt.year, tt.month, day, q, e, peri, ascending, incl, h, g)


def earth_at(when):
    with solar_system_ephemeris.set("builtin"):
        e = get_body_barycentric("earth", when) - get_body_barycentric("sun", when)
    return tuple(e.xyz.to(u.AU).value)


def comet_list():
    middle = Time("2026-12-20T00:00", scale="utc")
    earth = earth_at(middle)
    lines = [
        # Far above the poles: always up, so its dark minutes up are the night's darkness.
        perihelion_at("C/2026 Y1 North pole", (0, 0, 100), middle, 0.5),
        perihelion_at("C/2026 Y2 South pole", (0, 0, -100), middle, 0.5),
        # 0.02 AU from the Earth, its parallax half a degree.
        perihelion_at("C/2026 Y3 Near", tuple(a + b for a, b in zip(earth, (0.012, 0.008, 0.014))),
                      middle, 0.9, 18.0),
    ]
    rng = random.Random(17)
    for i in range(36):
        when = middle + rng.uniform(-200, 200) * u.day
        lines.append(element_line("C/2026 X%d" % i, when.datetime.year, when.datetime.month,
                                  when.datetime.day + rng.uniform(0, 0.99), rng.uniform(0.3, 3.0),
                                  rng.uniform(0.1, 1.05), rng.uniform(0, 360), rng.uniform(0, 360),
                                  rng.uniform(0, 180), rng.uniform(2, 14), rng.uniform(2, 4)))
    return "\n".join(lines) + "\n"


def tsv(binary, args):
    out = subprocess.run([binary, "list", "--format", "tsv"] + args, check=True,
                         capture_output=True, text=True).stdout.splitlines()
    heading = out[0].split("\t")
    return [dict(zip(heading, line.split("\t"))) for line in out[1:]]


def hourly_positions(binary, path):
    """Per comet, arrays over the hours: geocentric xyz (AU) and estimated magnitude."""
    xyz, mag = [], []
    for hour in range(HOURS + 1):
        moment = (HOURS_FROM + hour * u.hour).strftime("%Y-%m-%dT%H:%M")
        rows = tsv(binary, ["--ephemeris", "--on", moment, path])
        xyz.append([])
        mag.append([])
        for row in rows:
            d = float(row["Earth distance"])
            ra, dec = math.radians(float(row["Right ascension"])), math.radians(float(row["Declination"]))
            xyz[-1].append((d * math.cos(dec) * math.cos(ra), d * math.cos(dec) * math.sin(ra), d * math.sin(dec)))
            mag[-1].append(float(row["Estimated magnitude"]))
    return np.array(xyz).transpose(1, 0, 2), np.array(mag).T  # [comet, hour, 3], [comet, hour]


def at_minutes(hourly, minutes):
    """Linear interpolation of hourly values at minutes counted from HOURS_FROM."""
    h = minutes / 60.0
    k = np.minimum(np.floor(h).astype(int), hourly.shape[0] - 2)
    f = (h - k)[..., None] if hourly.ndim > 1 else h - k
    return hourly[k] + f * (hourly[k + 1] - hourly[k])


def airmass(h):
    return 1 / (np.sin(np.radians(h)) + 0.50572 * (h + 6.07995) ** -1.6364)


def minute_of(text):
    """Minutes from HOURS_FROM of "YYYY-MM-DDTHH:MMZ"."""
    return int(round((Time(text.rstrip("Z"), scale="utc") - HOURS_FROM).to(u.min).value))


def night_minutes(longitude, night):
    """The minutes (from HOURS_FROM) of night `night` of the span at `longitude`."""
    first = Time(FIRST_NIGHT + "T12:00", scale="utc") + night * u.day - (longitude / 15) * u.hour
    start = math.ceil((first - HOURS_FROM).to(u.min).value - 1e-6)
    return np.arange(start, start + 1440)


def altaz(xyz_au, times, location):
    """Topocentric altitude and azimuth (degrees) of geocentric astrometric positions."""
    c = SkyCoord(CartesianRepresentation(xyz_au.T * u.AU), frame=GCRS(obstime=times))
    a = c.transform_to(AltAz(obstime=times, location=location, pressure=0))
    return a.alt.deg, a.az.deg


def separation(alt1, az1, alt2, az2):
    a1, a2, d = np.radians(alt1), np.radians(alt2), np.radians(az1 - az2)
    return np.degrees(np.arctan2(
        np.hypot(np.cos(a2) * np.sin(d), np.cos(a1) * np.sin(a2) - np.sin(a1) * np.cos(a2) * np.cos(d)),
        np.sin(a1) * np.sin(a2) + np.cos(a1) * np.cos(a2) * np.cos(d)))


def angle_diff(a, b):
    return abs((a - b + 180) % 360 - 180)


def check_place(binary, path, place, xyz, mag, worst, counts):
    name, lat, lon, height = place
    location = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, height * u.m)
    common = ["--place", "%g,%g,%g" % (lat, lon, height)]

    # Altitude and azimuth at given moments.
    for hour in (6, 30, 41):
        moment = HOURS_FROM + hour * u.hour
        rows = tsv(binary, common + ["--ephemeris", "--on", moment.strftime("%Y-%m-%dT%H:%M"), path])
        alt, az = altaz(xyz[:, hour, :], Time([moment] * len(rows)), location)
        for i, row in enumerate(rows):
            worst["altitude"] = max(worst["altitude"], abs(float(row["Altitude"]) - alt[i]))
            if alt[i] < 80:
                worst["azimuth"] = max(worst["azimuth"], angle_diff(float(row["Azimuth"]), az[i]))
            counts["positions"] += 1

    span = common + ["--night", FIRST_NIGHT, "--nights", str(NIGHTS), "--observe", path]
    minutes = np.concatenate([night_minutes(lon, n) for n in range(NIGHTS)])
    times = HOURS_FROM + minutes * u.min
    with solar_system_ephemeris.set("builtin"):
        sun = get_sun(times).transform_to(AltAz(obstime=times, location=location, pressure=0))
        moon_sky = get_body("moon", times, location).transform_to(
            AltAz(obstime=times, location=location, pressure=0))
        moon_alt, moon_az = moon_sky.alt.deg, moon_sky.az.deg
        moon_geo = get_body("moon", times).cartesian.xyz.value.T
        sun_geo = get_sun(times).cartesian.xyz.value.T
    dark = sun.alt.deg < -12
    cos_elong = np.sum(moon_geo * sun_geo, axis=1) / (np.linalg.norm(moon_geo, axis=1) * np.linalg.norm(sun_geo, axis=1))
    illuminated = (1 - cos_elong) / 2
    night_of = np.repeat(np.arange(NIGHTS), 1440)

    # Darkness: a comet at a pole, up all night at the lowest limit 0, is up for exactly
    # the night's dark minutes.
    pole = 0 if lat > 0 else 1
    for row in tsv(binary, common + ["--night", FIRST_NIGHT, "--nights", str(NIGHTS), "--observe",
                                     "--min-altitude", "0", path])[pole:pole + 1]:
        if row["Best night"]:
            n = int(round((Time(row["Best night"]) - Time(FIRST_NIGHT)).to(u.day).value))
            worst["darkness"] = max(worst["darkness"], abs(int(row["Dark minutes up"]) - int(np.sum(dark[night_of == n]))))
            counts["nights"] += 1

    rows = tsv(binary, span)
    # Every comet at every minute in one transformation.
    geo = np.concatenate([at_minutes(xyz[i], minutes) for i in range(len(rows))])
    all_alt, all_az = altaz(geo, HOURS_FROM + np.tile(minutes, len(rows)) * u.min, location)
    for i, row in enumerate(rows):
        alt = all_alt[i * len(minutes):(i + 1) * len(minutes)]
        az = all_az[i * len(minutes):(i + 1) * len(minutes)]
        m = at_minutes(mag[i], minutes)
        up = alt >= 10
        seen = np.where(dark & up, m + 0.28 * airmass(np.maximum(alt, 0)), np.inf)
        visible_here = bool(np.any(np.isfinite(seen)))
        if not row["Best time"]:
            # Not visible for the program: here, at most a hair over a limit.
            if visible_here:
                margin = np.max(np.where(dark, alt - 10, -90))
                if margin > LIMITS["altitude"]:
                    print("%s, %s: never up in darkness for the program, up %.3f above the limit here"
                          % (name, row["Name"], margin))
                    worst["best of every minute"] = math.inf
            continue
        k = int(np.searchsorted(minutes, minute_of(row["Best time"])))
        assert minutes[k] == minute_of(row["Best time"])
        if not (dark[k] and alt[k] >= 10 - LIMITS["altitude"]):
            near = dark[max(k - 1, 0):k + 2].any()
            if not near:
                print("%s, %s: best time %s is not dark and up here" % (name, row["Name"], row["Best time"]))
                worst["best of every minute"] = math.inf
        worst["altitude"] = max(worst["altitude"], abs(float(row["Best altitude"]) - alt[k]))
        if alt[k] < 80:
            worst["azimuth"] = max(worst["azimuth"], angle_diff(float(row["Best azimuth"]), az[k]))
        shown = float(row["Seen magnitude"])
        worst["seen magnitude"] = max(worst["seen magnitude"], abs(shown - (m[k] + 0.28 * airmass(alt[k]))))
        worst["best of every minute"] = max(worst["best of every minute"], shown - np.min(seen))
        n = night_of[k]
        worst["dark minutes up"] = max(worst["dark minutes up"], abs(int(row["Dark minutes up"]) - int(np.sum((dark & up)[night_of == n]))))
        worst["moon altitude"] = max(worst["moon altitude"], abs(float(row["Moon altitude"]) - moon_alt[k]))
        worst["moon distance"] = max(worst["moon distance"], abs(float(row["Moon distance"]) - separation(alt[k], az[k], moon_alt[k], moon_az[k])))
        worst["moon illuminated"] = max(worst["moon illuminated"], abs(float(row["Moon illuminated"]) - illuminated[k]))
        counts["best moments"] += 1


def main():
    binary = sys.argv[1]
    # astropy's own way to spare the precession, nutation and Earth for every one of many
    # moments: its astrometry parameters computed every five minutes and interpolated,
    # which moves nothing by a milliarcsecond.
    with tempfile.TemporaryDirectory() as folder, erfa_astrom.set(ErfaAstromInterpolator(300 * u.s)):
        path = os.path.join(folder, "comets.txt")
        with open(path, "w") as f:
            f.write(comet_list())
        xyz, mag = hourly_positions(binary, path)
        worst = {k: 0.0 for k in LIMITS}
        counts = {"positions": 0, "nights": 0, "best moments": 0}
        for place in PLACES:
            check_place(binary, path, place, xyz, mag, worst, counts)
    print("%d positions, %d nights' darkness and %d best moments at %s over %d nights from %s"
          % (counts["positions"], counts["nights"], counts["best moments"],
             ", ".join(p[0] for p in PLACES), NIGHTS, FIRST_NIGHT))
    failed = counts["best moments"] < 20 or counts["nights"] < len(PLACES)
    for k, limit in LIMITS.items():
        ok = worst[k] <= limit
        failed = failed or not ok
        print("%-21s largest difference %.3g %s, limit %g%s"
              % (k, worst[k], UNITS[k], limit, "" if ok else ": EXCEEDED"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
