// Rendering the fields of a grid record.
//
// Both writers fill exactly `width` bytes at `out`: the value right-justified with blanks on
// the left, or `width` asterisks when it does not fit. They use no locale and allocate
// nothing.
#pragma once

#include <cstdint>

namespace vorda {

/// Widest field either writer accepts.
inline constexpr int max_field_width = 24;

/// Writes an integer with at least `min_digits` digits (zero-padded), a "-" before the first
/// digit of a negative value.
///
/// @param width field width, 1 to max_field_width.
/// @param min_digits least number of digits, 1 to width.
void write_integer_field(char* out, int width, int min_digits, std::int32_t value);

/// Writes a double with exactly `decimals` decimals, rounding the exact binary value to the
/// nearest, halfway cases away from zero. A value that rounds to zero has no sign. A NaN is
/// written as " NaN", the infinities as " Infinity" and " -Infinity", blank-filled.
///
/// @param width field width, 1 to max_field_width.
/// @param decimals number of decimals, 0 to 9.
void write_fixed_field(char* out, int width, int decimals, double value);

}  // namespace vorda
