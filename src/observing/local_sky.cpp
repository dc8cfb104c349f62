// Directions turned to the place's sky through ERFA, and the rotations of a moment made.
#include "observing/local_sky.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel {

namespace {

constexpr double degree = std::numbers::pi / 180;
constexpr double modifiedJulianZero = 2400000.5;

}  // namespace

Vector3 Rotation::operator*(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The transpose of a rotation is its inverse, so this undoes operator* without inverting a matrix:
// it sums down the columns where operator* sums along the rows.
Vector3 Rotation::transposedTimes(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

LocalSky::LocalSky(const Place& place, Vector3 placePosition,
                   const Rotation& celestialToIntermediate, double earthRotationAngle)
    : latitude_(place.latitude * degree), longitude_(place.longitude * degree) {
    // As eraC2tcio composes it, without the pole's wander (under half an arcsecond).
    toTerrestrial_ = celestialToIntermediate;
    // eraRz turns the matrix in place, so it must already hold the celestial rotation here, and
    // both transposedTimes calls below need the finished product.
    eraRz(earthRotationAngle, toTerrestrial_.m);
    observer_ = toTerrestrial_.transposedTimes(placePosition);
    const Vector3 up = {std::cos(latitude_) * std::cos(longitude_),
                        std::cos(latitude_) * std::sin(longitude_), std::sin(latitude_)};
    zenith_ = toTerrestrial_.transposedTimes(up);
}

Horizontal LocalSky::horizontal(Vector3 direction) const {
    const Vector3 t = toTerrestrial_ * direction;
    // Positive west of the meridian: a place at 15 degrees east and a direction over longitude 0
    // give +15 degrees. It needs no folding into one turn, since eraHd2ae uses only its sine and
    // cosine.
    const double hourAngle = longitude_ - std::atan2(t.y, t.x);
    const double declination = std::atan2(t.z, std::hypot(t.x, t.y));
    double azimuth = 0;
    double altitude = 0;
    eraHd2ae(hourAngle, declination, latitude_, &azimuth, &altitude);
    const double degrees = azimuth / degree;
    // Rounding can bring an azimuth just under a full turn to 360 itself; it becomes 0, so that
    // the range stays below 360.
    return {altitude / degree, degrees < 360 ? degrees : 0.0};
}

// The zenith is a unit vector, so the dot product over the direction's length is the sine of the
// altitude. Rounding may carry it just past 1, where asin gives NaN, hence the clamp. The
// direction must not have zero length.
double LocalSky::altitude(Vector3 direction) const {
    // The same angle as eraHd2ae's, from the zenith's direction alone.
    return std::asin(std::clamp(dot(zenith_, direction) / norm(direction), -1.0, 1.0)) / degree;
}

Rotation celestialToIntermediate(double julianDateTt) {
    double x = 0;
    double y = 0;
    double s = 0;
    eraXys06a(modifiedJulianZero, julianDateTt - modifiedJulianZero, &x, &y, &s);
    Rotation r;
    eraC2ixys(x, y, s, r.m);
    return r;
}

double earthRotationAngle(double julianDateUt) {
    return eraEra00(modifiedJulianZero, julianDateUt - modifiedJulianZero);
}

// An elongation of 180 degrees gives 1, 90 degrees a half, 0 degrees nothing.
double illuminatedFraction(Vector3 moonFromEarth, Vector3 sunFromEarth) {
    // cos i = cos(180 degrees - elongation) = -cos(elongation)
    return (1 - std::cos(angleBetween(moonFromEarth, sunFromEarth))) / 2;
}

}  // namespace varnel
