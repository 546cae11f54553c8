// SPDX-License-Identifier: MIT
// An ellipsoid of revolution, given by its semi-major axis and inverse flattening.
#pragma once

#include "geodesy/export.h"

namespace geodesy {

/// An ellipsoid of revolution: the shape that the zoned grid and the geocentric conversion
/// work on. A small value type; copy it freely.
///
/// The derived quantities are worked out once, in the order the zoned projection `UBLXY`
/// uses when its `B` is zero, so that a grid on `Ellipsoid::grs80()` gives `UBLXY`'s numbers
/// for A = 6378137, B = 0, F = 298.257222101 bit for bit:
///   b = ((1/f - 1) a) / (1/f);  e^2 = (a^2 - b^2) / a^2;  e'^2 = (a^2 - b^2) / b^2,
/// with a^2 = a a and b^2 = b b.
class GEODESY_API Ellipsoid {
 public:
  /// @param a semi-major axis, metres; finite and positive.
  /// @param inverse_flattening 1/f, dimensionless; finite and greater than 1 (a sphere,
  ///   1/f infinite, is not accepted).
  /// @throws InvalidEllipsoid when either argument is outside its domain (NaN included), or
  ///   when the squares of the axes overflow or vanish in double (a above about 1.3e154 m or
  ///   below about 1.5e-154 m), or when 1/f is so close to 1 (below about 1 + 1e-8) that b²
  ///   vanishes beside a² and e² rounds to 1: the eccentricities are then undefined.
  Ellipsoid(double a, double inverse_flattening);

  /// GRS80: a = 6378137 m, 1/f = 298.257222101 (Moritz, "Geodetic Reference System 1980",
  /// Bulletin Géodésique 54, 1980; 1/f as derived from the defining constants a, GM, J2
  /// and omega, rounded to nine decimals).
  static Ellipsoid grs80() { return Ellipsoid(6378137.0, 298.257222101); }

  /// WGS84: a = 6378137 m, 1/f = 298.257223563 (NIMA TR8350.2, "Department of Defense World
  /// Geodetic System 1984", third edition, 2000, table 3.1; both defining constants).
  static Ellipsoid wgs84() { return Ellipsoid(6378137.0, 298.257223563); }

  /// Semi-major axis, metres.
  double a() const noexcept { return a_; }
  /// Inverse flattening 1/f, dimensionless.
  double inverse_flattening() const noexcept { return inverse_flattening_; }
  /// Semi-minor axis, metres: ((1/f - 1) a) / (1/f).
  double b() const noexcept { return b_; }
  /// First eccentricity squared, (a^2 - b^2) / a^2, dimensionless.
  double e2() const noexcept { return e2_; }
  /// Second eccentricity squared, (a^2 - b^2) / b^2, dimensionless.
  double ep2() const noexcept { return ep2_; }

 private:
  double a_;
  double inverse_flattening_;
  double b_;
  double e2_;
  double ep2_;
};

}  // namespace geodesy
