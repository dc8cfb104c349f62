// A comet's heliocentric orbit from its elements, and where it is on it at a moment.
#pragma once

#include <optional>

#include "ephemeris/vector3.h"

namespace varnel {

// The Sun's gravitational parameter in AU^3/day^2: the square of the Gaussian constant.
inline constexpr double gaussianK = 0.01720209895;
inline constexpr double sunGm = gaussianK * gaussianK;

// A comet's heliocentric orbit as the element list gives it: angles in degrees,
// referred to the ecliptic and equinox of J2000.
struct OrbitalElements {
    double perihelionTime = 0;      // Julian date, TT
    double perihelionDistance = 0;  // q, AU
    double eccentricity = 0;
    double inclination = 0;
    double ascendingNode = 0;
    double argPerihelion = 0;
};

// Position (AU) and velocity (AU/day) relative to the Sun.
struct OrbitState {
    Vector3 position;
    Vector3 velocity;
};

// Where a body is on a two-body conic, in its orbital plane: x towards perihelion.
struct PlanePosition {
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
    double s = 0;  // the universal anomaly, a starting point for a nearby moment
};

// Solves the two-body problem from perihelion in universal variables, so one formula
// serves ellipses, the parabola and hyperbolas: no case is switched at e = 1, and the
// position is as precise near e = 1 as anywhere. `daysFromPerihelion` may be negative.
// `gm` is the central body's gravitational parameter in the units of q and of time
// (sunGm for AU and days); `hint`, when given, is the universal anomaly of a nearby
// moment. q > 0, e >= 0.
PlanePosition positionInPlane(double gm, double q, double e, double timeFromPerihelion,
                              std::optional<double> hint = std::nullopt);

// The state `time` later (earlier when negative) on the same conic, from the state
// `from`: Kepler's equation solved from where the body is rather than from perihelion,
// which for a step short against the orbit (a light time) takes two or three cheap
// iterations. Nothing when they do not settle; positionInPlane then gives the state.
std::optional<PlanePosition> stepInPlane(double gm, double q, double e, const PlanePosition& from,
                                         double time);

// One comet's orbit, oriented once: its state at any moment costs one solution of
// Kepler's equation.
class Orbit {
  public:
    // Nothing when q is not positive, e is negative or a value is not finite.
    static std::optional<Orbit> fromElements(const OrbitalElements& elements);

    // The heliocentric state at a TT Julian date, in J2000 equatorial axes (those of
    // the Earth's ephemeris), with the universal anomaly found.
    OrbitState at(double julianDateTt, double* anomaly = nullptr,
                  std::optional<double> hint = std::nullopt) const;

    // The same in the orbit's plane, and the step from there (see stepInPlane), for
    // whoever needs only the position in space of the result.
    PlanePosition inPlane(double julianDateTt, std::optional<double> hint = std::nullopt) const;
    std::optional<PlanePosition> stepped(const PlanePosition& from, double days) const;
    Vector3 position(const PlanePosition& p) const {
        return p.x * towardsPerihelion_ + p.y * alongMotion_;
    }

  private:
    // What the moments need of the elements; the angles are in the two vectors.
    double perihelionTime_ = 0;
    double perihelionDistance_ = 0;
    double eccentricity_ = 0;
    Vector3 towardsPerihelion_;  // unit vectors of the orbital plane, equatorial axes
    Vector3 alongMotion_;
};

}  // namespace varnel
