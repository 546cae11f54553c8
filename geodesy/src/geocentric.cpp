// SPDX-License-Identifier: MIT
#include "geodesy/geocentric.hpp"

#include <cmath>
#include <numbers>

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

// First eccentricity squared from the flattening, f (2 - f): free of the cancellation in
// a^2 - b^2 that limits the ellipsoid's e2() to some 14 digits.
double eccentricity_squared(const Ellipsoid& ellipsoid) {
  const double f = 1.0 / ellipsoid.inverse_flattening();
  return f * (2.0 - f);
}

}  // namespace

Geocentric::Geocentric(const Ellipsoid& ellipsoid)
    : ellipsoid_(ellipsoid),
      e_(std::sqrt(eccentricity_squared(ellipsoid))),
      ep_(std::sqrt(eccentricity_squared(ellipsoid) / (1.0 - eccentricity_squared(ellipsoid)))) {}

Cartesian Geocentric::forward(double lat, double lon, double h) const {
  const double rho = 180.0 / std::atan2(0.0, -1.0);
  const double phi = lat / rho;
  const double lam = lon / rho;
  const double s = checked::sin(phi);
  const double rn = ellipsoid_.a() / checked::sqrt(1.0 - (e_ * e_) * (s * s));
  const double g = 0.0;
  Cartesian c{};
  GENAKA(c.x, c.y, c.z, e_, rn, h, g, phi, lam);
  return c;
}

Geodetic Geocentric::reverse(double x, double y, double z) const {
  const double rho = 180.0 / std::atan2(0.0, -1.0);
  const double a = ellipsoid_.a();
  const double b = ellipsoid_.b();
  double lam = 0.0;
  double phi = 0.0;
  double h = 0.0;
  KANAGE(x, y, z, lam, phi, h, a, b, ep_, e_);
  return Geodetic{phi * rho, lam * rho, h};
}

}  // namespace geodesy
