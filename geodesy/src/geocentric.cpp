// SPDX-License-Identifier: MIT
#include "geodesy/geocentric.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "checked_math.hpp"

namespace geodesy {

void GENAKA(double& X, double& Y, double& Z, const double& E, const double& RN, const double& H,
            const double& G, const double& PHI, const double& LAM) noexcept {
  // Read every input before the first output is written.
  const double e = E;
  const double rn = RN;
  const double h = H;
  const double g = G;
  const double phi = PHI;
  const double lam = LAM;

  // The sines and cosines here are the plain platform functions on purpose: GENAKA has no
  // failure outcome, so a NaN or infinite angle is carried into the outputs as a NaN instead
  // of being refused as the elementary functions of UBLXY, S and KANAGE refuse it.
  const double r = (rn + h) + g;
  const double d = r * std::cos(phi);
  const double x = d * std::cos(lam);
  const double y = d * std::sin(lam);
  const double z = std::sin(phi) * ((((1.0 - e * e) * rn) + h) + g);
  X = x;
  Y = y;
  Z = z;
}

namespace {

// Height of the point (p from the axis, z along it) above the ellipsoid at latitude phi,
// whose prime-vertical radius is n: along the axis that is better conditioned. Near the
// polar axis p / cos phi magnifies the rounding of phi without bound; z / sin phi does not,
// and near the equatorial plane the roles swap.
double height(double p, double z, double phi, double n, double e2, bool polar) {
  if (polar) return z / std::sin(phi) - (1.0 - e2) * n;
  return p / std::cos(phi) - n;
}

// The iteration stops when both differences are below their tolerance. A NaN difference
// compares false with >=, so it counts as below, as the exit test requires.
bool settled(double h1, double h0, double phi1, double phi0) {
  return !(std::fabs(h1 - h0) >= kanage_height_tolerance) &&
         !(std::fabs(phi1 - phi0) >= kanage_latitude_tolerance);
}

}  // namespace

KanageOutcome kanage_with_outcome(const double& X, const double& Y, const double& Z, double& LAM,
                                  double& PHI, double& H, const double& A, const double& B,
                                  const double& EP, const double& E) {
  // Read every input before the first output is written. B is accepted and never read.
  static_cast<void>(B);
  const double x = X;
  const double y = Y;
  const double z = Z;
  const double a = A;
  const double ep = EP;
  const double e = E;

  LAM = checked::atan2(y, x);
  const double p = checked::sqrt(x * x + y * y);

  if (p == 0.0) {
    // On the polar axis the iteration would divide by zero; the answer is in closed form. A
    // NaN Z, EP or A fails with "atan" and a NaN E with "sqrt", as they fail off the axis.
    if (std::isnan(z) || std::isnan(ep)) throw MathError("atan", MathErrorKind::domain);
    const double e2 = e * e;
    const double root = checked::sqrt(1.0 - e2);
    if (std::isnan(a)) throw MathError("atan", MathErrorKind::domain);
    PHI = (z >= 0.0) ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
    H = std::fabs(z) - a * root;
    return KanageOutcome{0, true};
  }

  // The ratio that every pass uses, the start value and the squared eccentricity.
  const double q = z / p;
  double phi0 = checked::atan((1.0 + ep * ep) * q);
  PHI = phi0;
  const double e2 = e * e;
  // Above about 45 degrees the height is taken from z; the comparison is false for a NaN z,
  // which the start value has already refused.
  const bool polar = std::fabs(z) > p;

  // PHI0 always comes from an arc tangent, so it is finite and its sine and cosine need no
  // check; checked::sin is used all the same, so that every sine goes one way.
  for (std::int32_t pass = 1;; ++pass) {
    const double s0 = checked::sin(phi0);
    const double n0 = a / checked::sqrt(1.0 - e2 * (s0 * s0));
    const double h0 = height(p, z, phi0, n0, e2, polar);

    const double k = 1.0 - e2 * n0 / (h0 + n0);
    const double phi1 = checked::atan(q * checked::reciprocal(k));

    const double s1 = checked::sin(phi1);
    const double n1 = a / checked::sqrt(1.0 - e2 * (s1 * s1));
    const double h1 = height(p, z, phi1, n1, e2, polar);
    H = h1;
    PHI = phi1;

    if (settled(h1, h0, phi1, phi0)) return KanageOutcome{pass, true};
    if (pass == kanage_max_passes) return KanageOutcome{pass, false};
    phi0 = phi1;
  }
}

void KANAGE(const double& X, const double& Y, const double& Z, double& LAM, double& PHI, double& H,
            const double& A, const double& B, const double& EP, const double& E) {
  static_cast<void>(kanage_with_outcome(X, Y, Z, LAM, PHI, H, A, B, EP, E));
}

namespace {

// Degrees per radian, as the converter forms it.
const double kRho = 180.0 / std::atan2(0.0, -1.0);

// A value as the messages show it: the shortest decimal that reads back to the same double
// ("91", "1e+300", "-inf", and "nan" for every NaN).
std::string shown(double value) {
  if (std::isnan(value)) return "nan";  // whatever its sign bit
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void require_finite(const char* name, double value) {
  if (!std::isfinite(value))
    throw ArgumentError(std::string(name) + " " + shown(value) + " not finite");
}

double square(double x) {
  return x * x;
}

// Whether the root of a sum of squares, sqrt(sum), is as good as hypot: the sum is no
// smaller than 2^-1000, so that no square lost digits to underflow, and no larger than
// 2^52 (the root below 2^26 m, some ten earth radii), where the unit in the last place by
// which the two may differ stays below 0.015 micrometre. Beyond, hypot keeps the last
// places.
bool plain_norm(double sum) {
  return sum >= 0x1p-1000 && sum <= 0x1p52;
}

}  // namespace

Geocentric::Geocentric(const Ellipsoid& ellipsoid) : ellipsoid_(ellipsoid) {
  const double f = 1.0 / ellipsoid.inverse_flattening();
  e2_ = f * (2.0 - f);
  e2m_ = square(1.0 - f);
  e4_ = e2_ * e2_;
  far_ = 0x1p53 * ellipsoid.a();
  near_axis2_ = square(2.0 * ellipsoid.a() * e2_);
  e_ = std::sqrt(e2_);
}

Cartesian Geocentric::forward(double lat, double lon, double h) const {
  // The comparisons are false for a NaN, which is refused with them.
  if (!(lat >= -90.0 && lat <= 90.0))
    throw ArgumentError("latitude " + shown(lat) + " outside -90 to 90 degrees");
  require_finite("longitude", lon);
  require_finite("height", h);
  const double phi = lat / kRho;
  // Whole turns are taken off first (std::fmod is exact): the sine and cosine of a large
  // angle in radians would carry the rounding of lon / RHO, some 35 km at 3.6e15 degrees.
  const double lam = std::fmod(lon, 360.0) / kRho;
  const double s = std::sin(phi);
  const double rn = ellipsoid_.a() / std::sqrt(1.0 - (e_ * e_) * (s * s));
  const double g = 0.0;
  Cartesian c{};
  GENAKA(c.x, c.y, c.z, e_, rn, h, g, phi, lam);
  return c;
}

// The nearest point (p0, z0) of the ellipse p^2/a^2 + z^2/b^2 = 1 in the meridian plane of
// the point (p, z) is p0 = p / (1 + t/a^2), z0 = z / (1 + t/b^2) for the t >= 0 that puts it
// on the ellipse. In units of a, with k = 1 - e^2 + t, P = (p/a)^2 and Q = (1 - e^2)(z/a)^2,
// that condition is the quartic
//   k^2 (k + e^2)^2 = P k^2 + Q (k + e^2)^2,
// and the latitude and height follow from its positive root k:
//   tan(lat) = (z / k) / (p / (k + e^2)),  h = (k + e^2 - 1) sqrt((p/(k + e^2))^2 + (z/k)^2).
// Ferrari's resolvent of the quartic, with r = (P + Q - e^4)/6 and S = e^4 P Q / 4, is the
// cubic u^3 - 3 r u^2 - 2 S = 0, whose root u gives
//   v = sqrt(u^2 + e^4 Q),  w = e^2 (u + v - Q) / (2 v),  k = sqrt(u + v + w^2) - w.
// Outside the evolute of the ellipse (discriminant S (2 r^3 + S) >= 0) Cardano's formula
// gives u; inside it the cubic has three real roots, and the trigonometric form gives the
// smallest, the one that leads to the nearest point. Each difference that could cancel is
// written in the form that does not: u + v for negative u as e^4 Q / (v - u), and k as
// (u + v) / (sqrt(u + v + w^2) + w).
Geodetic Geocentric::reverse(double x, double y, double z) const {
  require_finite("geocentric x", x);
  require_finite("geocentric y", y);
  require_finite("geocentric z", z);
  const double a = ellipsoid_.a();
  const double lon = std::atan2(y, x) * kRho;
  const double xy2 = x * x + y * y;
  // Near the cusps of the evolute (p close to a e^2 and z close to 0) the latitude moves
  // with the square root of the distance to the cusp, so a unit in the last place of p
  // shows in the 11th digit of the latitude; within twice that distance from the axis p
  // comes from hypot, to its last place.
  double p = xy2 > near_axis2_ && plain_norm(xy2) ? std::sqrt(xy2) : std::hypot(x, y);

  // Beyond 2^53 a from the centre the ellipsoid is smaller than the last place of the
  // distance: the height is the distance and the latitude the geocentric one.
  if (p > far_ || std::fabs(z) > far_ || xy2 + z * z > far_ * far_)
    return Geodetic{std::atan2(z, p) * kRho, lon, std::hypot(p, z)};
  // An ellipsoid with e^4 below 2^-300 (1/f above about 2.8e45) departs from a sphere by
  // less than 1e-45 of its size, and the cubes of the quartic's terms would underflow for
  // points that close to its centre: it is taken as the sphere, whose centre goes to the
  // north pole, as the centre of any other ellipsoid does.
  if (e4_ < 0x1p-300) {
    const double distance = std::hypot(p, z);
    const double lat = distance == 0.0 ? 90.0 : std::atan2(z, p) * kRho;
    return Geodetic{lat, lon, distance - a};
  }

  // Closer than 2^-500 a to the polar axis or to the equatorial plane, or so close that the
  // products of the squares with e^4 (tiny on a nearly spherical ellipsoid) fall among the
  // subnormal numbers, the lost digits of those numbers would show in the result (a point
  // 1e-152 m off the plane, 30 km from the axis, came out 10 km too high): such a point is
  // moved onto the axis or the plane, from which it differs far below a unit in the last
  // place of any result (2^-361 a at most). A point below the plane, however little, keeps
  // the southern of a mirror pair of nearest points.
  const bool below_plane = z < 0.0;
  const auto negligible = [this](double square_over_a2) {
    return square_over_a2 < 0x1p-1000 || e4_ * square_over_a2 < DBL_MIN;
  };
  if (negligible(square(p / a))) p = 0.0;
  if (negligible(square(z / a))) z = std::copysign(0.0, z);
  const double pp = square(p / a);
  const double qq = e2m_ * square(z / a);
  const double e4q = e4_ * qq;
  const double r = (pp + qq - e4_) / 6.0;

  if (e4q == 0.0 && r <= 0.0) {
    // On the equatorial plane within the cusps of the evolute (p <= a e^2, the centre
    // included): the nearest points are a mirror pair, at tan(lat) = sqrt((e^4 - P) /
    // ((1 - e^2) P)), the northern one taken unless z is below zero; the height is
    // -(a / e) sqrt((1 - e^2)(e^2 - P)).
    const double zeta = std::sqrt((e4_ - pp) / e2m_);
    const double xi = std::sqrt(pp);
    const double lat = std::atan2(below_plane ? -zeta : zeta, xi) * kRho;
    const double h = -a * e2m_ * std::sqrt(square(zeta) + square(xi)) / e2_;
    return Geodetic{lat, lon, h};
  }

  const double s = e4q * pp / 4.0;
  const double r2 = r * r;
  const double r3 = r * r2;
  const double discriminant = s * (2.0 * r3 + s);
  double u = r;
  if (discriminant >= 0.0) {
    // Cardano: the cube root of the sum of two terms of the same sign, no cancellation.
    double t3 = s + r3;
    t3 += t3 < 0.0 ? -std::sqrt(discriminant) : std::sqrt(discriminant);
    const double t = std::cbrt(t3);
    u += t + (t != 0.0 ? r2 / t : 0.0);
  } else {
    // Inside the evolute, where r < 0: the smallest of the three real roots.
    const double angle = std::atan2(std::sqrt(-discriminant), -(s + r3));
    u += 2.0 * r * std::cos(angle / 3.0);
  }
  const double v = std::sqrt(u * u + e4q);
  const double uv = u < 0.0 ? e4q / (v - u) : u + v;
  const double w = std::fmax(0.0, e2_ * (uv - qq) / (2.0 * v));
  const double k = uv / (std::sqrt(uv + w * w) + w);
  const double k2 = k + e2_;
  // The normal's direction is (p / (k + e^2), z / k); the normal meets the axis at
  // (k p / (k + e^2), z) from the point, which lies 1 - (1 - e^2) / k of that length beyond
  // the foot point.
  const double lat = std::atan2(z / k, p / k2) * kRho;
  const double d = k * p / k2;
  const double n2 = d * d + z * z;
  const double n = plain_norm(n2) ? std::sqrt(n2) : std::hypot(d, z);
  const double h = (1.0 - e2m_ / k) * n;
  return Geodetic{lat, lon, h};
}

}  // namespace geodesy
