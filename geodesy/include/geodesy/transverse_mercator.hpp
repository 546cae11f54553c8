// SPDX-License-Identifier: MIT
// Transverse Mercator projection onto a grid of 6-degree zones.
#pragma once

#include <cstdint>

#include "geodesy/export.h"

#include "geodesy/meridian_arc.hpp"

namespace geodesy {

/// Projects a geodetic position onto a transverse Mercator grid of 6-degree zones.
///
/// The grid has scale factor 0.9996 on the central meridian and a false easting of
/// 500 000 m, counts its zones from the prime meridian eastward (zone n covers longitudes
/// from 6(n - 1) up to but not including 6n degrees east, central meridian 6n - 3 degrees),
/// carries the zone number in the millions of the easting and has no false northing.
/// The projection is the Gauss-Krueger power series in the longitude difference, to the
/// eighth power in the northing and the seventh in the easting.
///
/// @param A semi-major axis of the ellipsoid, metres.
/// @param B semi-minor axis, metres; zero (of either sign) means it is derived from `F`.
/// @param F inverse flattening 1/f, dimensionless; read only when `B` is zero.
/// @param PHI geodetic latitude, radians, north positive.
/// @param IZONE zone to project into; 0 chooses the zone from `LAM`. Any other value is
///   used wherever the point lies.
/// @param LAM longitude east of the prime meridian, radians, normally 0 to 2 pi; a western
///   longitude w is passed as 2 pi - w. 2 pi itself falls into zone 61.
/// @param[out] X northing, metres from the equator, negative in the south.
/// @param[out] Y easting, metres: zone * 1 000 000 + 500 000 + offset east of the central
///   meridian.
/// @throws MathError ("tan", domain) when `PHI` is a NaN or infinite. A NaN or infinite
///   `LAM` is not an error: it is carried through into `X` and `Y`. Outside the domain of
///   real ellipsoids and latitudes the meridian arc's "sin" (a `PHI` so large that 8 `PHI`
///   overflows) and the radius of curvature's "sqrt" (a degenerate ellipsoid, such as `A`
///   = 0) can fail as well.
///
/// Longitudes far from the chosen zone's central meridian are projected by the same series;
/// its accuracy falls off with the distance from the central meridian.
GEODESY_API void UBLXY(const double& A, const double& B, const double& F, const double& PHI,
                       const std::int32_t& IZONE, const double& LAM, double& X, double& Y);

/// The projection of UBLXY on one ellipsoid, with the terms that depend only on the
/// ellipsoid (semi-minor axis, eccentricities, meridian arc coefficients) worked out once,
/// for callers that project many positions. `project` gives, bit for bit, what `UBLXY` gives
/// with the same `A`, `B` and `F`, and throws what it throws.
class GEODESY_API ZonedTransverseMercator {
 public:
  /// @param A semi-major axis of the ellipsoid, metres.
  /// @param B semi-minor axis, metres; zero (of either sign) means it is derived from `F`.
  /// @param F inverse flattening 1/f, dimensionless; read only when `B` is zero.
  ZonedTransverseMercator(double A, double B, double F) noexcept;

  /// Projects one position; the arguments are those of `UBLXY`.
  /// @param PHI geodetic latitude, radians.
  /// @param IZONE zone to project into, 0 to choose it from `LAM`.
  /// @param LAM longitude east of the prime meridian, radians.
  /// @param[out] X northing, metres.
  /// @param[out] Y zone-prefixed easting, metres.
  /// @throws MathError as `UBLXY` does.
  void project(double PHI, std::int32_t IZONE, double LAM, double& X, double& Y) const;

 private:
  double a_;    // semi-major axis, metres
  double b_;    // semi-minor axis, metres
  double e2_;   // first eccentricity squared
  double ep2_;  // second eccentricity squared
  MeridianArc arc_;
  double rho_;  // degrees per radian, from the platform's own pi
};

}  // namespace geodesy
