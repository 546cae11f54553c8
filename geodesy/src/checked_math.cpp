// SPDX-License-Identifier: MIT
#include "checked_math.hpp"

namespace geodesy {

// Gives the short names used in the messages, such as "SING" or "TLOSS". A value outside the
// enumerators falls through to "DOMAIN".
const char* kind_name(MathErrorKind kind) noexcept {
  switch (kind) {
    case MathErrorKind::domain:
      return "DOMAIN";
    case MathErrorKind::singularity:
      return "SING";
    case MathErrorKind::overflow:
      return "OVERFLOW";
    case MathErrorKind::underflow:
      return "UNDERFLOW";
    case MathErrorKind::total_loss:
      return "TLOSS";
    case MathErrorKind::partial_loss:
      return "PLOSS";
  }
  return "DOMAIN";
}

// Builds "function: KIND error", so tan's domain error reads "tan: DOMAIN error".
MathError::MathError(const char* function, MathErrorKind kind)
    : Error(std::string(function) + ": " + kind_name(kind) + " error"),
      function_(function),
      kind_(kind) {}

ZeroToNegativePower::ZeroToNegativePower() : Error("Real zero raised to negative power") {}

}  // namespace geodesy
