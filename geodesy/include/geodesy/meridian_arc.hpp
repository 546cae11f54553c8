// Length of the meridian arc from the equator.
#pragma once

namespace geodesy {

/// Meridian arc length from the equator to latitude `PHI` on an ellipsoid.
///
/// The series in the first eccentricity squared is truncated after its fourth power
/// (e^8), which keeps the arc within a few micrometres of the exact value on GRS80.
///
/// @param A semi-major axis of the ellipsoid, metres.
/// @param E2 first eccentricity squared, dimensionless (0.006694380022900686 for GRS80).
/// @param PHI geodetic latitude, radians.
/// @return the arc length in metres, with the sign of `PHI`.
/// @throws MathError ("sin", domain) when `PHI` is a NaN or infinite.
double S(const double& A, const double& E2, const double& PHI);

}  // namespace geodesy
