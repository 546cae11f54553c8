// SPDX-License-Identifier: MIT
// Conversion between geodetic coordinates (latitude, longitude, height) on an ellipsoid and
// geocentric Cartesian coordinates (X toward latitude 0 and longitude 0, Y toward latitude 0
// and longitude 90 degrees east, Z toward the north pole, all from the ellipsoid's centre).
#pragma once

#include <cstdint>

#include "geodesy/ellipsoid.hpp"
#include "geodesy/errors.hpp"
#include "geodesy/export.h"

namespace geodesy {

/// Geodetic to geocentric Cartesian coordinates, in closed form.
///
/// The caller supplies the radius of curvature in the prime vertical for its ellipsoid,
/// `RN` = a / sqrt(1 - E^2 sin^2 PHI) with a the semi-major axis; the routine takes no
/// axis of its own. The height above the ellipsoid is the sum `H` + `G`.
///
/// Evaluation, in IEEE double rounded to nearest and in this order:
/// R = (RN + H) + G; D = R cos PHI; X = D cos LAM; Y = D sin LAM;
/// Z = sin PHI ((((1 - E E) RN) + H) + G).
///
/// With `RN` from the same semi-major axis and `E` that `KANAGE` receives, `KANAGE` is the
/// inverse of this routine.
///
/// @param[out] X geocentric X, metres.
/// @param[out] Y geocentric Y, metres.
/// @param[out] Z geocentric Z, metres.
/// @param E first eccentricity of the ellipsoid, unsquared, dimensionless, 0 <= E < 1
///   (0.08181919104281579 for GRS80).
/// @param RN radius of curvature in the prime vertical at `PHI`, metres.
/// @param H height term, metres.
/// @param G second height term, metres, added to `H`.
/// @param PHI geodetic latitude, radians, north positive, normally -pi/2 to pi/2.
/// @param LAM longitude, radians, east positive; any finite value.
///
/// Failures: none; the routine checks no argument and throws nothing. Its sines and cosines
/// do not examine their argument (unlike those of `UBLXY` and `S`): a NaN or infinite `PHI`
/// makes X, Y and Z NaN, a NaN or infinite `LAM` makes X and Y NaN, and a NaN in any other
/// input propagates likewise, silently. A caller that needs to know checks its outputs with
/// std::isnan. The outputs may be the same objects as the inputs: every input is read before
/// anything is written.
GEODESY_API void GENAKA(double& X, double& Y, double& Z, const double& E, const double& RN,
                        const double& H, const double& G, const double& PHI,
                        const double& LAM) noexcept;

/// Most passes that `KANAGE` makes before it returns the last pass's values.
inline constexpr std::int32_t kanage_max_passes = 1000;

/// Height tolerance of the `KANAGE` iteration, metres.
inline constexpr double kanage_height_tolerance = 0.0003;

/// Latitude tolerance of the `KANAGE` iteration, radians.
inline constexpr double kanage_latitude_tolerance = 5e-12;

/// How a `KANAGE` evaluation ended.
struct KanageOutcome {
  /// Passes of the iteration made: 1 to `kanage_max_passes`, or 0 for a point on the polar
  /// axis, which is answered in closed form.
  std::int32_t passes = 0;
  /// True when the exit test was met (or the point is on the polar axis); false when the
  /// iteration was stopped by `kanage_max_passes` without meeting it.
  bool converged = false;
};

/// Geocentric Cartesian to geodetic coordinates: the longitude in closed form, the latitude
/// and the height by fixed-point iteration.
///
/// Evaluation, in IEEE double rounded to nearest and in this order:
///  - LAM = atan2(Y, X), stored at once.
///  - P = sqrt(X X + Y Y), the distance from the polar axis.
///  - On the polar axis (P == 0: X = Y = 0, or both below about 1e-162 m so that their
///    squares vanish) the answer is in closed form, with no iteration: PHI = +pi/2 when
///    Z >= 0 (so also for Z = -0) and -pi/2 otherwise, H = |Z| - A sqrt(1 - E E). The centre
///    of the ellipsoid is thus latitude +pi/2 and height -b.
///  - Q = Z / P; start value PHI = atan((1 + EP EP) Q), stored; E2 = E E.
///  - A pass, from the latitude PHI0 held in PHI:
///    N0 = A / sqrt(1 - E2 sin^2 PHI0); H0 = height(PHI0, N0);
///    K = 1 - E2 N0 / (H0 + N0); PHI1 = atan(Q (1 / K)), 1 / K being K to the power -1;
///    N1 = A / sqrt(1 - E2 sin^2 PHI1); H1 = height(PHI1, N1); store H1 into H and PHI1
///    into PHI. Return when |H1 - H0| < 0.0003 and |PHI1 - PHI0| < 5e-12 (a NaN difference
///    counts as below), or when this was pass 1000; otherwise run the next pass.
///  - The height of a latitude phi with prime-vertical radius N is taken along the better
///    conditioned axis: height = P / cos phi - N where |Z| <= P (latitudes up to about
///    45 degrees), and height = Z / sin phi - (1 - E2) N where |Z| > P. Near the polar axis
///    P / cos phi loses all accuracy (one unit in the last place of phi moves it by about
///    9e-3 m / (P in metres)); Z / sin phi does not.
///
/// Passes: 2 to 4 for points from 500 m below to 9 km above the ellipsoid, 2 to 5 out to
/// 300 000 km, exactly 1 in the equatorial plane and at the poles. Points far inside the
/// ellipsoid (within some 100 km of the centre) may need hundreds of passes or never settle;
/// they stop after 1000 passes with the last pass's values.
///
/// Accuracy: from 100 m below to 9 km above the ellipsoid the height agrees with the exact
/// conversion (GeographicLib's Geocentric) within 1 micrometre and the latitude within
/// 1e-10 degrees at every distance from the axis down to 1e-9 m and below, on the right
/// pole.
///
/// @param X geocentric X, metres.
/// @param Y geocentric Y, metres.
/// @param Z geocentric Z, metres.
/// @param[out] LAM longitude, radians, -pi to pi (western longitudes negative), as atan2
///   gives it: 0 for X = Y = +0, and +-0 or +-pi for other zeros.
/// @param[out] PHI geodetic latitude, radians, -pi/2 to pi/2; holds the current estimate
///   during the iteration.
/// @param[out] H height above the ellipsoid, metres; holds the latest value during the
///   iteration.
/// @param A semi-major axis, metres, positive.
/// @param B semi-minor axis, metres; accepted and never read.
/// @param EP second eccentricity, unsquared; used only for the start value.
/// @param E first eccentricity, unsquared, 0 <= E < 1.
///
/// @throws MathError ("atan2", domain) when X or Y is a NaN, or both are infinite.
/// @throws MathError ("atan", domain) when the start value or a pass meets a NaN: a NaN Z, EP
///   or A (also on the polar axis, where the routine checks them for this), or a NaN formed
///   on the way, which ordinary points never produce.
/// @throws MathError ("sqrt", domain) when E is a NaN, or when 1 - E^2 sin^2 of a latitude
///   is negative, which needs |E| > 1.
/// @throws ZeroToNegativePower (696) when K is exactly 0, which can happen only for a point
///   less than about 42.8 km from the polar axis and deep inside the ellipsoid.
/// On a throw, the outputs hold what was stored before the failure (LAM once the longitude
/// is taken, PHI the start value or the latest pass, H the latest pass).
/// The outputs may be the same objects as the inputs: every input is read before anything
/// is written.
GEODESY_API void KANAGE(const double& X, const double& Y, const double& Z, double& LAM, double& PHI,
                        double& H, const double& A, const double& B, const double& EP,
                        const double& E);

/// `KANAGE`, reporting how many passes it made and whether the exit test was met.
/// Arguments, results and failures are those of `KANAGE`.
GEODESY_API KanageOutcome kanage_with_outcome(const double& X, const double& Y, const double& Z,
                                              double& LAM, double& PHI, double& H, const double& A,
                                              const double& B, const double& EP, const double& E);

/// A point in geocentric Cartesian coordinates, metres.
struct Cartesian {
  double x;  ///< toward latitude 0, longitude 0
  double y;  ///< toward latitude 0, longitude 90 degrees east
  double z;  ///< toward the north pole
};

/// A point in geodetic coordinates.
struct Geodetic {
  double lat;  ///< geodetic latitude, degrees, north positive
  double lon;  ///< longitude, degrees, east positive, -180 to 180
  double h;    ///< height above the ellipsoid, metres
};

/// Conversion between geodetic and geocentric Cartesian coordinates over one ellipsoid, in
/// degrees and metres. Immutable after construction; calls may run in several threads.
///
/// `forward` is `GENAKA` with the ellipsoid's own constants, the prime-vertical radius worked
/// out here. `reverse` is not `KANAGE`: it solves the quartic of the nearest point on the
/// ellipsoid in closed form (Vermeille, "Computing geodetic coordinates from geocentric
/// coordinates", J. Geodesy 78, 2004, with Karney's treatment of the interior, the evolute
/// and the equatorial plane, "Geodesics on an ellipsoid of revolution", 2011), so that
/// every finite point has its answer, the centre and the deep interior included.
///
/// The eccentricity comes from the flattening f = 1 / (1/f), free of the cancellation in
/// a^2 - b^2: e^2 = f (2 - f) and 1 - e^2 = (1 - f)^2; `forward` passes `GENAKA`
/// E = sqrt(e^2), 0.08181919104281579 on GRS80.
class GEODESY_API Geocentric {
 public:
  /// @param ellipsoid the ellipsoid of the geodetic coordinates.
  explicit Geocentric(const Ellipsoid& ellipsoid);

  /// Geodetic to geocentric: `GENAKA` with PHI = lat / RHO, LAM = fmod(lon, 360) / RHO (RHO
  /// the degrees per radian 180 / atan2(0, -1); fmod takes off whole turns exactly and leaves
  /// a longitude inside -360 to 360 as it is), RN = a / sqrt(1 - (E E) sin^2 PHI), H = h and
  /// G = 0.
  /// @param lat geodetic latitude, degrees, north positive; -90 to 90.
  /// @param lon longitude, degrees, east positive; any finite value (reduced by whole turns).
  /// @param h height above the ellipsoid, metres; any finite value.
  /// @return geocentric X, Y, Z, metres.
  /// @throws ArgumentError when `lat` is outside -90 to 90 or not finite, or `lon` or `h` is
  ///   not finite; the message names the argument and its value ("latitude 91 outside -90
  ///   to 90 degrees", "longitude nan not finite", "height inf not finite").
  Cartesian forward(double lat, double lon, double h) const;

  /// Geocentric to geodetic, in closed form: the point of the ellipsoid nearest to
  /// (x, y, z), whose normal gives the latitude, and the signed distance to it, the height.
  ///
  /// Every finite point has an answer:
  ///  - On the polar axis (the centre included) the latitude is +90 degrees for z >= 0
  ///    (z = -0 too) and -90 below; the height is |z| - b.
  ///  - On the equatorial plane closer to the axis than a e^2 (within the cusps of the
  ///    evolute, some 42.7 km on GRS80) the two nearest points are mirror images in the
  ///    plane; the northern one is taken (for z = +0 and -0; a tiny negative z takes the
  ///    southern one, as its continuity asks).
  ///  - Beyond 2^53 a from the centre (5.7e22 m on GRS80) the ellipsoid is no larger than
  ///    a unit in the last place of the distance: the latitude is the geocentric one and
  ///    the height the distance. A distance beyond the largest double gives an infinite
  ///    height.
  ///  - An ellipsoid with 1/f above about 2.8e45 (e^4 below 2^-300) is taken as the sphere
  ///    of radius a, from which it departs by less than 1e-45 of its size: the latitude is
  ///    the geocentric one (+90 degrees at the centre) and the height the distance less a.
  ///
  /// Accuracy (tests against GeographicLib's Geocentric::Reverse, docs/accuracy.md): the
  /// latitude within 1e-10 degrees and the height within 1 micrometre, or 2 units in the
  /// last place of a larger height, for every finite point.
  ///
  /// @param x geocentric X, metres; finite.
  /// @param y geocentric Y, metres; finite.
  /// @param z geocentric Z, metres; finite.
  /// @return latitude (degrees, -90 to 90), longitude (degrees, -180 to 180, as
  ///   atan2(y, x) RHO gives it) and height (metres).
  /// @throws ArgumentError when a coordinate is not finite ("geocentric z nan not finite").
  Geodetic reverse(double x, double y, double z) const;

  /// The ellipsoid of the conversion.
  const Ellipsoid& ellipsoid() const noexcept { return ellipsoid_; }

 private:
  Ellipsoid ellipsoid_;
  double e_;           // first eccentricity
  double e2_;          // first eccentricity squared, f (2 - f)
  double e2m_;         // 1 - e^2, as (1 - f)^2
  double e4_;          // e^2 squared
  double far_;         // 2^53 a: beyond it the ellipsoid is a point
  double near_axis2_;  // (2 a e^2)^2: the squared distance from the axis of twice the cusps
};

}  // namespace geodesy
