// SPDX-License-Identifier: MIT
#include "records/field_reader.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "records/plain_fields.hpp"
#include "records/powers_of_ten.hpp"

namespace vorda {
namespace {

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

constexpr char to_lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

constexpr bool is_exponent_letter(char c) {
  const char l = to_lower(c);
  return l == 'e' || l == 'd' || l == 'q';
}

// The exponent is accumulated with saturation: any exponent this large already puts every
// mantissa a field can hold beyond the range of a double, in one direction or the other.
constexpr long kExponentLimit = 100000000;

// Reads "Infinity" or "NaN", or a leading part of either, starting at `text[i]`, a letter.
// A rejected word sets `rejected_at` to the first character that does not belong to it.
std::optional<double> read_special_word(std::string_view text, std::size_t i, bool has_sign,
                                        bool negative, std::size_t& rejected_at) {
  const std::string_view rest = text.substr(i);
  const bool infinity = to_lower(rest.front()) == 'i';
  const std::string_view word = infinity ? "infinity" : "nan";
  rejected_at = i;
  if (!infinity && has_sign) return std::nullopt;  // NaN takes no sign
  for (std::size_t k = 0; k < rest.size(); ++k) {
    rejected_at = i + k;
    if (k == word.size() || to_lower(rest[k]) != word[k]) return std::nullopt;
  }
  if (rest.size() < word.size()) return 0.0;  // a leading part of the word
  if (!infinity) return std::numeric_limits<double>::quiet_NaN();
  return negative ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::infinity();
}

// The double nearest to the decimal `digits` (no leading zeros, at least one digit) times
// 10^`exponent`; nothing when that is too large for a double.
std::optional<double> nearest_double(std::string_view digits, long exponent) {
  std::string text;
  text.reserve(digits.size() + 24);
  text.append(digits);
  text.push_back('e');
  text.append(std::to_string(exponent));
  double value = 0.0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  if (ec == std::errc::result_out_of_range) {
    // Out of range either way: decide by the decimal magnitude.
    if (static_cast<long>(digits.size()) + exponent > 0) return std::nullopt;
    return 0.0;
  }
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Any integer field, by the whole rule. Kept out of line, so that the plain reading does not
// pay for its frame.
[[gnu::noinline]] std::optional<std::int32_t> read_any_integer(std::string_view text,
                                                               std::size_t& rejected_at,
                                                               IntegerNotation& notation) {
  bool negative = false;
  bool blank_after_digit = false;
  bool seen_sign = false;
  bool seen_digit = false;
  std::int64_t magnitude = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    rejected_at = i;
    if (c == ' ') {
      blank_after_digit = seen_digit;
      continue;
    }
    if (c == '+' || c == '-') {
      if (seen_sign || seen_digit) return std::nullopt;
      seen_sign = true;
      notation.sign = true;
      negative = c == '-';
    } else if (is_digit(c)) {
      seen_digit = true;
      ++notation.digits;
      if (blank_after_digit) notation.blank_between = true;
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > 2147483648LL) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Any fixed-point field, by the whole rule. Kept out of line, so that the plain reading does
// not pay for its frame.
[[gnu::noinline]] std::optional<double> read_any_fixed(std::string_view text, int implied_decimals,
                                                       std::size_t& rejected_at,
                                                       FixedNotation& notation) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  for (; i < n && (text[i] == ' ' || (text[i] >= 9 && text[i] <= 13)); ++i) {
    if (text[i] != ' ' && notation.skipped_control == 0) notation.skipped_control = text[i];
  }
  const std::size_t number_begin = i;

  bool negative = false;
  bool has_sign = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    has_sign = true;
    notation.sign = true;
    negative = text[i] == '-';
    ++i;
  }
  if (i < n && (to_lower(text[i]) == 'i' || to_lower(text[i]) == 'n')) {
    const std::optional<double> word = read_special_word(text, i, has_sign, negative, rejected_at);
    if (word) (*word == 0.0 ? notation.word_part : notation.word) = true;
    return word;
  }

  // Mantissa: significant digits (leading zeros dropped), decimal point, digits behind it.
  std::array<char, 32> small_digits{};
  std::string long_digits;
  std::size_t significant = 0;
  std::uint64_t mantissa = 0;  // exact while significant <= 19
  bool point = false;
  long fraction_digits = 0;

  auto add_digit = [&](char c) {
    ++notation.digits;
    if (point) ++fraction_digits;
    if (significant == 0 && c == '0') return;
    if (significant < small_digits.size()) {
      small_digits[significant] = c;
    } else {
      if (long_digits.empty()) long_digits.assign(small_digits.data(), small_digits.size());
      long_digits.push_back(c);
    }
    if (significant < 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    ++significant;
  };

  bool in_exponent = false;
  bool exponent_sign_allowed = false;
  bool exponent_negative = false;
  bool exponent_digits = false;
  long exponent = 0;
  bool mantissa_begun = false;  // a digit or the point read
  bool blank_in_mantissa = false;
  for (; i < n; ++i) {
    const char c = text[i];
    rejected_at = i;
    if (c == ' ') {
      blank_in_mantissa = mantissa_begun && !in_exponent;
      continue;
    }
    if (!in_exponent) {
      if (blank_in_mantissa && (is_digit(c) || c == '.')) notation.blank_between = true;
      if (is_digit(c)) {
        add_digit(c);
        mantissa_begun = true;
      } else if (c == '.') {
        if (point) return std::nullopt;
        point = true;
        notation.point = true;
        mantissa_begun = true;
      } else if (is_exponent_letter(c)) {
        in_exponent = true;
        notation.exponent_mark = c;
        exponent_sign_allowed = true;
      } else if (c == '+' || c == '-') {
        in_exponent = true;
        notation.exponent_mark = c;
        exponent_negative = c == '-';
      } else {
        return std::nullopt;
      }
    } else if (is_digit(c)) {
      exponent_digits = true;
      exponent_sign_allowed = false;
      if (exponent < kExponentLimit) exponent = exponent * 10 + (c - '0');
    } else if ((c == '+' || c == '-') && exponent_sign_allowed && !exponent_digits) {
      exponent_sign_allowed = false;
      exponent_negative = c == '-';
    } else {
      return std::nullopt;
    }
  }

  if (significant == 0) return 0.0;  // no mantissa digits, or all of them zeros

  const long scale = (exponent_negative ? -exponent : exponent) -
                     (point ? fraction_digits : static_cast<long>(implied_decimals));
  double value;
  if (significant <= 15 && scale >= -22 && scale <= 22) {
    // Both operands are exact doubles, so one correctly rounded operation gives the
    // nearest double.
    const double m = static_cast<double>(mantissa);
    value = scale >= 0 ? m * exact_powers_of_ten[static_cast<std::size_t>(scale)]
                       : m / exact_powers_of_ten[static_cast<std::size_t>(-scale)];
  } else {
    const std::string_view digits = long_digits.empty()
                                        ? std::string_view(small_digits.data(), significant)
                                        : std::string_view(long_digits);
    // The digits are read as an integer, so the exponent applies to the last digit.
    const std::optional<double> nearest = nearest_double(digits, scale);
    if (!nearest) {
      rejected_at = number_begin;  // the whole number is too large
      return std::nullopt;
    }
    value = *nearest;
  }
  if (value == 0.0) return 0.0;
  return negative ? -value : value;
}

}  // namespace

std::optional<std::int32_t> read_integer_field(std::string_view text) {
  std::size_t rejected_at = 0;
  return read_integer_field(text, rejected_at);
}

std::optional<std::int32_t> read_integer_field(std::string_view text, std::size_t& rejected_at) {
  if (const std::optional<std::int32_t> plain = plain_fields::read_integer(text)) return plain;
  IntegerNotation notation;
  return read_any_integer(text, rejected_at, notation);
}

std::optional<std::int32_t> read_integer_field_by_rule(std::string_view text,
                                                       std::size_t& rejected_at) {
  IntegerNotation notation;
  return read_any_integer(text, rejected_at, notation);
}

std::optional<std::int32_t> read_integer_field(std::string_view text, IntegerNotation& notation) {
  std::size_t rejected_at = 0;
  notation = {};
  return read_any_integer(text, rejected_at, notation);
}

std::optional<double> read_fixed_field_by_rule(std::string_view text, int implied_decimals,
                                               std::size_t& rejected_at) {
  FixedNotation notation;
  return read_any_fixed(text, implied_decimals, rejected_at, notation);
}

std::optional<double> read_fixed_field(std::string_view text, int implied_decimals,
                                       FixedNotation& notation) {
  std::size_t rejected_at = 0;
  notation = {};
  return read_any_fixed(text, implied_decimals, rejected_at, notation);
}

std::optional<double> read_fixed_field(std::string_view text, int implied_decimals) {
  std::size_t rejected_at = 0;
  return read_fixed_field(text, implied_decimals, rejected_at);
}

std::optional<double> read_fixed_field(std::string_view text, int implied_decimals,
                                       std::size_t& rejected_at) {
  if (const std::optional<double> plain = plain_fields::read_fixed(text, implied_decimals))
    return plain;
  FixedNotation notation;
  return read_any_fixed(text, implied_decimals, rejected_at, notation);
}

}  // namespace vorda
