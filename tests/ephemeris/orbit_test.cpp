#include "ephemeris/orbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using varnel::Orbit;
using varnel::OrbitalElements;
using varnel::PlanePosition;
using varnel::positionInPlane;
using varnel::stepInPlane;
using varnel::sunGm;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;
constexpr double daysPerYear = 365.25;

double radius(const PlanePosition& p) {
    return std::hypot(p.x, p.y);
}

double trueAnomaly(const PlanePosition& p) {
    return std::atan2(p.y, p.x) / degree;
}

// A point of a conic given by its anomaly, from the closed forms of Kepler's equation
// (eccentric, parabolic, hyperbolic): the time from perihelion and the position follow
// from the anomaly without solving anything, so they are an exact reference.
struct ExactPoint {
    double t, x, y;
};

ExactPoint exactPoint(double q, double e, double anomaly) {
    if (e < 1) {
        const double a = q / (1 - e);
        const double n = std::sqrt(sunGm / (a * a * a));
        const double E = anomaly;
        return {(E - e * std::sin(E)) / n, a * (std::cos(E) - e),
                a * std::sqrt(1 - e * e) * std::sin(E)};
    }
    if (e == 1) {
        const double D = anomaly;  // tan(v / 2), Barker's equation
        return {std::sqrt(2 * q * q * q / sunGm) * (D + D * D * D / 3), q * (1 - D * D), 2 * q * D};
    }
    const double a = q / (e - 1);
    const double n = std::sqrt(sunGm / (a * a * a));
    const double F = anomaly;
    return {(e * std::sinh(F) - F) / n, a * (e - std::cosh(F)),
            a * std::sqrt(e * e - 1) * std::sinh(F)};
}

struct ExactCase {
    const char* what;
    double q, e, anomaly;
};

// A perihelion distance from 0.005 to 20 AU and an eccentricity drawn in turn from
// the ellipses, the near-parabolic ellipses, the parabola, the near-parabolic
// hyperbolas and the hyperbolas up to e = 10.
std::pair<double, double> randomShape(std::mt19937_64& random, int i) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double q = std::exp(std::log(0.005) + unit(random) * std::log(20 / 0.005));
    switch (i % 5) {
        case 0:
            return {q, 0.98 * unit(random)};
        case 1:
            return {q, 0.98 + 0.02 * unit(random)};
        case 2:
            return {q, 1.0};
        case 3:
            return {q, 1.0 + 0.02 * unit(random)};
        default:
            return {q, 1.02 + 9 * unit(random)};
    }
}

}  // namespace

// Every kind of orbit, near perihelion and far from it, up to 200 years out.
TEST(Orbit, AgreesWithTheClosedFormsOfKeplersEquation) {
    const std::vector<ExactCase> cases = {
        {"circle, a quarter turn", 1.0, 0.0, pi / 2},
        {"low ellipse, end of the minor axis", 2.5, 0.2, pi / 2},
        {"low ellipse, near aphelion", 2.5, 0.2, 3.1},
        {"low ellipse, before perihelion", 2.5, 0.2, -2.0},
        {"Halley-like ellipse", 0.586, 0.967, 2.9},
        {"near-parabolic ellipse", 1.0, 0.999, 0.05},
        {"near-parabolic ellipse, far out", 0.5, 0.9995, 0.4},
        {"parabola, latus rectum", 1.2, 1.0, 1.0},
        {"parabola, far out", 0.3, 1.0, -15.0},
        {"near-parabolic hyperbola", 1.0, 1.0005, 0.02},
        {"hyperbola", 1.36, 1.2, 2.5},
        {"interstellar hyperbola, far out", 1.36, 6.14, -7.0},
        {"e = 10, far out", 0.5, 10.0, 6.0},
    };
    for (const ExactCase& c : cases) {
        const ExactPoint exact = exactPoint(c.q, c.e, c.anomaly);
        ASSERT_LE(std::fabs(exact.t), 200 * daysPerYear) << c.what;
        const PlanePosition p = positionInPlane(sunGm, c.q, c.e, exact.t);
        const double r = std::hypot(exact.x, exact.y);
        EXPECT_NEAR(p.x, exact.x, 1e-10 * r) << c.what;
        EXPECT_NEAR(p.y, exact.y, 1e-10 * r) << c.what;
    }
}

// The same over a hundred thousand orbits drawn at random, with and without a starting
// hint, so that no corner of the solver's starting values and bracket goes untried.
TEST(Orbit, AgreesWithTheClosedFormsAllOverTheirRange) {
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int checked = 0;
    for (int i = 0; i < 100000; ++i) {
        const auto [q, e] = randomShape(random, i);
        // Anomalies that reach from perihelion to 200 years out.
        const double anomaly = (2 * unit(random) - 1) * (e < 1 ? pi : e == 1 ? 40.0 : 12.0);
        const ExactPoint exact = exactPoint(q, e, anomaly);
        if (std::fabs(exact.t) > 200 * daysPerYear) {
            continue;
        }
        ++checked;
        const double r = std::hypot(exact.x, exact.y);
        const PlanePosition p = positionInPlane(sunGm, q, e, exact.t);
        ASSERT_NEAR(p.x, exact.x, 1e-9 * r) << "q " << q << ", e " << e << ", t " << exact.t;
        ASSERT_NEAR(p.y, exact.y, 1e-9 * r) << "q " << q << ", e " << e << ", t " << exact.t;
        // A hint from a moment a day away, or from the other side of perihelion.
        const double hint = positionInPlane(sunGm, q, e, i % 2 ? exact.t + 1 : -exact.t).s;
        const PlanePosition hinted = positionInPlane(sunGm, q, e, exact.t, hint);
        ASSERT_NEAR(hinted.x, exact.x, 1e-9 * r) << "hinted, q " << q << ", e " << e;
        ASSERT_NEAR(hinted.y, exact.y, 1e-9 * r) << "hinted, q " << q << ", e " << e;
    }
    EXPECT_GT(checked, 50000);
}

// A step along the orbit from a state, short like a light time or long like months,
// ends where the solution from perihelion is at the same moment; a step that cannot
// settle says so rather than giving a wrong state.
TEST(Orbit, AStepFromAStateEndsWhereTheSolutionFromPerihelionIs) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int stepped = 0;
    for (int i = 0; i < 100000; ++i) {
        const auto [q, e] = randomShape(random, i);
        const double t = (2 * unit(random) - 1) * 200 * daysPerYear * unit(random) * unit(random);
        // Light times from seconds to days, and now and then a step of up to a year.
        const double days = (i % 2 ? -1 : 1) *
                            (i % 10 == 3 ? 365 * unit(random) : std::exp(-9 + 10 * unit(random)));
        const PlanePosition from = positionInPlane(sunGm, q, e, t);
        const PlanePosition exact = positionInPlane(sunGm, q, e, t + days);
        const std::optional<PlanePosition> step = stepInPlane(sunGm, q, e, from, days);
        // A light time moves a comet by far less than its distance from the Sun.
        const double arc =
            std::fabs(days) * std::hypot(from.vx, from.vy) / std::hypot(from.x, from.y);
        if (!step) {
            ASSERT_GT(arc, 0.5) << "a short step settles: q " << q << ", e " << e << ", t " << t
                                << ", step " << days;
            continue;
        }
        ++stepped;
        const double r = std::hypot(exact.x, exact.y);
        const double v = std::hypot(exact.vx, exact.vy);
        ASSERT_NEAR(step->x, exact.x, 1e-9 * r)
            << "q " << q << ", e " << e << ", t " << t << ", step " << days;
        ASSERT_NEAR(step->y, exact.y, 1e-9 * r)
            << "q " << q << ", e " << e << ", t " << t << ", step " << days;
        ASSERT_NEAR(step->vx, exact.vx, 1e-8 * v) << "q " << q << ", e " << e << ", t " << t;
        ASSERT_NEAR(step->vy, exact.vy, 1e-8 * v) << "q " << q << ", e " << e << ", t " << t;
    }
    EXPECT_GT(stepped, 80000);
}

TEST(Orbit, ManyTurnsLaterAnEllipseIsWhereItWasOneTurnLater) {
    const double q = 1.0;
    const double e = 0.85;  // a period of 3.3 years: 60 turns in 200 years
    const double a = q / (1 - e);
    const double period = 2 * pi * std::sqrt(a * a * a / sunGm);
    const PlanePosition once = positionInPlane(sunGm, q, e, period + 30);
    const PlanePosition often = positionInPlane(sunGm, q, e, 60 * period + 30);
    const PlanePosition exact = positionInPlane(sunGm, q, e, 30);
    EXPECT_NEAR(once.x, exact.x, 1e-9);
    EXPECT_NEAR(often.x, exact.x, 1e-9);
    EXPECT_NEAR(often.y, exact.y, 1e-9);
}

// Worked examples of textbooks of orbital mechanics, in their own units.
TEST(Orbit, ReproducesTextbookWorkedExamples) {
    // Parabola (Meeus, Astronomical Algorithms, example 34.a): q = 1.487469 AU,
    // 112.5642 days after perihelion: v = 66.78862 degrees, r = 2.133911 AU.
    const PlanePosition parabola = positionInPlane(sunGm, 1.487469, 1.0, 112.5642);
    EXPECT_NEAR(trueAnomaly(parabola), 66.78862, 2e-5);
    EXPECT_NEAR(radius(parabola), 2.133911, 2e-6);

    // Ellipse (Curtis, Orbital Mechanics, example 3.2): perigee 9600 km, apogee
    // 21000 km; the true anomaly 120 degrees is reached 4077 s after perigee.
    constexpr double earthGm = 398600;  // km^3/s^2
    const double e = (21000.0 - 9600.0) / (21000.0 + 9600.0);
    const PlanePosition ellipse = positionInPlane(earthGm, 9600, e, 4077);
    EXPECT_NEAR(trueAnomaly(ellipse), 120.0, 0.01);

    // Hyperbola (Curtis, example 3.5): perigee 6678 km at 15 km/s; where the true anomaly
    // is 100 degrees r = 48497 km, and three hours later r = 163180 km, v = 10.51 km/s,
    // the true anomaly 107.78 degrees.
    const double rp = 6678;
    const double eh = rp * 15 * 15 / earthGm - 1;
    const double F100 = 2 * std::atanh(std::sqrt((eh - 1) / (eh + 1)) * std::tan(50 * degree));
    const double ah = rp / (eh - 1);
    const double t100 = (eh * std::sinh(F100) - F100) / std::sqrt(earthGm / (ah * ah * ah));
    const PlanePosition at100 = positionInPlane(earthGm, rp, eh, t100);
    EXPECT_NEAR(radius(at100), 48497, 1);
    EXPECT_NEAR(trueAnomaly(at100), 100.0, 1e-9);
    const PlanePosition later = positionInPlane(earthGm, rp, eh, t100 + 3 * 3600);
    EXPECT_NEAR(radius(later), 163180, 10);
    EXPECT_NEAR(std::hypot(later.vx, later.vy), 10.51, 0.005);
    EXPECT_NEAR(trueAnomaly(later), 107.78, 0.005);
}

// Properties every two-body orbit has, over a grid of orbits and times.
TEST(Orbit, KeepsPerihelionSymmetryEnergyAndAngularMomentum) {
    const std::vector<double> eccentricities = {0,        0.3,  0.9, 0.98, 0.999999, 1,
                                                1.000001, 1.02, 1.5, 3.3,  10};
    const std::vector<double> perihelia = {0.05, 1, 5.8};
    const std::vector<double> years = {1e-6, 0.01, 0.3, 2, 17, 80, 200};
    for (double e : eccentricities) {
        for (double q : perihelia) {
            const std::string orbit = "q " + std::to_string(q) + ", e " + std::to_string(e);
            const PlanePosition at = positionInPlane(sunGm, q, e, 0);
            EXPECT_EQ(at.x, q) << orbit;
            EXPECT_EQ(at.y, 0) << orbit;
            const double h = std::sqrt(sunGm * q * (1 + e));
            for (double y : years) {
                const double t = y * daysPerYear;
                const PlanePosition after = positionInPlane(sunGm, q, e, t);
                const PlanePosition before = positionInPlane(sunGm, q, e, -t);
                const double r = radius(after);
                const std::string where = orbit + ", " + std::to_string(y) + " years";
                EXPECT_NEAR(radius(before), r, 1e-12 * r) << where;
                EXPECT_NEAR(before.x, after.x, 1e-12 * r) << where;
                EXPECT_NEAR(before.y, -after.y, 1e-12 * r) << where;
                // vis-viva: v^2 = GM (2 / r - 1 / a), with 1 / a = (1 - e) / q
                const double v2 = after.vx * after.vx + after.vy * after.vy;
                const double energy = sunGm * (2 / r - (1 - e) / q);
                EXPECT_NEAR(v2, energy, 1e-11 * energy) << where;
                // Far out on a hyperbola the motion is nearly radial and this cross
                // product cancels most of its digits.
                EXPECT_NEAR(after.x * after.vy - after.y * after.vx, h, 1e-10 * h) << where;
            }
        }
    }
}

TEST(Orbit, PositionIsContinuousAcrossTheParabola) {
    const double q = 0.7;
    for (double years : {0.05, 1.0, 20.0, 200.0}) {
        const double t = years * daysPerYear;
        const PlanePosition parabola = positionInPlane(sunGm, q, 1.0, t);
        const double r = radius(parabola);
        for (double de : {1e-12, 1e-9, 1e-6}) {
            const PlanePosition below = positionInPlane(sunGm, q, 1 - de, t);
            const PlanePosition above = positionInPlane(sunGm, q, 1 + de, t);
            // The position moves smoothly with e: by about de times the distance.
            const double allowed = 10 * de * r * years + 1e-13 * r;
            EXPECT_NEAR(below.x, parabola.x, allowed) << years << " years, 1 - " << de;
            EXPECT_NEAR(above.x, parabola.x, allowed) << years << " years, 1 + " << de;
            EXPECT_NEAR(below.y, parabola.y, allowed) << years << " years, 1 - " << de;
            EXPECT_NEAR(above.y, parabola.y, allowed) << years << " years, 1 + " << de;
            // and from one side to the other it neither jumps nor turns back
            EXPECT_LT(radius(below), radius(above)) << years << " years, " << de;
        }
    }
}

TEST(Orbit, OrientsThePlaneByTheAnglesOfTheJ2000Ecliptic) {
    OrbitalElements elements;
    elements.perihelionTime = 2451545.0;
    elements.perihelionDistance = 1.0;
    elements.eccentricity = 0.5;
    // No inclination, node and perihelion at the equinox: perihelion lies on +x.
    auto orbit = Orbit::fromElements(elements);
    ASSERT_TRUE(orbit);
    auto at = orbit->at(2451545.0);
    EXPECT_NEAR(at.position.x, 1.0, 1e-15);
    EXPECT_NEAR(at.position.y, 0.0, 1e-15);
    // Motion along the ecliptic, which is tilted by 84381.448" to the equator.
    const double obliquity = 84381.448 / 3600 * degree;
    EXPECT_NEAR(std::atan2(at.velocity.z, at.velocity.y), obliquity, 1e-15);

    // A polar orbit, perihelion 90 degrees from the node: the ecliptic pole.
    elements.inclination = 90;
    elements.argPerihelion = 90;
    orbit = Orbit::fromElements(elements);
    at = orbit->at(2451545.0);
    EXPECT_NEAR(at.position.x, 0.0, 1e-15);
    EXPECT_NEAR(at.position.y, -std::sin(obliquity), 1e-15);
    EXPECT_NEAR(at.position.z, std::cos(obliquity), 1e-15);
}

TEST(Orbit, RefusesElementsThatDescribeNoOrbit) {
    OrbitalElements good;
    good.perihelionTime = 2451545.0;
    good.perihelionDistance = 1;
    good.eccentricity = 0.5;
    EXPECT_TRUE(Orbit::fromElements(good));
    auto bad = good;
    bad.perihelionDistance = 0;
    EXPECT_FALSE(Orbit::fromElements(bad));
    bad = good;
    bad.eccentricity = -0.1;
    EXPECT_FALSE(Orbit::fromElements(bad));
    bad = good;
    bad.inclination = NAN;
    EXPECT_FALSE(Orbit::fromElements(bad));
}
