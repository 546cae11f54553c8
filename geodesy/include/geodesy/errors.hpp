// Failures of the geodetic routines.
//
// The routines check no argument ranges, but the elementary functions they call refuse
// arguments outside their domain, and the power routine refuses zero to a negative power.
// Both failures are thrown as exceptions; the library itself never writes a message and
// never ends the process. The calling program decides how to report them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace geodesy {

/// Base of every exception thrown by the geodetic routines.
class Error : public std::runtime_error {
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
const char* kind_name(MathErrorKind kind) noexcept;

/// An elementary function was called with an argument outside its domain.
class MathError : public Error {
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
class ZeroToNegativePower : public Error {
 public:
  ZeroToNegativePower();

  /// Condition number of this failure in run-time diagnostics.
  static constexpr std::uint16_t condition = 696;
};

}  // namespace geodesy
