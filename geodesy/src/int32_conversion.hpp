// SPDX-License-Identifier: MIT
// Conversion of a double to a 32-bit signed integer under the library's numeric rules.
#pragma once

#include <cstdint>
#include <limits>

namespace geodesy {

/// Truncates `value` toward zero to a 32-bit signed integer.
///
/// A NaN, an infinity, or a value whose truncation lies outside -2147483648 ... 2147483647
/// gives -2147483648, silently. Every double-to-int32 conversion in the library goes through
/// here, so no conversion is ever undefined behaviour.
///
/// @param value any double.
/// @return the truncated value, or -2147483648 when it has none in range.
constexpr std::int32_t truncate_to_int32(double value) noexcept {
  // The comparisons are false for a NaN. The bounds are exact doubles: every value strictly
  // between them truncates into range.
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
  return std::numeric_limits<std::int32_t>::min();
}

}  // namespace geodesy
