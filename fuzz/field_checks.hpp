// SPDX-License-Identifier: MIT
// Checks of rendered record fields, shared by the fuzz targets.
//
// A rendered field is either asterisks, exactly when the value does not fit, or the value
// right-justified in a form that the field readers read back: an integer exactly, a
// fixed-point value to within half a unit in the last decimal shown.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "records/field_reader.hpp"
#include "records/field_writer.hpp"

namespace vorda::fuzz {

inline bool all_asterisks(std::string_view text) {
  return text.find_first_not_of('*') == std::string_view::npos;
}

inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

/// Checks an integer field of `width` columns with at least `min_digits` digits that was
/// rendered from `value`.
inline void check_integer_field(std::string_view text, int min_digits, std::int32_t value) {
  const auto width = static_cast<std::ptrdiff_t>(text.size());
  std::int64_t magnitude = value;
  if (magnitude < 0) magnitude = -magnitude;
  int digits = 1;
  for (std::int64_t rest = magnitude / 10; rest != 0; rest /= 10) ++digits;
  const int needed = (digits > min_digits ? digits : min_digits) + (value < 0 ? 1 : 0);

  if (all_asterisks(text)) {
    FUZZ_CHECK(needed > width, text);
    return;
  }
  FUZZ_CHECK(text.find_first_not_of(' ') != std::string_view::npos, text);
  FUZZ_CHECK(needed == width - static_cast<std::ptrdiff_t>(text.find_first_not_of(' ')), text);
  const std::string_view number = text.substr(text.find_first_not_of(' '));
  FUZZ_CHECK((number.front() == '-') == (value < 0), text);
  FUZZ_CHECK(
      number.substr(value < 0 ? 1 : 0).find_first_not_of("0123456789") == std::string_view::npos,
      text);
  const auto read = read_integer_field(text);
  FUZZ_CHECK(read.has_value() && *read == value, text);
}

/// Checks a fixed-point field with `decimals` decimals that was rendered from `value`.
inline void check_fixed_field(std::string_view text, int decimals, double value) {
  const auto width = text.size();
  if (!std::isfinite(value)) {
    const std::string_view word = std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    if (word.size() + 1 > width) {
      FUZZ_CHECK(all_asterisks(text), text);
      return;
    }
    std::string expected(width, ' ');
    expected.replace(1, word.size(), word);
    FUZZ_CHECK(text == expected, text);
    return;
  }

  // The value fits when its magnitude rounded to `decimals` places has at most `integer`
  // integer digits: when it is below 10^integer - 0.5 * 10^-decimals. The minus takes a
  // column only when the value does not round to zero. The relative margins leave the exact
  // halfway cases, a matter of the last bit, to the unit tests.
  const bool negative = value < 0;
  const long double unit = std::pow(10.0L, -decimals);
  const long double half = unit / 2;
  const long double magnitude = std::fabs(static_cast<long double>(value));
  constexpr long double kMargin = 1e-15L;
  const bool sign_known =
      !negative || magnitude < half * (1 - kMargin) || magnitude > half * (1 + kMargin);
  const bool sign_shown = negative && magnitude > half;
  const int point = decimals > 0 ? 1 : 0;
  const int integer = static_cast<int>(width) - decimals - point - (sign_shown ? 1 : 0);
  const long double limit = integer > 0 ? std::pow(10.0L, integer) - half : 0.0L;
  const bool safely_fits = sign_known && integer > 0 && magnitude < limit * (1 - kMargin);
  const bool safely_too_wide = sign_known && (integer <= 0 || magnitude > limit * (1 + kMargin));

  if (all_asterisks(text)) {
    FUZZ_CHECK(!safely_fits, text);
    return;
  }
  FUZZ_CHECK(!safely_too_wide, text);
  FUZZ_CHECK(text.find_first_not_of(' ') != std::string_view::npos, text);

  // Blanks, an optional minus, the integer part without leading zeros, the point and
  // exactly `decimals` digits.
  std::string_view number = text.substr(text.find_first_not_of(' '));
  const bool minus = number.front() == '-';
  if (minus) number.remove_prefix(1);
  const std::size_t dot =
      decimals > 0 ? number.size() - static_cast<std::size_t>(decimals) - 1 : number.size();
  FUZZ_CHECK(dot >= 1 && dot <= number.size(), text);
  if (decimals > 0) FUZZ_CHECK(number[dot] == '.', text);
  for (std::size_t k = 0; k < number.size(); ++k)
    if (k != dot) FUZZ_CHECK(is_digit(number[k]), text);
  FUZZ_CHECK(dot == 1 || number.front() != '0', text);
  // A minus stands exactly when the value is negative and does not round to zero.
  const bool nonzero_digit = number.find_first_of("123456789") != std::string_view::npos;
  FUZZ_CHECK(minus == (negative && nonzero_digit), text);

  // Read back, the text is within half a unit of the last decimal of the value. The slack
  // of one unit in the last place of a double allows for the reader's own rounding.
  const auto read = read_fixed_field(text, 0);
  FUZZ_CHECK(read.has_value(), text);
  const long double difference =
      std::fabs(static_cast<long double>(*read) - static_cast<long double>(value));
  const double larger = std::fmax(std::fabs(*read), std::fabs(value));
  const long double slack = std::nextafter(larger, INFINITY) - larger;
  FUZZ_CHECK(difference <= unit / 2 + slack, text);
}

}  // namespace vorda::fuzz
