// Three-vectors of positions and velocities, with the few operations the orbit needs.
#pragma once

#include <cmath>

namespace varnel {

// A position (AU) or a velocity (AU/day) in space.
struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(double k, Vector3 a) { return {k * a.x, k * a.y, k * a.z}; }
};

inline double dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double norm(Vector3 a) {
    return std::sqrt(dot(a, a));
}

// The angle between two directions, in radians, accurate near 0 and near pi alike.
inline double angleBetween(Vector3 a, Vector3 b) {
    return std::atan2(norm(cross(a, b)), dot(a, b));
}

}  // namespace varnel
