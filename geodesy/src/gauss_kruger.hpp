// SPDX-License-Identifier: MIT
// The Gauss-Krueger series of the zoned transverse Mercator grid, shared by UBLXY, its class
// ZonedTransverseMercator and the ZonedGrid.
#pragma once

#include <cmath>
#include <cstdint>

#include "checked_math.hpp"
#include "geodesy/meridian_arc.hpp"
#include "int32_conversion.hpp"

namespace geodesy::gauss_kruger {

inline constexpr double scale_factor = 0.9996;           // k0 on the central meridian
inline constexpr double false_easting = 500000.0;        // metres
inline constexpr double zone_weight = 1000000.0;         // metres per zone number in the easting
inline constexpr double one_over_20160 = 1.0 / 20160.0;  // l^8 term of the northing
inline constexpr double one_over_5040 = 1.0 / 5040.0;    // l^7 term of the easting

// The terms of the series that depend only on the ellipsoid.
struct Terms {
  double a;    // semi-major axis, metres
  double e2;   // first eccentricity squared
  double ep2;  // second eccentricity squared
  const MeridianArc* arc;
  double rho;  // degrees per radian, 180 / atan2(0, -1)
};

// One projected point with the quantities of the series that its derivatives reuse.
struct Projection {
  std::int32_t zone;
  double x;  // northing, metres
  double y;  // zone-prefixed easting, metres
  double l;  // longitude difference from the central meridian, radians
  double sin_phi;
  double cos_phi;
  double cos2;  // cos^2 phi
  double t2;    // tan^2 phi
  double eta2;  // e'^2 cos^2 phi
  double n;     // prime-vertical radius, metres
};

// x^6 by repeated squaring: x^2 = x*x, then x^2 * (x^2 * x^2).
inline double pow6(double x) {
  const double x2 = x * x;
  return x2 * (x2 * x2);
}

// The series at latitude phi (radians) and longitude lam (radians east), in zone izone (0:
// chosen from lam). The order of every operation is that of UBLXY; the results are its bits.
// Throws MathError ("tan") for a NaN or infinite phi.
inline Projection project(const Terms& terms, double phi, std::int32_t izone, double lam) {
  const double rho = terms.rho;
  const double A = terms.a;
  const double e2 = terms.e2;
  const double ep2 = terms.ep2;

  const double tan_phi = checked::tan(phi);
  const double t2 = tan_phi * tan_phi;
  // The meridian arc first, while few intermediate values are live across its calls. This
  // changes no result and no failure: for a latitude that the tangent accepted, neither the
  // sine nor the square root below can fail.
  const double arc = terms.arc->length(phi);
  const double sin_phi = checked::sin(phi);
  const double cos_phi = std::cos(phi);
  const double cos2 = cos_phi * cos_phi;
  const double eta2 = ep2 * cos2;
  const double n = A / checked::sqrt(1.0 - (sin_phi * sin_phi) * e2);

  // Zone and longitude difference from its central meridian, in degrees.
  const double lam_deg = rho * lam;
  std::int32_t zone;
  double delta;
  if (izone != 0) {
    zone = izone;
    const double central = 6.0 * static_cast<double>(zone) - 3.0;
    delta = lam_deg - central;
  } else {
    zone = truncate_to_int32(lam_deg / 6.0 + 1.0);
    delta = (lam_deg - 6.0 * static_cast<double>(zone)) + 3.0;
  }
  // Exact in double for every 32-bit zone number.
  const double y0 = static_cast<double>(zone) * zone_weight + false_easting;
  const double l = delta / rho;

  const double t4 = t2 * t2;
  const double t6 = t2 * t4;
  const double eta4 = eta2 * eta2;
  const double l2 = l * l;
  const double l4 = l2 * l2;
  const double cos4 = cos2 * cos2;
  const double cos6 = pow6(cos_phi);
  const double l6 = pow6(l);

  // Northing.
  const double n_term1 = ((l2 * cos2) / 12.0) * (((5.0 - t2) + 9.0 * eta2) + eta4 * 4.0);
  const double n_term2 =
      ((cos4 * l4) / 360.0) * ((((61.0 - 58.0 * t2) + t4) + 270.0 * eta2) - (330.0 * eta2) * t2);
  const double n_term3 =
      ((cos6 * one_over_20160) * l6) * (((1385.0 - 3111.0 * t2) + 543.0 * t4) - t6);
  const double n_bracket = ((1.0 + n_term1) + n_term2) + n_term3;
  const double n_factor = (((l2 * 0.5) * n) * sin_phi) * cos_phi;
  const double northing = scale_factor * (arc + n_factor * n_bracket);

  // Easting offset.
  const double e_term1 = ((l2 * cos2) / 6.0) * ((1.0 - t2) + eta2);
  const double e_term2 =
      ((cos4 * l4) / 120.0) * ((((5.0 - 18.0 * t2) + t4) + 14.0 * eta2) - (58.0 * eta2) * t2);
  const double e_term3 = ((cos6 * one_over_5040) * l6) * (((61.0 - 479.0 * t2) + 179.0 * t4) - t6);
  const double e_bracket = ((1.0 + e_term1) + e_term2) + e_term3;
  const double e_factor = (n * l) * cos_phi;
  const double easting = (e_factor * e_bracket) * scale_factor + y0;

  return Projection{zone, northing, easting, l, sin_phi, cos_phi, cos2, t2, eta2, n};
}

// Derivatives of the series in the longitude difference l, divided by k0 N cos phi:
//   dx/dl = k0 N cos phi * sin phi * along_x,  dy/dl = k0 N cos phi * along_y.
// The image of the parallel runs at the angle atan2(dx/dl, dy/dl) from grid east, which is
// the meridian convergence; its length over N cos phi dl is the point scale.
struct ParallelDirection {
  double along_x;
  double along_y;
};

inline ParallelDirection parallel_direction(const Projection& p) {
  const double t2 = p.t2;
  const double t4 = t2 * t2;
  const double t6 = t2 * t4;
  const double eta2 = p.eta2;
  const double eta4 = eta2 * eta2;
  const double l = p.l;
  const double l2 = l * l;
  const double c2 = p.cos2;
  const double c4 = c2 * c2;
  const double c6 = c4 * c2;
  // x = k0 (S + N sin cos (l^2/2) [1 + a1 l^2 + a2 l^4 + a3 l^6]);
  // y = k0 N cos (l + b1 l^3 + b2 l^5 + b3 l^7).
  const double a1 = (c2 / 12.0) * (((5.0 - t2) + 9.0 * eta2) + 4.0 * eta4);
  const double a2 = (c4 / 360.0) * ((((61.0 - 58.0 * t2) + t4) + 270.0 * eta2) - 330.0 * eta2 * t2);
  const double a3 = (c6 / 20160.0) * (((1385.0 - 3111.0 * t2) + 543.0 * t4) - t6);
  const double b1 = (c2 / 6.0) * ((1.0 - t2) + eta2);
  const double b2 = (c4 / 120.0) * ((((5.0 - 18.0 * t2) + t4) + 14.0 * eta2) - 58.0 * eta2 * t2);
  const double b3 = (c6 / 5040.0) * (((61.0 - 479.0 * t2) + 179.0 * t4) - t6);
  const double along_x = l * (1.0 + l2 * (2.0 * a1 + l2 * (3.0 * a2 + l2 * (4.0 * a3))));
  const double along_y = 1.0 + l2 * (3.0 * b1 + l2 * (5.0 * b2 + l2 * (7.0 * b3)));
  return ParallelDirection{p.sin_phi * along_x, along_y};
}

}  // namespace geodesy::gauss_kruger
