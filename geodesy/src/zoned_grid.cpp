// SPDX-License-Identifier: MIT
#include "geodesy/zoned_grid.hpp"

#include <cmath>
#include <cstdint>

#include "checked_math.hpp"
#include "gauss_kruger.hpp"

namespace geodesy {
namespace {

// Degrees per radian, as the converter derives it.
double degrees_per_radian() {
  return 180.0 / std::atan2(0.0, -1.0);
}

// Most Newton steps of the reverse projection. From the start value of the inverse series
// the iteration settles in 2 to 4 steps inside the zone; the bound only stops points far
// outside the grid's domain.
constexpr int kMaxNewtonSteps = 30;

// A Newton step that moves the point less than this on the ground, metres, ends the
// iteration: far below the rounding of the coordinates themselves (about 2e-9 m).
constexpr double kStepTolerance = 1e-10;

// A point is taken back to the ellipsoid only if the series reproduces its coordinates this
// closely, metres.
constexpr double kResidualTolerance = 1e-6;

GridPoint grid_point(const gauss_kruger::Projection& p, double rho) {
  const gauss_kruger::ParallelDirection d = gauss_kruger::parallel_direction(p);
  const double convergence = std::atan2(d.along_x, d.along_y) * rho;
  const double scale = gauss_kruger::scale_factor * std::hypot(d.along_x, d.along_y);
  return GridPoint{static_cast<int>(p.zone), p.x, p.y, convergence, scale};
}

}  // namespace

ZonedGrid::ZonedGrid(const Ellipsoid& ellipsoid)
    : ellipsoid_(ellipsoid), arc_(ellipsoid.a(), ellipsoid.e2()) {}

GridPoint ZonedGrid::forward(double lat, double lon, int zone) const {
  const double rho = degrees_per_radian();
  const double phi = lat / rho;
  // A western longitude w enters as the converter enters a "W" position: 360 / RHO - w / RHO.
  const double lam = std::signbit(lon) ? 360.0 / rho - std::fabs(lon) / rho : lon / rho;
  const gauss_kruger::Terms terms{ellipsoid_.a(), ellipsoid_.e2(), ellipsoid_.ep2(), &arc_, rho};
  return grid_point(gauss_kruger::project(terms, phi, static_cast<std::int32_t>(zone), lam), rho);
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

  const double rho = degrees_per_radian();
  const double a = ellipsoid_.a();
  const double e2 = ellipsoid_.e2();
  const double ep2 = ellipsoid_.ep2();
  const double k0 = gauss_kruger::scale_factor;
  const double central = 6.0 * static_cast<double>(zone) - 3.0;
  const double offset =
      y - (static_cast<double>(zone) * gauss_kruger::zone_weight + gauss_kruger::false_easting);

  // Footpoint latitude: the meridian arc equal to x / k0, by Newton's method on the arc.
  const double pi = std::atan2(0.0, -1.0);
  const double quadrant = arc_.length(pi / 2.0);
  const double pole_x = k0 * quadrant;  // the northing of the pole, as forward gives it
  if (std::fabs(x) > pole_x) throw GridCoordinateError("northing lies beyond the pole");
  if (std::fabs(x) == pole_x) {
    // The pole itself: its easting is the central meridian's, its longitude any; the
    // central meridian is returned.
    if (!(std::fabs(offset) <= kResidualTolerance))
      throw GridCoordinateError(
          "grid coordinates have no inverse: the point lies outside the grid");
    return GeoPoint{std::copysign(90.0, x), central, 0.0, k0};
  }
  const double arc = x / k0;
  double phi1 = (pi / 2.0) * (arc / quadrant);
  for (int i = 0; i < kMaxNewtonSteps; ++i) {
    const double s = std::sin(phi1);
    const double w = 1.0 - e2 * s * s;
    const double m = a * (1.0 - e2) / (w * std::sqrt(w));
    const double step = (arc - arc_.length(phi1)) / m;
    phi1 += step;
    if (std::fabs(step) * m < kStepTolerance) break;
  }

  // Start value: the usual inverse series about the footpoint, to the sixth power in the
  // easting offset.
  double phi = phi1;
  double l = 0.0;
  if (std::fabs(phi1) < pi / 2.0) {
    const double s1 = std::sin(phi1);
    const double c1 = std::cos(phi1);
    const double t1 = (s1 / c1) * (s1 / c1);
    const double w1 = 1.0 - e2 * s1 * s1;
    const double n1 = a / std::sqrt(w1);
    const double m1 = a * (1.0 - e2) / (w1 * std::sqrt(w1));
    const double eta1 = ep2 * c1 * c1;
    const double d = offset / (n1 * k0);
    const double d2 = d * d;
    phi =
        phi1 -
        (n1 * (s1 / c1) / m1) *
            (d2 / 2.0 -
             (5.0 + 3.0 * t1 + 10.0 * eta1 - 4.0 * eta1 * eta1 - 9.0 * ep2) * d2 * d2 / 24.0 +
             (61.0 + 90.0 * t1 + 298.0 * eta1 + 45.0 * t1 * t1 - 252.0 * ep2 - 3.0 * eta1 * eta1) *
                 d2 * d2 * d2 / 720.0);
    l = (d - (1.0 + 2.0 * t1 + eta1) * d * d2 / 6.0 +
         (5.0 - 2.0 * eta1 + 28.0 * t1 - 3.0 * eta1 * eta1 + 8.0 * ep2 + 24.0 * t1 * t1) * d * d2 *
             d2 / 120.0) /
        c1;
  }

  // Newton's method on the forward series. Its Jacobian follows from the derivatives in the
  // longitude and the conformality of the projection:
  //   dx/dphi = k0 M ay, dx/dl = k0 N cos phi ax, dy/dphi = -k0 M ax, dy/dl = k0 N cos phi ay,
  // with (ax, ay) the direction of the parallel's image. The longitude is carried in
  // degrees, as the forward projection receives it.
  const gauss_kruger::Terms terms{a, e2, ep2, &arc_, rho};
  double lon = central + l * rho;
  gauss_kruger::Projection p{};
  bool settled = false;
  for (int i = 0; i < kMaxNewtonSteps && !settled; ++i) {
    if (!(std::fabs(phi) < pi / 2.0)) break;
    p = gauss_kruger::project(terms, phi, zone, lon / rho);
    const gauss_kruger::ParallelDirection dir = gauss_kruger::parallel_direction(p);
    const double dx = x - p.x;
    const double dy = y - p.y;
    const double s = p.sin_phi;
    const double w = 1.0 - e2 * s * s;
    const double m = a * (1.0 - e2) / (w * std::sqrt(w));
    const double norm = dir.along_x * dir.along_x + dir.along_y * dir.along_y;
    const double dphi = (dir.along_y * dx - dir.along_x * dy) / (k0 * m * norm);
    const double dl = (dir.along_x * dx + dir.along_y * dy) / (k0 * p.n * p.cos_phi * norm);
    phi += dphi;
    lon += dl * rho;
    settled =
        std::fabs(dphi) * m < kStepTolerance && std::fabs(dl) * p.n * p.cos_phi < kStepTolerance;
  }
  if (!(std::fabs(phi) < pi / 2.0) || !std::isfinite(lon))
    throw GridCoordinateError("grid coordinates have no inverse: the point lies outside the grid");
  p = gauss_kruger::project(terms, phi, zone, lon / rho);
  if (!(std::hypot(x - p.x, y - p.y) <= kResidualTolerance))
    throw GridCoordinateError("grid coordinates have no inverse: the point lies outside the grid");

  const GridPoint local = grid_point(p, rho);
  return GeoPoint{phi * rho, lon, local.convergence, local.scale};
}

}  // namespace geodesy
