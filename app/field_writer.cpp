#include "field_writer.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace vorda {
namespace {

__extension__ typedef unsigned __int128 uint128;

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

void fill_asterisks(char* out, int width) {
  std::memset(out, '*', static_cast<std::size_t>(width));
}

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
template <typename Unsigned>
char* digits_backwards(char* end, Unsigned value) {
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
// exactly from the double's significand. `magnitude` is finite, non-negative and below 2^64.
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
  const uint128 scaled = uint128{significand} * kPowersOfTen[decimals];  // below 2^83
  if (exponent >= 0) return scaled << exponent;  // magnitude < 2^64 keeps this below 2^128
  const int shift = -exponent;
  if (shift > 100) return 0;  // below 2^-17: far less than half a unit of any decimal shown
  const uint128 whole = scaled >> shift;
  const uint128 remainder = scaled - (whole << shift);
  const uint128 half = uint128{1} << (shift - 1);
  return remainder >= half ? whole + 1 : whole;
}

}  // namespace

void write_integer_field(char* out, int width, int min_digits, std::int32_t value) {
  char text[16];
  char* const end = text + sizeof text;
  const bool negative = value < 0;
  const std::int64_t wide = value;
  char* begin = digits_backwards(end, static_cast<std::uint64_t>(negative ? -wide : wide));
  while (end - begin < min_digits) *--begin = '0';
  if (negative) *--begin = '-';
  place(out, width, begin, end);
}

void write_fixed_field(char* out, int width, int decimals, double value) {
  if (std::isnan(value)) {
    write_word(out, width, "NaN");
    return;
  }
  if (std::isinf(value)) {
    write_word(out, width, value < 0 ? "-Infinity" : "Infinity");
    return;
  }
  const double magnitude = std::fabs(value);
  // 2^64 has 20 integer digits: wider than any field this writer accepts.
  if (magnitude >= 18446744073709551616.0) {
    fill_asterisks(out, width);
    return;
  }
  const uint128 rounded = scaled_rounded(magnitude, decimals);
  const std::uint64_t unit = kPowersOfTen[decimals];

  char text[64];
  char* const end = text + sizeof text;
  char* begin = end;
  // The common case fits 64-bit arithmetic, which is much cheaper than 128-bit division.
  const bool narrow = (rounded >> 64) == 0;
  std::uint64_t fraction = narrow ? static_cast<std::uint64_t>(rounded) % unit
                                  : static_cast<std::uint64_t>(rounded % unit);
  for (int k = 0; k < decimals; ++k) {
    *--begin = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  if (decimals > 0) *--begin = '.';
  begin = narrow ? digits_backwards(begin, static_cast<std::uint64_t>(rounded) / unit)
                 : digits_backwards(begin, rounded / unit);
  if (value < 0 && rounded != 0) *--begin = '-';
  place(out, width, begin, end);
}

}  // namespace vorda
