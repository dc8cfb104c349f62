// A comet's position on its two-body orbit at a moment, by universal variables,
// so that ellipses, parabolas and hyperbolas take the same path.
#include "ephemeris/orbit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace varnel {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180.0;
// The obliquity of the ecliptic of J2000, 84381.448 arcseconds: the ecliptic the
// element list's angles refer to.
constexpr double obliquityJ2000 = 84381.448 / 3600.0 * degree;

// Stumpff's functions c0..c3 of x = beta s^2.
struct Stumpff {
    double c0, c1, c2, c3;
};

// 1 / n! for the series of c2 and c3.
constexpr std::array<double, 28> inverseFactorials = [] {
    std::array<double, 28> f{};
    double factorial = 1;
    for (std::size_t n = 0; n < f.size(); ++n) {
        factorial *= n == 0 ? 1.0 : static_cast<double>(n);
        f[n] = 1 / factorial;
    }
    return f;
}();

Stumpff stumpff(double x) {
    const double size = std::fabs(x);
    if (size < 1.0) {
        // Near the parabola the closed forms lose digits to cancellation; the series
        // c2 = sum (-x)^k / (2k + 2)!, c3 = sum (-x)^k / (2k + 3)! does not, and twelve
        // terms exhaust a double for |x| < 1. Fewer do for the small x of short steps
        // (a light time): the first term left out is below 1e-22.
        const std::size_t terms = size < 1e-6 ? 3 : size < 1e-2 ? 6 : 12;
        double c2 = 0;
        double c3 = 0;
        for (std::size_t k = terms; k-- > 0;) {
            c2 = inverseFactorials[2 * k + 2] - x * c2;
            c3 = inverseFactorials[2 * k + 3] - x * c3;
        }
        return {1.0 - x * c2, 1.0 - x * c3, c2, c3};
    }
    // One sine and cosine (or exponential) of the half angle gives the rest; the half
    // angle's sine also keeps 1 - cos free of cancellation.
    if (x > 0) {
        const double y = std::sqrt(x);
        const double sh = std::sin(y / 2);
        const double ch = std::cos(y / 2);
        const double sine = 2 * sh * ch;
        return {1 - 2 * sh * sh, sine / y, 2 * sh * sh / x, (y - sine) / (x * y)};
    }
    const double z = std::sqrt(-x);
    const double grow = std::exp(z / 2);  // z >= 1, so no cancellation below
    const double sh = (grow - 1 / grow) / 2;
    const double ch = (grow + 1 / grow) / 2;
    const double sine = 2 * sh * ch;
    return {1 + 2 * sh * sh, sine / z, 2 * sh * sh / -x, (sine - z) / (-x * z)};
}

// The one real root of gm s^3 / 6 + q s = tau, the universal anomaly on a parabola of
// the same q; written with sinh so that small and large tau keep their digits.
double parabolicAnomaly(double gm, double q, double tau) {
    const double p = 6 * q / gm;
    const double k = 2 * std::sqrt(p / 3);
    return k * std::sinh(std::asinh(3 * (6 * tau / gm) / (p * k)) / 3);
}

// Solves the universal Kepler equation q s c1 + gm s^3 c3 = tau for s >= 0, tau >= 0.
// Time grows with s (its derivative is r) and, up to half an orbit, with a growing
// slope, so [lo, hi] brackets the root and Halley steps that leave it are replaced by
// halving it: the solution cannot diverge, whatever the orbit. The starting points only
// save steps; every start leads to the same root.
double solveAnomaly(double gm, double q, double e, double beta, double tau,
                    std::optional<double> hint) {
    const double sParabola = parabolicAnomaly(gm, q, tau);
    double lo = 0;
    double hi = sParabola;  // on a hyperbola time runs faster in s than on the parabola
    double start = sParabola;
    if (beta > 0) {
        // On an ellipse slower: the parabola's anomaly is a lower bound, half an orbit
        // an upper one (tau was reduced to at most half a period).
        const double rootBeta = std::sqrt(beta);
        hi = pi / rootBeta;
        lo = std::min(sParabola, hi);
        start = lo;
        // The parabola's cubic is Kepler's equation with sin E cut after E^3 / 6: close
        // while E is below a radian, short of it beyond, where Danby's M + 0.85 e is near.
        if (rootBeta * sParabola > 1) {
            const double meanAnomaly = beta * rootBeta / gm * tau;
            start = std::clamp((meanAnomaly + 0.85 * e) / rootBeta, lo, hi);
        }
    } else if (beta < 0) {
        // In the hyperbolic anomaly F = sqrt(-beta) s: e sinh F - F >= (e - 1) sinh F
        // bounds the root from above, and since e sinh F = M + F >= M, one step of
        // F = asinh((M + F) / e) from asinh(M / e) stays below it, very close far out.
        const double rootMinusBeta = std::sqrt(-beta);
        const double meanAnomaly = -beta * rootMinusBeta / gm * tau;
        hi = std::min(hi, std::asinh(meanAnomaly / (e - 1)) / rootMinusBeta);
        const double below =
            std::asinh((meanAnomaly + std::asinh(meanAnomaly / e)) / e) / rootMinusBeta;
        lo = std::min(below, hi);
        start = hi == sParabola ? hi : lo;
    }
    double s = hint ? std::clamp(std::fabs(*hint), lo, hi) : start;
    bool leftBefore = false;
    for (int iteration = 0; iteration < 100; ++iteration) {
        const Stumpff c = stumpff(beta * s * s);
        const double f = q * s * c.c1 + gm * s * s * s * c.c3 - tau;
        if (f == 0) {
            break;
        }
        (f < 0 ? lo : hi) = s;
        const double slope = q * c.c0 + gm * s * s * c.c2;
        const double curvature = gm * e * s * c.c1;
        const double step = f / (slope - 0.5 * f * curvature / slope);
        const double tolerance = 4 * std::numeric_limits<double>::epsilon() * s;
        if (std::fabs(step) <= 1e-7 * s) {
            // Settled: Halley's error goes as the cube of the step, so after a step this
            // small only rounding is left, whichever side of the bracket it points to.
            s -= step;
            break;
        }
        s -= step;
        const bool left = !(s > lo && s < hi);
        if (left && !leftBefore) {
            // A bound may be the root itself (the parabola's cubic is exact on the
            // parabola): try the bound passed before halving.
            s = s <= lo ? lo : hi;
        } else if (left) {
            s = 0.5 * (lo + hi);
            if (hi - lo <= tolerance) {
                break;
            }
        }
        leftBefore = left;
    }
    return s;
}

bool isFinite(const OrbitalElements& e) {
    return std::isfinite(e.perihelionTime) && std::isfinite(e.perihelionDistance) &&
           std::isfinite(e.eccentricity) && std::isfinite(e.inclination) &&
           std::isfinite(e.ascendingNode) && std::isfinite(e.argPerihelion);
}

Vector3 eclipticToEquatorial(Vector3 v) {
    const double c = std::cos(obliquityJ2000);
    const double s = std::sin(obliquityJ2000);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

}  // namespace

PlanePosition positionInPlane(double gm, double q, double e, double timeFromPerihelion,
                              std::optional<double> hint) {
    const double alpha = (1 - e) / q;  // 1/a: positive on an ellipse, 0 on the parabola
    const double beta = gm * alpha;
    double t = timeFromPerihelion;
    if (alpha > 0) {
        // Whole periods change nothing; keeping within half an orbit of perihelion
        // keeps the bracket above valid. Near e = 1 the period is so long that t stays.
        const double period = 2 * pi / (std::sqrt(gm) * alpha * std::sqrt(alpha));
        const double turns = std::round(t / period);
        if (turns != 0) {
            t -= turns * period;
            hint.reset();
        }
    }
    const double magnitude = solveAnomaly(gm, q, e, beta, std::fabs(t), hint);
    const double s = t < 0 ? -magnitude : magnitude;
    const Stumpff c = stumpff(beta * s * s);
    const double g1 = s * c.c1;
    const double g2 = s * s * c.c2;
    const double r = q + gm * e * g2;
    const double angularMomentum = std::sqrt(gm * q * (1 + e));
    PlanePosition p;
    p.x = q - gm * g2;
    p.y = angularMomentum * g1;
    p.vx = -gm * g1 / r;
    p.vy = angularMomentum * c.c0 / r;
    p.s = s;
    return p;
}

std::optional<PlanePosition> stepInPlane(double gm, double q, double e, const PlanePosition& from,
                                         double time) {
    // With G_k = s^k c_k(beta s^2), the time along the orbit from `from` is
    // t(s) = r0 G1 + (r0 . v0) G2 + gm G3, and dt/ds = r(s) = r0 G0 + (r0 . v0) G1 + gm G2.
    const double beta = gm * (1 - e) / q;
    const double r0 = std::hypot(from.x, from.y);
    const double radialSpeed = from.x * from.vx + from.y * from.vy;  // r0 . v0
    double s = time / r0;  // right to first order in the step
    Stumpff c{};
    bool settled = false;
    for (int iteration = 0; iteration < 8 && !settled; ++iteration) {
        c = stumpff(beta * s * s);
        const double g1 = s * c.c1;
        const double g2 = s * s * c.c2;
        const double f = r0 * g1 + radialSpeed * g2 + gm * s * s * s * c.c3 - time;
        const double r = r0 * c.c0 + radialSpeed * g1 + gm * g2;
        const double curvature = radialSpeed * c.c0 + (gm - beta * r0) * g1;
        const double step = f / (r - 0.5 * f * curvature / r);
        // Halley's error goes as the cube of the step: after one this small, only
        // rounding is left.
        settled = std::fabs(step) <= 1e-6 * std::fabs(s) || step == 0;
        s -= step;
    }
    if (!settled || !std::isfinite(s)) {
        return std::nullopt;
    }
    c = stumpff(beta * s * s);
    const double g1 = s * c.c1;
    const double g2 = s * s * c.c2;
    const double g3 = s * s * s * c.c3;
    const double r = r0 * c.c0 + radialSpeed * g1 + gm * g2;
    const double f = 1 - gm * g2 / r0;
    const double g = time - gm * g3;
    const double fDot = -gm * g1 / (r * r0);
    const double gDot = 1 - gm * g2 / r;
    PlanePosition p;
    p.x = f * from.x + g * from.vx;
    p.y = f * from.y + g * from.vy;
    p.vx = fDot * from.x + gDot * from.vx;
    p.vy = fDot * from.y + gDot * from.vy;
    p.s = from.s + s;  // the universal anomaly adds up along the orbit
    return p;
}

std::optional<Orbit> Orbit::fromElements(const OrbitalElements& elements) {
    if (!isFinite(elements) || !(elements.perihelionDistance > 0) ||
        !(elements.eccentricity >= 0)) {
        return std::nullopt;
    }
    const double cw = std::cos(elements.argPerihelion * degree);
    const double sw = std::sin(elements.argPerihelion * degree);
    const double cn = std::cos(elements.ascendingNode * degree);
    const double sn = std::sin(elements.ascendingNode * degree);
    const double ci = std::cos(elements.inclination * degree);
    const double si = std::sin(elements.inclination * degree);
    Orbit orbit;
    orbit.perihelionTime_ = elements.perihelionTime;
    orbit.perihelionDistance_ = elements.perihelionDistance;
    orbit.eccentricity_ = elements.eccentricity;
    orbit.towardsPerihelion_ =
        eclipticToEquatorial({cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si});
    orbit.alongMotion_ =
        eclipticToEquatorial({-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si});
    return orbit;
}

PlanePosition Orbit::inPlane(double julianDateTt, std::optional<double> hint) const {
    return positionInPlane(sunGm, perihelionDistance_, eccentricity_,
                           julianDateTt - perihelionTime_, hint);
}

std::optional<PlanePosition> Orbit::stepped(const PlanePosition& from, double days) const {
    return stepInPlane(sunGm, perihelionDistance_, eccentricity_, from, days);
}

OrbitState Orbit::at(double julianDateTt, double* anomaly, std::optional<double> hint) const {
    const PlanePosition p = inPlane(julianDateTt, hint);
    if (anomaly) {
        *anomaly = p.s;
    }
    return {position(p), p.vx * towardsPerihelion_ + p.vy * alongMotion_};
}

}  // namespace varnel
