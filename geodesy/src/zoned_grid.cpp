// SPDX-License-Identifier: MIT
#include "geodesy/zoned_grid.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "argument_check.hpp"
#include "checked_math.hpp"
#include "gauss_kruger.hpp"
#include "int32_conversion.hpp"
#include "longitude_offset.hpp"

namespace geodesy {
namespace {

// Degrees per radian, as the converter derives it.
double degrees_per_radian() {
  return 180.0 / std::atan2(0.0, -1.0);
}

// Most Newton steps of the converter series' reverse projection. From Krüger's inverse, which
// lies within 11 mm of the series up to 9 degrees from the central meridian, one step
// settles inside the zone and two beyond; the bound only stops points far outside the grid.
constexpr int kMaxNewtonSteps = 12;

// A Newton step that moves the point less than this on the ground, metres, ends the
// iteration: the rounding of eastings of tens of millions of metres (7.5e-9 m).
constexpr double kStepTolerance = 1e-8;

// A point is taken back to the ellipsoid only if the series reproduces its coordinates this
// closely, metres.
constexpr double kResidualTolerance = 1e-6;

// Northings this far beyond the pole's, metres, still give the pole: the rounding of
// coordinates printed to the millimetre.
constexpr double kPoleSlack = 0.001;

GridPoint grid_point(const gauss_kruger::Projection& p, const gauss_kruger::ParallelDirection& d,
                     double rho) {
  const double convergence = std::atan2(d.along_x, d.along_y) * rho;
  const double scale = gauss_kruger::scale_factor * std::hypot(d.along_x, d.along_y);
  return GridPoint{static_cast<int>(p.zone), p.x, p.y, convergence, scale};
}

// The longitude in -360 to 360 (exclusive): reduced by whole turns when outside, -0 as +0.
double entry_longitude(double lon) {
  if (!(lon > -360.0 && lon < 360.0)) lon = std::fmod(lon, 360.0);  // exact
  return lon == 0.0 ? 0.0 : lon;
}

// The longitude in radians as the converter enters a position: east e as e / RHO, west w
// as 360 / RHO - w / RHO.
double converter_lam(double lon, double rho) {
  return std::signbit(lon) ? 360.0 / rho - std::fabs(lon) / rho : lon / rho;
}

double central_meridian(int zone) {
  return 6.0 * static_cast<double>(zone) - 3.0;
}

// The converter's zone of a longitude entered as `lam` radians: lambda / 6 + 1 truncated
// toward zero, 1 to 61 for an entry in -360 to 360 degrees.
int converter_zone(double lam, double rho) {
  return truncate_to_int32(rho * lam / 6.0 + 1.0);
}

}  // namespace

double ZonedGrid::max_zone_distance(GridSeries series) noexcept {
  return series == GridSeries::accurate ? 60.0 : 9.0;
}

ZonedGrid::ZonedGrid(const Ellipsoid& ellipsoid, GridSeries series)
    : ellipsoid_(ellipsoid),
      arc_(ellipsoid.a(), ellipsoid.e2()),
      series_(series),
      accurate_(ellipsoid, gauss_kruger::scale_factor) {}

GridPoint ZonedGrid::forward(double lat, double lon, int zone) const {
  argument::check_latitude(lat);
  argument::check_finite_degrees("longitude", lon);
  argument::check_zone(zone, 0, 61);
  const double rho = degrees_per_radian();
  const double given_lon = lon;
  lon = entry_longitude(lon);
  double lam = converter_lam(lon, rho);
  if (zone == 0) {
    zone = converter_zone(lam, rho);
  } else {
    // A given zone takes the equivalent longitude nearest its central meridian, up to the
    // distance its series is accurate to. The converter's entry stays when it is that one,
    // so that its digits stay too.
    const double central = central_meridian(zone);
    const double distance = std::fabs(longitude_offset(lon, central));
    if (distance > max_zone_distance(series_))
      throw ArgumentError(
          "longitude " + argument::text(given_lon) + " is " + argument::text(distance) +
          " degrees from the central meridian " + argument::text(central) + " of zone " +
          std::to_string(zone) + ", more than the " + argument::text(max_zone_distance(series_)) +
          " degrees a given zone takes with " +
          (series_ == GridSeries::accurate ? "Krüger's series" : "the converter's series") +
          "; the longitude lies in zone " + std::to_string(converter_zone(lam, rho)));
    if (std::fabs(rho * lam - central) > 180.0) {
      const double turns = std::round((central - lon) / 360.0);
      lam = (lon + 360.0 * turns) / rho;
    }
  }

  if (series_ == GridSeries::accurate) {
    const ProjectedPoint p = accurate_.forward(central_meridian(zone), lat, lon);
    const double prefix =
        static_cast<double>(zone) * gauss_kruger::zone_weight + gauss_kruger::false_easting;
    return GridPoint{zone, p.northing, prefix + p.easting, p.convergence, p.scale};
  }
  const gauss_kruger::Terms terms{ellipsoid_.a(), ellipsoid_.e2(), ellipsoid_.ep2(), &arc_, rho};
  const gauss_kruger::Projection p =
      gauss_kruger::project(terms, lat / rho, static_cast<std::int32_t>(zone), lam);
  return grid_point(p, gauss_kruger::parallel_direction(p), rho);
}

GeoPoint ZonedGrid::reverse(double x, double y, int zone) const {
  if (!std::isfinite(x) || !std::isfinite(y))
    throw GridCoordinateError("grid coordinate is not a finite number");
  if (zone < 0 || zone > 61) throw GridCoordinateError("zone is outside 0 to 61");
  if (zone == 0) {
    const double millions = std::floor(y / gauss_kruger::zone_weight);
    if (!(millions >= 1.0 && millions <= 61.0))
      throw GridCoordinateError("easting names no zone from 1 to 61");
    zone = static_cast<int>(millions);
  }
  const double central = central_meridian(zone);
  const double offset =
      y - (static_cast<double>(zone) * gauss_kruger::zone_weight + gauss_kruger::false_easting);
  if (series_ == GridSeries::accurate) return accurate_.reverse(central, x, offset);

  const double rho = degrees_per_radian();
  const double pi = std::atan2(0.0, -1.0);
  const double a = ellipsoid_.a();
  const double e2 = ellipsoid_.e2();
  const double k0 = gauss_kruger::scale_factor;

  // The series' pole lies a little short of the exact one (0.09 mm on GRS80); a northing up
  // to 1 mm beyond it is the pole. Its easting is the central meridian's, its longitude any;
  // the central meridian is returned.
  const double pole_x = k0 * arc_.length(pi / 2.0);
  if (std::fabs(x) > pole_x + kPoleSlack)
    throw GridCoordinateError("northing lies beyond the pole");
  if (std::fabs(x) >= pole_x) {
    if (!(std::fabs(offset) <= kResidualTolerance))
      throw GridCoordinateError(
          "grid coordinates have no inverse: the point lies outside the grid");
    return GeoPoint{std::copysign(90.0, x), central, 0.0, k0};
  }

  // Start from Krüger's inverse, which lies within millimetres of the series' inverse in
  // and near the zone, then Newton's method on the series. Its Jacobian follows from the
  // derivatives in the longitude and the conformality of the projection:
  //   dx/dphi = k0 M ay, dx/dl = k0 N cos phi ax, dy/dphi = -k0 M ax, dy/dl = k0 N cos phi ay,
  // with (ax, ay) the direction of the parallel's image. The longitude is carried in
  // degrees, as the forward projection receives it.
  const GeoPoint start = accurate_.reverse(central, x, offset);
  double phi = start.lat / rho;
  double lon = start.lon;
  const gauss_kruger::Terms terms{a, e2, ellipsoid_.ep2(), &arc_, rho};
  gauss_kruger::Projection p{};
  gauss_kruger::ParallelDirection dir{};
  bool settled = false;
  for (int i = 0; i < kMaxNewtonSteps && !settled; ++i) {
    if (!(std::fabs(phi) < pi / 2.0)) break;
    p = gauss_kruger::project(terms, phi, zone, lon / rho);
    dir = gauss_kruger::parallel_direction(p);
    const double dx = x - p.x;
    const double dy = y - p.y;
    const double s = p.sin_phi;
    const double w = 1.0 - e2 * s * s;
    const double m = a * (1.0 - e2) / (w * std::sqrt(w));
    const double norm = dir.along_x * dir.along_x + dir.along_y * dir.along_y;
    const double dphi = (dir.along_y * dx - dir.along_x * dy) / (k0 * m * norm);
    const double dl = (dir.along_x * dx + dir.along_y * dy) / (k0 * p.n * p.cos_phi * norm);
    // The last, smallest step is taken as well; the series is not evaluated again for it.
    settled =
        std::fabs(dphi) * m < kStepTolerance && std::fabs(dl) * p.n * p.cos_phi < kStepTolerance;
    phi += dphi;
    lon += dl * rho;
  }
  if (!(std::fabs(phi) < pi / 2.0) || !std::isfinite(lon) ||
      !(std::hypot(x - p.x, y - p.y) <= kResidualTolerance))
    throw GridCoordinateError("grid coordinates have no inverse: the point lies outside the grid");

  const GridPoint local = grid_point(p, dir, rho);
  return GeoPoint{phi * rho, lon, local.convergence, local.scale};
}

}  // namespace geodesy
