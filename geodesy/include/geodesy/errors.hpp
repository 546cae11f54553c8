// SPDX-License-Identifier: MIT
// Failures of the geodesy library.
//
// The routines check no argument ranges, but the elementary functions they call refuse
// arguments outside their domain, and the power routine refuses zero to a negative power.
// The classes check their arguments before they compute: an argument outside a call's
// domain is an ArgumentError that names it and its value, an ellipsoid outside its domain
// an InvalidEllipsoid, grid coordinates that the grid cannot take back a
// GridCoordinateError; where a class shares a routine's evaluation, it fails as the routine
// does for the inputs that pass its checks. Every
// failure is thrown as an exception derived from Error; the library itself never writes a
// message and never ends the process. The calling program decides how to report them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "geodesy/export.h"

namespace geodesy {

/// Base of every exception thrown by the geodetic routines.
class GEODESY_API Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Kinds of elementary-function failure, with the number that identifies each kind in a
/// run-time diagnostic. The functions used by this library raise only `domain`.
enum class MathErrorKind : std::uint16_t {
  domain = 6201,  ///< argument outside the function's domain (NaN, infinity, negative root)
  singularity = 6202,
  overflow = 6203,
  underflow = 6204,
  total_loss = 6205,
  partial_loss = 6206,
};

/// Name of a math error kind as it appears in a diagnostic: "DOMAIN", "SING", ...
GEODESY_API const char* kind_name(MathErrorKind kind) noexcept;

/// An elementary function was called with an argument outside its domain.
class GEODESY_API MathError : public Error {
 public:
  /// @param function name of the elementary function: "tan", "sin", "sqrt", "atan", "atan2".
  /// @param kind what went wrong.
  MathError(const char* function, MathErrorKind kind);

  /// Name of the elementary function that refused its argument.
  const char* function() const noexcept { return function_; }
  /// The kind of failure.
  MathErrorKind kind() const noexcept { return kind_; }

 private:
  const char* function_;
  MathErrorKind kind_;
};

/// A real zero was raised to a negative whole power (the reciprocal of an exact zero).
class GEODESY_API ZeroToNegativePower : public Error {
 public:
  ZeroToNegativePower();

  /// Condition number of this failure in run-time diagnostics.
  static constexpr std::uint16_t condition = 696;
};

/// An ellipsoid was asked for with a semi-major axis or an inverse flattening outside its
/// domain (see `Ellipsoid`).
class GEODESY_API InvalidEllipsoid : public Error {
 public:
  using Error::Error;
};

/// Grid coordinates that a reverse projection (`ZonedGrid`, `KruegerTransverseMercator`,
/// `Utm`) cannot take back to the ellipsoid: a NaN or infinite coordinate, for `ZonedGrid` a
/// zone outside 0 to 61 (or, read from the easting, outside 1 to 61), for `Utm` an easting
/// or northing outside the UTM ranges (`Utm::in_range`), or a point so far outside the grid
/// (beyond the pole) that the projection has no inverse there.
class GEODESY_API GridCoordinateError : public Error {
 public:
  using Error::Error;
};

/// An argument outside the domain of a class's call: a latitude outside -90 to 90 degrees or
/// not finite, a longitude or height that is not finite, a zone the call does not know.
/// The message names the argument and its value, as in "latitude 91 outside -90 to 90
/// degrees".
class GEODESY_API ArgumentError : public Error {
 public:
  using Error::Error;
};

}  // namespace geodesy
