// SPDX-License-Identifier: MIT
#include "geodesy/krueger_transverse_mercator.hpp"

#include <cmath>

#include "argument_check.hpp"
#include "krueger_series.hpp"
#include "longitude_offset.hpp"

namespace geodesy {
namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kDegree = kPi / 180.0;  // radians per degree
constexpr double kRho = 180.0 / kPi;     // degrees per radian

// Northings this far beyond the pole's, metres, still give the pole: the rounding of
// coordinates printed to the millimetre.
constexpr double kPoleSlack = 0.001;

// Eastings beyond this many semi-major axes have no representable inverse.
constexpr double kEastingLimit = 50.0;

}  // namespace

KruegerTransverseMercator::KruegerTransverseMercator(const Ellipsoid& ellipsoid,
                                                     double scale_factor)
    : ellipsoid_(ellipsoid), k0_(scale_factor), series_(krueger::series(ellipsoid)) {
  if (!(std::isfinite(scale_factor) && scale_factor > 0.0))
    throw ArgumentError("scale factor " + argument::text(scale_factor) +
                        " is not a positive finite number");
  k0_radius_ = k0_ * ellipsoid_.a() * series_.radius_ratio;
  pole_northing_ = k0_radius_ * (kPi / 2.0);
}

ProjectedPoint KruegerTransverseMercator::forward(double central_meridian, double lat,
                                                  double lon) const {
  argument::check_latitude(lat);
  argument::check_finite_degrees("longitude", lon);
  argument::check_finite_degrees("central meridian", central_meridian);
  double dlon = longitude_offset(lon, central_meridian);
  // The projection is symmetric about the equator and the central meridian, and the far
  // side (more than 90 degrees away) mirrors the near side about the pole.
  const double lat_sign = std::signbit(lat) ? -1.0 : 1.0;
  const double lon_sign = std::signbit(dlon) ? -1.0 : 1.0;
  const double phi_deg = std::fabs(lat);
  dlon = std::fabs(dlon);
  const bool far_side = dlon > 90.0;
  if (far_side) dlon = 180.0 - dlon;

  double xi, eta, convergence_deg, scale;
  if (phi_deg == 90.0) {
    xi = kPi / 2.0;
    eta = 0.0;
    convergence_deg = dlon;
    scale = series_.pole_scale;
  } else {
    const double phi = phi_deg * kDegree;
    const double lam = dlon * kDegree;
    const double sin_lam = std::sin(lam);
    const double cos_lam = (dlon == 90.0) ? 0.0 : std::cos(lam);
    if (phi_deg == 0.0 && cos_lam == 0.0)
      throw ArgumentError("longitude " + argument::text(lon) +
                          " lies on the equator 90 degrees from the central meridian " +
                          argument::text(central_meridian) + ", which has no image");
    const krueger::Forward f =
        krueger::forward(series_, std::sin(phi), std::cos(phi), sin_lam, cos_lam);
    xi = f.xi;
    eta = f.eta;
    convergence_deg = f.convergence * kRho;
    scale = f.scale;
  }
  if (far_side) {
    xi = kPi - xi;
    convergence_deg = 180.0 - convergence_deg;
  }
  const ProjectedPoint p{lat_sign * k0_radius_ * xi, lon_sign * k0_radius_ * eta,
                         lat_sign * lon_sign * convergence_deg, k0_ * scale};
  // Only an ellipsoid flattened far beyond the series' reach can leave no finite image.
  if (!(std::isfinite(p.northing) && std::isfinite(p.easting) && std::isfinite(p.convergence) &&
        std::isfinite(p.scale)))
    throw ArgumentError("latitude " + argument::text(lat) + " and longitude " +
                        argument::text(lon) + " have no finite image on this ellipsoid");
  return p;
}

GeoPoint KruegerTransverseMercator::reverse(double central_meridian, double northing,
                                            double easting) const {
  argument::check_finite_degrees("central meridian", central_meridian);
  if (!std::isfinite(northing) || !std::isfinite(easting))
    throw GridCoordinateError("grid coordinate is not a finite number");
  const double north_sign = std::signbit(northing) ? -1.0 : 1.0;
  const double east_sign = std::signbit(easting) ? -1.0 : 1.0;
  double y = std::fabs(northing);
  const double x = std::fabs(easting);
  if (y > pole_northing_) {
    if (y - pole_northing_ > kPoleSlack) throw GridCoordinateError("northing lies beyond the pole");
    y = pole_northing_;
  }
  if (x > kEastingLimit * ellipsoid_.a())
    throw GridCoordinateError("easting lies too far from the central meridian");

  const double xi = y / k0_radius_;
  const double eta = x / k0_radius_;
  // At the pole's northing itself xi is pi/2 to the rounding; cos xi is then taken as 0.
  const double sin_xi = (y == pole_northing_) ? 1.0 : std::sin(xi);
  const double cos_xi = (y == pole_northing_) ? 0.0 : std::cos(xi);
  const krueger::SinCos h = krueger::small_sinhcosh(eta);
  const krueger::Reverse r = krueger::reverse(series_, sin_xi, cos_xi, h.s, h.c);

  double lat, dlon, convergence;
  if (r.pole) {
    lat = 90.0;
    dlon = 0.0;
    convergence = 0.0;
  } else {
    lat = krueger::arc_tangent(r.sin_phi, r.cos_phi) * kRho;
    dlon = krueger::arc_tangent(r.lam_y, r.lam_x) * kRho;
    convergence = r.convergence * kRho;
  }
  const GeoPoint g{north_sign * lat, central_meridian + east_sign * dlon,
                   north_sign * east_sign * convergence, k0_ * r.scale};
  // Only an ellipsoid flattened far beyond the series' reach can leave no finite position.
  if (!(std::fabs(g.lat) <= 90.0 && std::isfinite(g.lon) && std::isfinite(g.convergence) &&
        std::isfinite(g.scale)))
    throw GridCoordinateError("grid coordinates have no inverse on this ellipsoid");
  return g;
}

}  // namespace geodesy
