// SPDX-License-Identifier: MIT
// Rendering the fields of a grid record.
//
// Both writers fill exactly `width` bytes at `out`: the value right-justified with blanks on
// the left, or `width` asterisks when it does not fit. They use no locale and allocate
// nothing.
//
// The templates with the layout as template arguments are the same writers for a layout
// fixed at compile time, as the grid record has it: the compiler then turns every division by
// a power of ten into a multiplication and every width into a constant.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
/// @param decimals number of decimals, 0 to 15.
void write_fixed_field(char* out, int width, int decimals, double value);

/// write_integer_field(out, Width, MinDigits, value).
template <int Width, int MinDigits>
void write_integer_field(char* out, std::int32_t value);

/// write_fixed_field(out, Width, Decimals, value).
template <int Width, int Decimals>
void write_fixed_field(char* out, double value);

namespace field_writer_detail {

__extension__ typedef unsigned __int128 uint128;

// 10^0 ... 10^19: every power of ten below 2^64.
inline constexpr std::array<std::uint64_t, 20> powers_of_ten = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// "00", "01", ... "99": two digits per division by 100 halve the chain of divisions. One
// entry of two characters per pair, so that a pair is found by one scaled index.
inline constexpr std::array<std::array<char, 2>, 100> digit_pairs = [] {
  std::array<std::array<char, 2>, 100> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(i)] = {static_cast<char>('0' + i / 10),
                                          static_cast<char>('0' + i % 10)};
  }
  return pairs;
}();

inline void put_pair(char* at, std::uint32_t pair) {
  std::memcpy(at, digit_pairs[pair].data(), 2);
}

// Writes the last `count` decimal digits of `value`, leading zeros included, ending just
// before `end`.
inline void put_fixed_digits(char* end, std::uint32_t value, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    put_pair(end, value % 100);
    value /= 100;
  }
  if (count == 1) end[-1] = static_cast<char>('0' + value % 10);
}

// Writes the decimal digits of `value` without leading zeros ("0" for zero) ending just
// before `end`; returns where they start. Called with a 32-bit type where the value allows
// it: its divisions by 100 are cheaper.
template <typename Unsigned>
inline char* put_digits(char* end, Unsigned value) {
  while (value >= 100) {
    end -= 2;
    put_pair(end, static_cast<std::uint32_t>(value % 100));
    value /= 100;
  }
  if (value >= 10) {
    end -= 2;
    put_pair(end, static_cast<std::uint32_t>(value));
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

inline void fill_asterisks(char* out, int width) {
  std::memset(out, '*', static_cast<std::size_t>(width));
}

// Whether `magnitude` needs more decimal digits than `columns`.
inline bool wider_than(std::uint64_t magnitude, int columns) {
  return columns < 1 ||
         (columns < 20 && magnitude >= powers_of_ten[static_cast<std::size_t>(columns)]);
}

[[gnu::always_inline]] inline void write_integer(char* out, int width, int min_digits,
                                                 std::int32_t value) {
  const bool negative = value < 0;
  const std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const int columns = width - (negative ? 1 : 0);  // for the digits
  if (columns < min_digits || wider_than(magnitude, columns)) {
    fill_asterisks(out, width);
    return;
  }
  if (min_digits == width) {
    // Every column a digit (a negative value did not fit).
    put_fixed_digits(out + width, magnitude, width);
    return;
  }
  std::memset(out, ' ', static_cast<std::size_t>(width));
  char* const end = out + width;
  char* begin = put_digits(end, magnitude);
  while (end - begin < min_digits) *--begin = '0';
  if (negative) begin[-1] = '-';
}

// The cases the exact 64-bit path below does not take: NaN, the infinities, magnitudes of
// 2^(63 - bits of 10^decimals) and more, and every value with 10 to 15 decimals.
void write_fixed_outside_range(char* out, int width, int decimals, double value);

template <int Decimals>
[[gnu::always_inline]] inline void write_fixed(char* out, int width, double value) {
  static_assert(Decimals >= 0 && Decimals <= 9);
  constexpr std::uint64_t unit = powers_of_ten[Decimals];
  // Below this power of two, magnitude * 10^Decimals is below 2^63.
  constexpr double limit = static_cast<double>(std::uint64_t{1} << (63 - std::bit_width(unit)));
  constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;

  // The magnitude's bits order it as the magnitude orders: NaN and the infinities lie above.
  const std::uint64_t value_bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t bits = value_bits & ~sign_bit;
  if (bits >= std::bit_cast<std::uint64_t>(limit)) {
    write_fixed_outside_range(out, width, Decimals, value);
    return;
  }

  // magnitude = significand * 2^exponent, exactly; then magnitude * 10^Decimals rounded to
  // the nearest integer, halfway away from zero, from that exact product.
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent;
  if (biased == 0) {
    exponent = -1074;
  } else {
    significand |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  std::uint64_t rounded;
  if (exponent >= 0) {
    rounded = (significand << exponent) * unit;  // an integer below the limit: exact
  } else if constexpr (std::bit_width(unit) + 53 <= 64) {
    // Up to three decimals the product fits 64 bits, rounded as below; below 2^-12 the
    // magnitude is far less than half a unit of the last decimal.
    rounded = exponent < -64 ? 0 : (((significand * unit) >> (-exponent - 1)) + 1) >> 1;
  } else if (exponent < -100) {
    rounded = 0;  // below 2^-48: far less than half a unit of any decimal shown
  } else {
    // Halving after adding one at the last bit shifted out rounds halfway away from zero.
    const uint128 scaled = uint128{significand} * unit;
    rounded = static_cast<std::uint64_t>(((scaled >> (-exponent - 1)) + 1) >> 1);
  }

  const std::uint64_t whole = rounded / unit;
  const bool minus = (value_bits & sign_bit) != 0 && rounded != 0;
  const int point_and_decimals = Decimals > 0 ? Decimals + 1 : 0;
  if (wider_than(whole, width - point_and_decimals - (minus ? 1 : 0))) {
    fill_asterisks(out, width);
    return;
  }
  std::memset(out, ' ', static_cast<std::size_t>(width));
  char* begin = out + width;
  if constexpr (Decimals > 0) {
    put_fixed_digits(begin, static_cast<std::uint32_t>(rounded - whole * unit), Decimals);
    begin -= Decimals;
    *--begin = '.';
  }
  if (whole <= 0xFFFFFFFF) {
    begin = put_digits(begin, static_cast<std::uint32_t>(whole));
  } else {
    begin = put_digits(begin, whole);
  }
  // The column before the digits, when there is one, is a blank or the sign; written either
  // way, as the sign of a northing is as often "-" as not.
  if (begin > out) begin[-1] = minus ? '-' : ' ';
}

}  // namespace field_writer_detail

template <int Width, int MinDigits>
inline void write_integer_field(char* out, std::int32_t value) {
  static_assert(Width >= 1 && Width <= max_field_width && MinDigits >= 1 && MinDigits <= Width);
  field_writer_detail::write_integer(out, Width, MinDigits, value);
}

template <int Width, int Decimals>
inline void write_fixed_field(char* out, double value) {
  static_assert(Width >= 1 && Width <= max_field_width);
  field_writer_detail::write_fixed<Decimals>(out, Width, value);
}

}  // namespace vorda
