// SPDX-License-Identifier: MIT
// Length of the meridian arc from the equator.
#pragma once

#include "geodesy/errors.hpp"
#include "geodesy/export.h"

namespace geodesy {

/// Meridian arc length from the equator to latitude `PHI` on an ellipsoid.
///
/// The series in the first eccentricity squared is truncated after its fourth power
/// (e^8). On GRS80 it falls short of the exact arc by 7 micrometres at 60 degrees,
/// 35 micrometres at 75 degrees and 0.09 mm at the pole (docs/accuracy.md).
///
/// @param A semi-major axis of the ellipsoid, metres.
/// @param E2 first eccentricity squared, dimensionless (0.006694380022900686 for GRS80).
/// @param PHI geodetic latitude, radians.
/// @return the arc length in metres, with the sign of `PHI`.
/// @throws MathError ("sin", domain) when `PHI` is a NaN or infinite, or so large (beyond
///   about 2.2e307) that 8 `PHI` overflows.
GEODESY_API double S(const double& A, const double& E2, const double& PHI);

/// The meridian arc series of one ellipsoid, its coefficients worked out once, for callers
/// that evaluate many latitudes. `length(PHI)` is, bit for bit, `S(A, E2, PHI)`.
class GEODESY_API MeridianArc {
 public:
  /// @param A semi-major axis of the ellipsoid, metres.
  /// @param E2 first eccentricity squared, dimensionless.
  MeridianArc(double A, double E2) noexcept;

  /// Arc length from the equator to latitude `PHI` (radians), metres, with the sign of `PHI`.
  /// @throws MathError ("sin", domain) when `PHI` is a NaN or infinite, or so large (beyond
  ///   about 2.2e307) that 8 `PHI` overflows.
  double length(double PHI) const;

 private:
  double c0_;          // C0
  double c2_half_;     // C2 / 2
  double c4_quarter_;  // C4 / 4
  double c6_sixth_;    // C6 / 6
  double c8_eighth_;   // C8 / 8
  double scale_;       // (1 - e^2) A
};

}  // namespace geodesy
