// SPDX-License-Identifier: MIT
// An ellipsoid of revolution, given by its semi-major axis and inverse flattening, or by its
// two axes; the named ellipsoids that surveyors meet in old files.
#pragma once

#include <string_view>

#include "geodesy/errors.hpp"
#include "geodesy/export.h"

namespace geodesy {

/// An ellipsoid of revolution: the shape that the zoned grid and the geocentric conversion
/// work on. A small value type; copy it freely.
///
/// From a and 1/f (the constructor), the derived quantities are worked out once, in the
/// order the zoned projection `UBLXY` uses when its `B` is zero, so that a grid on
/// `Ellipsoid::grs80()` gives `UBLXY`'s numbers for A = 6378137, B = 0, F = 298.257222101
/// bit for bit:
///   b = ((1/f - 1) a) / (1/f);  e^2 = (a^2 - b^2) / a^2;  e'^2 = (a^2 - b^2) / b^2,
/// with a^2 = a a and b^2 = b b.
///
/// From a and b (`from_axes`), b is kept exactly as given and the rest follows from the two
/// axes: 1/f = a / (a - b);  e^2 = ((a - b)(a + b)) / a^2;  e'^2 = ((a - b)(a + b)) / b^2.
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

  /// An ellipsoid defined by its two axes, b kept exactly as given (see the class comment).
  /// @param a semi-major axis, metres; finite and positive.
  /// @param b semi-minor axis, metres; finite, positive and below a.
  /// @throws InvalidEllipsoid when either axis is outside its domain (NaN included), when b
  ///   is not below a (a sphere or a prolate ellipsoid), or when the squares of the axes
  ///   overflow or vanish in double or e² rounds to 1, as for the constructor.
  static Ellipsoid from_axes(double a, double b);

  /// The ellipsoid of a name, as the tools accept it: "grs80", "wgs84", "bessel1841",
  /// "clarke1866", "intl1924" or "krassovsky1940" (lower case, exactly).
  /// @param name the name; any bytes.
  /// @throws ArgumentError for any other name; the message quotes the name (bytes outside
  ///   printable ASCII shown as \xNN, a long name shortened) and lists the known names.
  static Ellipsoid named(std::string_view name);

  /// GRS80: a = 6378137 m, 1/f = 298.257222101 (Moritz, "Geodetic Reference System 1980",
  /// Bulletin Géodésique 54, 1980; 1/f as derived from the defining constants a, GM, J2
  /// and omega, rounded to nine decimals).
  static Ellipsoid grs80() { return Ellipsoid(6378137.0, 298.257222101); }

  /// WGS84: a = 6378137 m, 1/f = 298.257223563 (NIMA TR8350.2, "Department of Defense World
  /// Geodetic System 1984", third edition, 2000, table 3.1; both defining constants).
  static Ellipsoid wgs84() { return Ellipsoid(6378137.0, 298.257223563); }

  /// Bessel 1841: a = 6377397.155 m, 1/f = 299.1528128 (the metric values of Bessel's
  /// ellipsoid, as defining constants in the EPSG Geodetic Parameter Dataset, ellipsoid
  /// code 7004).
  static Ellipsoid bessel1841() { return Ellipsoid(6377397.155, 299.1528128); }

  /// Clarke 1866: a = 6378206.4 m, b = 6356583.8 m, defined by its two axes (EPSG
  /// Geodetic Parameter Dataset, ellipsoid code 7008; the ellipsoid of NAD27). Its 1/f,
  /// a / (a - b), is about 294.9786982.
  static Ellipsoid clarke1866() { return from_axes(6378206.4, 6356583.8); }

  /// International 1924 (Hayford 1909): a = 6378388 m, 1/f = 297, as adopted by the IUGG
  /// at Madrid in 1924 (EPSG Geodetic Parameter Dataset, ellipsoid code 7022).
  static Ellipsoid intl1924() { return Ellipsoid(6378388.0, 297.0); }

  /// Krassovsky 1940: a = 6378245 m, 1/f = 298.3 (the ellipsoid of the SK-42 and
  /// Pulkovo 1942 systems; EPSG Geodetic Parameter Dataset, ellipsoid code 7024).
  static Ellipsoid krassovsky1940() { return Ellipsoid(6378245.0, 298.3); }

  /// Semi-major axis, metres.
  double a() const noexcept { return a_; }
  /// Inverse flattening 1/f, dimensionless.
  double inverse_flattening() const noexcept { return inverse_flattening_; }
  /// Semi-minor axis, metres: ((1/f - 1) a) / (1/f), or b as given to `from_axes`.
  double b() const noexcept { return b_; }
  /// First eccentricity squared, (a^2 - b^2) / a^2, dimensionless.
  double e2() const noexcept { return e2_; }
  /// Second eccentricity squared, (a^2 - b^2) / b^2, dimensionless.
  double ep2() const noexcept { return ep2_; }

 private:
  struct Axes {};
  Ellipsoid(Axes, double a, double b);

  double a_;
  double inverse_flattening_;
  double b_;
  double e2_;
  double ep2_;
};

}  // namespace geodesy
