// SPDX-License-Identifier: MIT
// Elementary functions that check their argument before computing.
//
// Each function refuses exactly the arguments outside its domain and throws MathError
// naming itself; every other argument goes straight to the platform's double-precision
// function, so results are bit for bit those of the platform's libm.
#pragma once

#include <cmath>

#include "geodesy/errors.hpp"

namespace geodesy::checked {

/// Tangent; NaN and infinities are refused.
inline double tan(double x) {
  if (!std::isfinite(x)) throw MathError("tan", MathErrorKind::domain);
  return std::tan(x);
}

/// Sine; NaN and infinities are refused.
inline double sin(double x) {
  if (!std::isfinite(x)) throw MathError("sin", MathErrorKind::domain);
  return std::sin(x);
}

/// Square root; NaN and every negative argument except -0 are refused.
inline double sqrt(double x) {
  if (std::isnan(x) || x < 0.0) throw MathError("sqrt", MathErrorKind::domain);
  return std::sqrt(x);
}

/// Arc tangent; NaN is refused, infinities give +-pi/2.
inline double atan(double x) {
  if (std::isnan(x)) throw MathError("atan", MathErrorKind::domain);
  return std::atan(x);
}

/// Two-argument arc tangent; a NaN in either argument, or two infinities, are refused.
inline double atan2(double y, double x) {
  if (std::isnan(y) || std::isnan(x) || (std::isinf(y) && std::isinf(x)))
    throw MathError("atan2", MathErrorKind::domain);
  return std::atan2(y, x);
}

/// x raised to the power -1; an exact zero is refused.
inline double reciprocal(double x) {
  if (x == 0.0) throw ZeroToNegativePower();
  return 1.0 / x;
}

}  // namespace geodesy::checked
