// SPDX-License-Identifier: MIT
// Reading the numeric fields of a position record.
//
// Both readers are pure functions on the bytes of one field, exactly as wide as the field
// (columns past the end of the line are given as blanks by the caller). An empty optional
// is the input conversion error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorda {

/// Reads an integer field: blanks anywhere are ignored, one leading "+" or "-" is allowed,
/// the rest must be digits. Nothing left, or a sign alone, is 0.
///
/// @return the value, or nothing when a character is not allowed or the value is outside
///   the 32-bit signed range.
std::optional<std::int32_t> read_integer_field(std::string_view text);

/// Reads a fixed-point field with `implied_decimals` implied decimal places.
///
/// Leading blanks and the control characters 9 to 13 are skipped; then an optional sign,
/// a mantissa of digits with at most one decimal point, and an optional exponent introduced
/// by E, D or Q (either case) or by a bare sign. Blanks after the leading ones are ignored.
/// Without a decimal point the last `implied_decimals` digits are decimals, exponent or not.
/// The value is the double nearest to the decimal value written; a value below the smallest
/// subnormal is 0, and zero is never negative. The words "Infinity" (optionally signed) and
/// "NaN", in any case, give those values when they end exactly at the end of the field; a
/// leading part of either word that ends there gives 0.
///
/// @return the value, or nothing for a character the rule does not allow or a value too
///   large for a double.
std::optional<double> read_fixed_field(std::string_view text, int implied_decimals);

/// read_integer_field() that, when it rejects the field, sets `rejected_at` to the offset in
/// `text` of the first character the number cannot hold: a character the rule does not
/// allow, or the digit that takes the value out of range.
std::optional<std::int32_t> read_integer_field(std::string_view text, std::size_t& rejected_at);

/// read_fixed_field() that, when it rejects the field, sets `rejected_at` to the offset in
/// `text` of the first character the number cannot hold: a character the rule does not
/// allow, the first one that does not belong to a word, or the start of a number too large
/// for a double.
std::optional<double> read_fixed_field(std::string_view text, int implied_decimals,
                                       std::size_t& rejected_at);

/// How an integer field is written, besides its value.
struct IntegerNotation {
  bool sign = false;           ///< a "+" or "-"
  std::size_t digits = 0;      ///< digits, leading zeros included
  bool blank_between = false;  ///< a blank between two digits
};

/// How a fixed-point field is written, besides its value: the parts of the rule that give a
/// value other than the one a reader of the text may take it for.
struct FixedNotation {
  char skipped_control = 0;    ///< the first control character (9 to 13) skipped; 0 when none
  bool sign = false;           ///< a sign before the mantissa
  bool word = false;           ///< the whole word "Infinity" or "NaN"
  bool word_part = false;      ///< a leading part of either word
  std::size_t digits = 0;      ///< digits of the mantissa, leading zeros included
  bool point = false;          ///< a decimal point in the mantissa
  bool blank_between = false;  ///< a blank between two characters of the mantissa
  char exponent_mark = 0;      ///< the letter or sign that starts an exponent; 0 when none
};

/// read_integer_field() by the whole rule, that also tells in `notation` how the field is
/// written, as far as it was read.
std::optional<std::int32_t> read_integer_field(std::string_view text, IntegerNotation& notation);

/// read_fixed_field() by the whole rule, that also tells in `notation` how the field is
/// written, as far as it was read.
std::optional<double> read_fixed_field(std::string_view text, int implied_decimals,
                                       FixedNotation& notation);

/// The readers by the whole rule alone, without the plain readers (plain_fields.hpp) that
/// read_integer_field() and read_fixed_field() try first for ordinary text. Both paths must
/// give the same value for every field the plain readers accept; tests and the fuzzers compare
/// them through these.
std::optional<std::int32_t> read_integer_field_by_rule(std::string_view text,
                                                       std::size_t& rejected_at);
std::optional<double> read_fixed_field_by_rule(std::string_view text, int implied_decimals,
                                               std::size_t& rejected_at);

}  // namespace vorda
