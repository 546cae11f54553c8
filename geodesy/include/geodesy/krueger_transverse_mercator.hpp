// SPDX-License-Identifier: MIT
// The transverse Mercator projection on Krüger's series in the third flattening, both ways.
#pragma once

#include "geodesy/ellipsoid.hpp"
#include "geodesy/errors.hpp"
#include "geodesy/export.h"
#include "geodesy/geo_point.hpp"

namespace geodesy {

/// A position projected by a transverse Mercator projection, with its local properties.
struct ProjectedPoint {
  double northing;     ///< metres from the equator along the central meridian, negative in
                       ///< the south; no false northing
  double easting;      ///< metres east of the central meridian, negative west of it; no
                       ///< false easting
  double convergence;  ///< meridian convergence, degrees: bearing of grid north clockwise
                       ///< from true north (GeographicLib's convention)
  double scale;        ///< point scale, dimensionless (the scale factor k0 on the central
                       ///< meridian)
};

namespace detail {

/// The coefficients of Krüger's series for one ellipsoid, worked out once from its third
/// flattening n = f / (2 - f). Not part of the interface: the layout may change between
/// versions; the library's own evaluators share it.
struct KruegerSeries {
  static constexpr int order = 6;  ///< highest power of n kept
  double e2;                       ///< first eccentricity squared, dimensionless
  double e;                        ///< first eccentricity, dimensionless
  double radius_ratio;             ///< rectifying radius over the semi-major axis, A / a
  double alpha[order];             ///< conformal sphere to ellipsoid, sin 2j terms j = 1..6
  double beta[order];              ///< ellipsoid to conformal sphere, sin 2j terms j = 1..6
  double to_conformal[order];      ///< geodetic to conformal latitude, sin 2j terms
  double to_geodetic[order];       ///< conformal to geodetic latitude, sin 2j terms
  double alpha_derivative[order];  ///< 2 j alpha_j
  double beta_derivative[order];   ///< 2 j beta_j
  double pole_scale;               ///< point scale at the pole over k0, dimensionless
};

}  // namespace detail

/// The transverse Mercator projection of an ellipsoid, by Krüger's series in the third
/// flattening n = f / (2 - f) to the sixth power, evaluated as Karney ("Transverse Mercator
/// with an accuracy of a few nanometers", J. Geodesy 85, 2011) describes: the geodetic
/// latitude becomes the conformal latitude, the Gauss-Schreiber projection of the conformal
/// sphere gives (xi', eta'), and a trigonometric series in 2 j (xi' + i eta') carries them to
/// the ellipsoid's projection. Northing = k0 A xi and easting = k0 A eta, with A the
/// rectifying radius.
///
/// On GRS80 and WGS84 the results lie within 10 nanometres of the exact projection (as
/// GeographicLib's TransverseMercatorExact computes it) for latitudes up to 89.9 degrees and
/// up to 15 degrees from the central meridian, both ways; convergence within 1e-9 degrees
/// and scale within 1e-12 there (docs/accuracy.md). Farther from the central meridian the
/// series loses accuracy slowly; every longitude is projected (the far side of the earth,
/// more than 90 degrees from the central meridian, by symmetry).
///
/// There are no false offsets and no zones: `Utm` and `ZonedGrid` add them. Objects are
/// immutable after construction; calls may run in several threads at once.
class GEODESY_API KruegerTransverseMercator {
 public:
  /// @param ellipsoid the ellipsoid to project.
  /// @param scale_factor k0, the point scale on the central meridian, dimensionless (0.9996
  ///   for UTM); finite and positive.
  /// @throws ArgumentError when `scale_factor` is not a finite positive number.
  KruegerTransverseMercator(const Ellipsoid& ellipsoid, double scale_factor);

  /// Projects a geodetic position.
  ///
  /// @param central_meridian longitude of the central meridian, degrees east; any finite
  ///   value (whole turns make no difference).
  /// @param lat geodetic latitude, degrees, -90 to 90.
  /// @param lon longitude, degrees east; any finite value. The difference from the central
  ///   meridian is taken modulo 360 degrees into -180 to 180.
  /// @return northing and easting in metres from the equator and the central meridian,
  ///   convergence in degrees, point scale. At a pole the easting is 0, the convergence the
  ///   longitude difference and the scale the pole's.
  /// @throws ArgumentError when `lat` is outside -90 to 90 or not finite, or when `lon` or
  ///   `central_meridian` is not finite; also for the point on the equator 90 degrees from
  ///   the central meridian, the projection's singular point, whose image is infinitely far
  ///   east or west, and for a position whose image overflows (only on an ellipsoid far too
  ///   flattened for the series).
  ProjectedPoint forward(double central_meridian, double lat, double lon) const;

  /// Finds the geodetic position of projected coordinates: the inverse of `forward`.
  ///
  /// @param central_meridian longitude of the central meridian, degrees east; finite.
  /// @param northing metres from the equator, without false northing.
  /// @param easting metres from the central meridian, without false easting.
  /// @return latitude in degrees; longitude in degrees as the central meridian plus the
  ///   offset east of it (the offset lies in -180 to 180; the sum is not reduced further);
  ///   convergence in degrees and point scale. Northings beyond the pole (up to 1 mm, the
  ///   rounding of printed coordinates) give the pole.
  /// @throws ArgumentError when `central_meridian` is not finite.
  /// @throws GridCoordinateError when `northing` or `easting` is not finite, or when the
  ///   point lies farther than 1 mm beyond the pole's northing (the projection has no
  ///   inverse there), or so far east or west (beyond about 50 times the semi-major axis)
  ///   that its hyperbolic functions overflow.
  GeoPoint reverse(double central_meridian, double northing, double easting) const;

  /// The ellipsoid of the projection.
  const Ellipsoid& ellipsoid() const noexcept { return ellipsoid_; }
  /// k0, the scale on the central meridian, dimensionless.
  double scale_factor() const noexcept { return k0_; }
  /// Northing of the north pole, metres: k0 A pi / 2.
  double pole_northing() const noexcept { return pole_northing_; }

 private:
  Ellipsoid ellipsoid_;
  double k0_;
  double k0_radius_;      // k0 A, metres per radian of xi and eta
  double pole_northing_;  // k0 A pi / 2, metres
  detail::KruegerSeries series_;
};

}  // namespace geodesy
