#!/usr/bin/env python3
"""Checks what the observing core judges a comet can really be seen against a computation
of its own: astropy's positions and the model of the sky, the instrument and the margin
written again here from its published description.

Positions: the comets' heliocentric places from their elements by this folder's own
two-body solution (ephemeris_check.py), the Earth, the Sun and the Moon from astropy's
built-in ephemeris (offline: no IERS download, UT1 taken as UTC, as the program takes it),
the horizon from astropy's transformation to the place (no refraction). The model, step by
step: Thorstensen's twilight fit, nanolamberts, Krisciunas and Schaefer's sky and
moonlight, the instrument's exit pupil and gain, Schaefer's threshold, the margin and the
reserve. Every whole minute of every night is judged here; the program's windows (first
and last detectable minute, their count, the best minute) and its figures at every tenth
minute are held to these.

Usage: detectable_check.py DETECTABLE_DUMP. Exit status 1 when a figure is beyond its limit.
"""

import math
import os
import subprocess
import sys
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ephemeris_check import C_AU_PER_DAY, heliocentric, parse_list  # noqa: E402
from observing_check import altaz, earth_at, perihelion_at, separation, angle_diff  # noqa: E402

import numpy as np  # noqa: E402
import astropy.units as u  # noqa: E402
from astropy.coordinates import (AltAz, EarthLocation, get_body, get_sun,  # noqa: E402
                                 solar_system_ephemeris)
from astropy.coordinates.erfa_astrom import ErfaAstromInterpolator, erfa_astrom  # noqa: E402
from astropy.time import Time  # noqa: E402

warnings.simplefilter("ignore")

PLACES = [("Munich", 48.14, 11.58, 520), ("Sydney", -33.87, 151.21, 40),
          ("Tromso", 69.65, 18.96, 10), ("Quito", -0.18, -78.47, 2850)]
# Two spans: the Moon waxing past first quarter, and full.
SPANS = [("2026-12-19", 2), ("2027-01-21", 2)]
# instrument, sky (SQM), extinction, reserve, least altitude
SETTINGS = [("eye", 21.0, 0.28, 1.0, 10), ("10x50", 20.0, 0.2, 0.5, 5),
            ("67x200", 21.8, 0.15, 1.5, 15)]
LIMITS = {"sky brightness": 0.01, "limiting magnitude": 0.01, "margin": 0.01,
          "from, until": 2, "detectable minutes": 4, "best margin": 0.01,
          "best altitude": 0.05, "best azimuth": 0.05, "moon distance": 0.05,
          "moon illuminated": 0.005}
UNITS = {"sky brightness": "mag/arcsec2", "limiting magnitude": "mag", "margin": "mag",
         "from, until": "min", "detectable minutes": "min", "best margin": "mag",
         "best altitude": "deg", "best azimuth": "deg", "moon distance": "deg",
         "moon illuminated": ""}
# The threshold's constants change here, and the limit steps down by 0.08 magnitudes.
RODS_UP_TO = 1500
# A minute whose margin is this close to the reserve may fall either way.
EDGE = 0.01


def comet_elements(first_night):
    """Comets placed a little off the Earth in several directions at the span's middle,
    bright enough for some to be seen with the eye, others only with binoculars."""
    middle = Time(first_night + "T00:00", scale="utc") + 1.5 * u.day
    earth = earth_at(middle)
    directions = [(0.3, 0.8, 0.5), (-0.7, 0.2, -0.6), (0.1, -0.4, 0.9), (0.9, -0.3, -0.3),
                  (-0.2, -0.9, 0.1), (0.5, 0.5, -0.7)]
    lines = []
    for i, (d, h) in enumerate(zip(directions, (3.0, 5.5, 7.0, 8.5, 2.0, 10.5))):
        n = math.sqrt(sum(c * c for c in d))
        distance = 0.6 + 0.25 * i
        place = tuple(e + distance * c / n for e, c in zip(earth, d))
        lines.append(perihelion_at("C/X%d" % i, place, middle, 0.7 + 0.05 * i, h, 3.0))
    return parse_list("\n".join(lines) + "\n")


def program(dump, place, night, nights, setting, comets):
    _, lat, lon, height = place
    instrument, sky, k, reserve, least = setting
    text = "".join("%s %.10g %.10g %.10g %.10g %.10g %.10f %.3g %.3g\n" % (
        c["name"], c["q"], c["e"], c["peri"], c["node"], c["incl"], c["T"], c["H"], c["G"])
        for c in comets)
    out = subprocess.run([dump, str(lat), str(lon), str(height), night, str(nights), str(sky),
                          str(k), instrument, str(reserve), str(least)], input=text,
                         check=True, capture_output=True, text=True).stdout
    windows, minutes = {}, {}
    for line in out.splitlines():
        f = line.split("\t")
        if f[0] == "W":
            v = [float(x) for x in f[2:]]
            windows[(f[1], int(v[0]))] = dict(zip(
                ("from", "until", "minutes", "best", "altitude", "azimuth", "seen", "sky",
                 "limit", "margin", "moon illuminated", "moon distance"), v[1:]))
        elif f[0] == "M":
            v = [float(x) for x in f[2:]]
            minutes[(f[1], int(v[0]))] = dict(zip(
                ("altitude", "sun", "moon", "sky", "limit", "seen", "margin", "detectable"), v[1:]))
    return windows, minutes


# The model, from its description.

def twilight(h):
    y = (-h - 9) / 9
    return np.where(h <= -18, 0.0, ((2.0635175 * y + 1.246602) * y - 9.4084495) * y + 6.132725)


def nanolamberts(v):
    return 0.263 * 10 ** (0.4 * (27.78151 - v))


def magnitude_per_arcsec2(b):
    return 27.78151 - 2.5 * np.log10(b / 0.263)


def sky_airmass(z):
    return (1 - 0.96 * np.sin(np.radians(z)) ** 2) ** -0.5


def scattering(rho):
    far = 10 ** 5.36 * (1.06 + np.cos(np.radians(rho)) ** 2) + 10 ** (6.15 - rho / 40)
    return np.where(rho >= 10, far, 6.2e7 / np.maximum(rho, 1e-9) ** 2)


def kasten_young(alt):
    return 1 / (np.sin(np.radians(alt)) + 0.50572 * (alt + 6.07995) ** -1.6364)


def model(setting, sun, alt, moon_alt, phase, rho, est):
    instrument, sqm, k, reserve, least = setting
    z = 90 - alt
    x = sky_airmass(z)
    b = nanolamberts(sqm - twilight(sun)) * x * 10 ** (-0.4 * k * (x - 1))
    moon_i = 10 ** (-0.4 * (3.84 + 0.026 * np.abs(phase) + 4e-9 * phase ** 4))
    moon = scattering(rho) * moon_i * 10 ** (-0.4 * k * sky_airmass(90 - moon_alt)) * (
        1 - 10 ** (-0.4 * k * x))
    b = b + np.where(moon_alt > -0.8, moon, 0.0)
    if instrument == "eye":
        t, m, d = 1.0, 1.0, 7.0
    else:
        m, d = (float(s) for s in instrument.split("x"))
        t = 0.8
    pupil = d / m
    background = b * t * min(1.0, (pupil / 7) ** 2)
    gain = 5 * math.log10(min(d, 7 * m) / 7) + 2.5 * math.log10(t)
    rods = background <= RODS_UP_TO
    c1 = np.where(rods, 1.5849e-10, 4.4668e-9)
    c2 = np.where(rods, 1.2589e-2, 1.2589e-6)
    limit = -16.57 - 2.5 * np.log10(c1 * (1 + np.sqrt(c2 * background)) ** 2) + gain
    seen = est + k * kasten_young(np.maximum(alt, 0))
    margin = limit - seen
    detectable = (alt >= least) & (sun < -0.9) & (margin >= reserve)
    return magnitude_per_arcsec2(b), background, limit, seen, margin, detectable


def hourly_paths(comets, start, hours):
    """Per comet, geocentric xyz (AU, J2000) and estimated magnitude on each hour."""
    times = start + np.arange(hours + 1) * u.hour
    earths = [earth_at(t) for t in times]
    xyz = np.zeros((len(comets), hours + 1, 3))
    mag = np.zeros((len(comets), hours + 1))
    for i, c in enumerate(comets):
        for j, t in enumerate(times):
            tt = t.tt.jd
            geo = np.subtract(heliocentric(c, tt), earths[j])
            for _ in range(2):  # the light's time from the comet
                helio = heliocentric(c, tt - np.linalg.norm(geo) / C_AU_PER_DAY)
                geo = np.subtract(helio, earths[j])
            xyz[i, j] = geo
            mag[i, j] = c["H"] + 5 * math.log10(np.linalg.norm(geo)) + 2.5 * c["G"] * math.log10(
                np.linalg.norm(helio))
    return xyz, mag


def interpolated(hourly, minutes):
    h = minutes / 60.0
    k = np.minimum(np.floor(h).astype(int), hourly.shape[0] - 2)
    f = (h - k)[..., None] if hourly.ndim > 1 else h - k
    return hourly[k] + f * (hourly[k + 1] - hourly[k])


def check(dump, place, night, nights, comets, worst, counts):
    name, lat, lon, height = place
    location = EarthLocation.from_geodetic(lon * u.deg, lat * u.deg, height * u.m)
    mjd = int(round(Time(night).mjd))
    # The nights' whole minutes, numbered from 0 h UT of MJD 0, and the hours around them.
    first = [math.ceil((mjd + n) * 1440 + 720 - 4 * ((lon + 180) % 360 - 180) - 1e-9)
             for n in range(nights)]
    minutes = np.concatenate([np.arange(f, f + 1440) for f in first])
    start_hour = (first[0] // 60) - 1
    start = Time(start_hour / 24.0, format="mjd", scale="utc")
    xyz, mag = hourly_paths(comets, start, (minutes[-1] // 60) - start_hour + 2)
    since = (minutes - start_hour * 60).astype(float)
    times = Time(minutes / 1440.0, format="mjd", scale="utc")
    frame = AltAz(obstime=times, location=location, pressure=0)
    with solar_system_ephemeris.set("builtin"):
        sun = get_sun(times).transform_to(frame).alt.deg
        moon_sky = get_body("moon", times, location).transform_to(frame)
        moon_geo = get_body("moon", times).cartesian.xyz.value.T
        sun_geo = get_sun(times).cartesian.xyz.value.T
    cos_e = np.sum(moon_geo * sun_geo, axis=1) / (
        np.linalg.norm(moon_geo, axis=1) * np.linalg.norm(sun_geo, axis=1))
    phase = 180 - np.degrees(np.arccos(np.clip(cos_e, -1, 1)))
    illuminated = (1 - cos_e) / 2
    geo = np.concatenate([interpolated(xyz[i], since) for i in range(len(comets))])
    all_alt, all_az = altaz(geo, Time(np.tile(minutes, len(comets)) / 1440.0, format="mjd",
                                      scale="utc"), location)
    per = len(minutes)
    for setting in SETTINGS:
        windows, sampled = program(dump, place, night, nights, setting, comets)
        reserve = setting[3]
        for i, c in enumerate(comets):
            alt, az = all_alt[i * per:(i + 1) * per], all_az[i * per:(i + 1) * per]
            rho = separation(alt, az, moon_sky.alt.deg, moon_sky.az.deg)
            est = interpolated(mag[i], since)
            sky, background, limit, seen, margin, detectable = model(setting, sun, alt, moon_sky.alt.deg,
                                                         phase, rho, est)
            # Every tenth minute the program printed.
            for k, minute in enumerate(minutes):
                p = sampled.get((c["name"], int(minute)))
                if p is None or sun[k] >= -0.95 or alt[k] < 0.1:
                    continue
                worst["sky brightness"] = max(worst["sky brightness"], abs(p["sky"] - sky[k]))
                if abs(background[k] / RODS_UP_TO - 1) < 0.01:
                    continue  # the threshold's step from the rods to the cones
                worst["limiting magnitude"] = max(worst["limiting magnitude"],
                                                  abs(p["limit"] - limit[k]))
                worst["margin"] = max(worst["margin"], abs(p["margin"] - margin[k]))
                counts["minutes"] += 1
            for n in range(nights):
                here = slice(n * 1440, (n + 1) * 1440)
                d = detectable[here]
                w = windows.get((c["name"], mjd + n))
                what = "%s, %s, %s, night %d" % (name, setting[0], c["name"], n)
                if not d.any():
                    if w is not None and np.max(np.where(alt[here] >= setting[4], margin[here], -99)) < reserve - EDGE:
                        print("%s: a window for the program, none here" % what)
                        worst["from, until"] = math.inf
                    continue
                best = int(np.argmax(np.where(d, margin[here], -np.inf)))
                if w is None:
                    if margin[here][best] > reserve + EDGE:
                        print("%s: no window for the program, margin %.3f here" % (what, margin[here][best]))
                        worst["from, until"] = math.inf
                    continue
                local = minutes[here]
                found = np.nonzero(d)[0]
                worst["from, until"] = max(worst["from, until"],
                                           abs(w["from"] - local[found[0]]),
                                           abs(w["until"] - local[found[-1]]))
                worst["detectable minutes"] = max(worst["detectable minutes"],
                                                  abs(w["minutes"] - len(found)))
                # The best minute may differ where the margin is flat; its margin may not.
                worst["best margin"] = max(worst["best margin"],
                                           abs(w["margin"] - margin[here][best]))
                at = int(w["best"] - local[0])
                k = n * 1440 + at
                worst["best altitude"] = max(worst["best altitude"], abs(w["altitude"] - alt[k]))
                if alt[k] < 80:
                    worst["best azimuth"] = max(worst["best azimuth"], angle_diff(w["azimuth"], az[k]))
                worst["moon distance"] = max(worst["moon distance"], abs(w["moon distance"] - rho[k]))
                worst["moon illuminated"] = max(worst["moon illuminated"],
                                                abs(w["moon illuminated"] - illuminated[k]))
                counts["windows"] += 1


def main():
    dump = sys.argv[1]
    worst = {k: 0.0 for k in LIMITS}
    counts = {"minutes": 0, "windows": 0}
    with erfa_astrom.set(ErfaAstromInterpolator(300 * u.s)):
        for night, nights in SPANS:
            comets = comet_elements(night)
            for place in PLACES:
                check(dump, place, night, nights, comets, worst, counts)
    print("%d windows and %d minutes judged at %s over the nights from %s, with %s"
          % (counts["windows"], counts["minutes"], ", ".join(p[0] for p in PLACES),
             " and ".join(s[0] for s in SPANS), ", ".join(s[0] for s in SETTINGS)))
    failed = counts["windows"] < 40 or counts["minutes"] < 2000
    for k, limit in LIMITS.items():
        ok = worst[k] <= limit
        failed = failed or not ok
        print("%-19s largest difference %.3g %s, limit %g%s"
              % (k, worst[k], UNITS[k], limit, "" if ok else ": EXCEEDED"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
