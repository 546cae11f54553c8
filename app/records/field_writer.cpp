// SPDX-License-Identifier: MIT
#include "records/field_writer.hpp"

#include <cmath>

namespace vorda {
namespace field_writer_detail {
namespace {

// Writes `text` left-aligned after one blank, then blanks to the end of the field.
void write_word(char* out, int width, const char* text) {
  const std::size_t length = std::strlen(text);
  if (length + 1 > static_cast<std::size_t>(width)) {
    fill_asterisks(out, width);
    return;
  }
  std::memset(out, ' ', static_cast<std::size_t>(width));
  std::memcpy(out + 1, text, length);
}

// Writes the decimal digits of `value` ending just before `end`; returns where they start.
char* digits_backwards(char* end, uint128 value) {
  do {
    *--end = static_cast<char>('0' + static_cast<unsigned>(value % 10));
    value /= 10;
  } while (value != 0);
  return end;
}

// Right-justifies [begin, end) in the field, or fills it with asterisks when it is longer.
void place(char* out, int width, const char* begin, const char* end) {
  const std::ptrdiff_t length = end - begin;
  if (length > width) {
    fill_asterisks(out, width);
    return;
  }
  const std::size_t pad = static_cast<std::size_t>(width - length);
  std::memset(out, ' ', pad);
  std::memcpy(out + pad, begin, static_cast<std::size_t>(length));
}

// |value| * 10^decimals rounded to the nearest integer, halfway away from zero, computed
// exactly from the double's significand. `magnitude` is finite, non-negative and below 2^80,
// and `magnitude` * 10^`decimals` is below 2^81.
uint128 scaled_rounded(double magnitude, int decimals) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent;  // magnitude = significand * 2^exponent
  if (biased == 0) {
    exponent = -1074;
  } else {
    significand |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  const uint128 scaled = uint128{significand} * powers_of_ten[static_cast<std::size_t>(decimals)];
  if (exponent >= 0) return scaled << exponent;  // below 2^81
  const int shift = -exponent;
  // Beyond 127 bits the shift is undefined; there the magnitude is below 2^-75 and far less
  // than half a unit of any decimal shown.
  if (shift > 127) return 0;
  const uint128 whole = scaled >> shift;
  const uint128 remainder = scaled - (whole << shift);
  const uint128 half = uint128{1} << (shift - 1);
  return remainder >= half ? whole + 1 : whole;
}

}  // namespace

void write_fixed_outside_range(char* out, int width, int decimals, double value) {
  if (std::isnan(value)) {
    write_word(out, width, "NaN");
    return;
  }
  if (std::isinf(value)) {
    write_word(out, width, value < 0 ? "-Infinity" : "Infinity");
    return;
  }
  const double magnitude = std::fabs(value);
  // 2^80 has 25 digits: wider than any field this writer accepts, as the integer part, or as
  // the integer part and the decimals together. Below it, up to 24 digits, a value can fit
  // a field of 21 to 24 columns.
  constexpr double two_to_80 = 1208925819614629174706176.0;
  if (magnitude >= two_to_80 ||
      magnitude * static_cast<double>(powers_of_ten[static_cast<std::size_t>(decimals)]) >=
          two_to_80) {
    fill_asterisks(out, width);
    return;
  }
  const uint128 rounded = scaled_rounded(magnitude, decimals);
  const uint128 unit = powers_of_ten[static_cast<std::size_t>(decimals)];

  char text[64];
  char* const end = text + sizeof text;
  char* begin = end;
  uint128 fraction = rounded % unit;
  for (int k = 0; k < decimals; ++k) {
    *--begin = static_cast<char>('0' + static_cast<unsigned>(fraction % 10));
    fraction /= 10;
  }
  if (decimals > 0) *--begin = '.';
  begin = digits_backwards(begin, rounded / unit);
  if (value < 0 && rounded != 0) *--begin = '-';
  place(out, width, begin, end);
}

}  // namespace field_writer_detail

void write_integer_field(char* out, int width, int min_digits, std::int32_t value) {
  field_writer_detail::write_integer(out, width, min_digits, value);
}

void write_fixed_field(char* out, int width, int decimals, double value) {
  using field_writer_detail::write_fixed;
  switch (decimals) {
    case 0:
      return write_fixed<0>(out, width, value);
    case 1:
      return write_fixed<1>(out, width, value);
    case 2:
      return write_fixed<2>(out, width, value);
    case 3:
      return write_fixed<3>(out, width, value);
    case 4:
      return write_fixed<4>(out, width, value);
    case 5:
      return write_fixed<5>(out, width, value);
    case 6:
      return write_fixed<6>(out, width, value);
    case 7:
      return write_fixed<7>(out, width, value);
    case 8:
      return write_fixed<8>(out, width, value);
    case 9:
      return write_fixed<9>(out, width, value);
    default:
      return field_writer_detail::write_fixed_outside_range(out, width, decimals, value);
  }
}

}  // namespace vorda
