// SPDX-License-Identifier: MIT
// Reading numeric fields written in their plain notations.
//
// Nearly every numeric field of a position record is plain: digits and blanks, and in a
// fixed-point field at most one decimal point ("    1", " 5", "  391234", " 39.1234",
// "39.1    "). The readers here take exactly those notations and give the value the field
// readers give for them (field_reader.hpp); for any other text (a sign, a letter, a control
// character, a comma) they give nothing, and the caller turns to the field readers, which
// know the whole rule.
//
// Each makes one pass over the field that does not branch on the characters: the notations
// of a column vary from one record to the next, and branches on them would mostly be
// mispredicted. Every character adds its kind to the set of kinds seen, and is accumulated
// as mantissa * 10 + digit when it is a digit and as mantissa * 1 + 0 when it is not.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "records/powers_of_ten.hpp"

namespace vorda::plain_fields {

/// Kinds of character, one bit each.
inline constexpr unsigned digit_kind = 1;
inline constexpr unsigned blank_kind = 2;
inline constexpr unsigned point_kind = 4;
inline constexpr unsigned other_kind = 8;

/// What a character does in a plain field. Four bytes, so that the entry of a character is
/// found by one scaled index, not an index times three.
struct alignas(4) CharacterStep {
  std::uint8_t kind;        ///< one of the kinds above
  std::uint8_t multiplier;  ///< 10 for a digit, 1 for any other character
  std::uint8_t value;       ///< the value of a digit, 0 for any other character
};

inline constexpr std::array<CharacterStep, 256> character_steps = [] {
  std::array<CharacterStep, 256> steps{};
  steps.fill({other_kind, 1, 0});
  for (std::uint8_t d = 0; d <= 9; ++d) steps['0' + d] = {digit_kind, 10, d};
  steps[' '] = {blank_kind, 1, 0};
  steps['.'] = {point_kind, 1, 0};
  return steps;
}();

/// Longest integer field read here: 9 digits stay below 10^9, inside the 32-bit range.
inline constexpr std::size_t max_integer_width = 9;

/// Longest fixed-point field read here: 15 digits are exact in double, and the kinds of 16
/// characters fit 64 bits at 4 bits each.
inline constexpr std::size_t max_fixed_width = 15;

/// An integer field of digits and blanks, at most max_integer_width long.
[[gnu::always_inline]] inline std::optional<std::int32_t> read_integer(std::string_view text) {
  if (text.size() > max_integer_width) return std::nullopt;
  std::int32_t magnitude = 0;
  unsigned kinds = 0;  // every kind seen
  for (const char c : text) {
    const CharacterStep& step = character_steps[static_cast<unsigned char>(c)];
    kinds |= step.kind;
    magnitude = magnitude * step.multiplier + step.value;
  }
  if ((kinds & ~(digit_kind | blank_kind)) != 0) return std::nullopt;
  return magnitude;
}

/// A fixed-point field of digits, blanks and at most one decimal point, at most
/// max_fixed_width long, with 0 to 22 implied decimals.
///
/// The value is the mantissa divided by 10 to the number of decimals, both exact doubles: one
/// correctly rounded division, the nearest double to the decimal value, as the field readers
/// compute it.
[[gnu::always_inline]] inline std::optional<double> read_fixed(std::string_view text,
                                                               int implied_decimals) {
  if (text.size() > max_fixed_width || implied_decimals < 0 || implied_decimals > 22)
    return std::nullopt;
  std::uint64_t mantissa = 0;  // the digits, read as one integer
  std::uint64_t kinds = 0;     // the kind of the character in column k in bits 4k to 4k + 3
  unsigned shift = 0;
  for (const char c : text) {
    const CharacterStep& step = character_steps[static_cast<unsigned char>(c)];
    kinds |= std::uint64_t{step.kind} << shift;
    shift += 4;
    mantissa = mantissa * step.multiplier + step.value;
  }
  constexpr std::uint64_t every_column = 0x1111111111111111;  // bit 0 of every 4 bits
  const std::uint64_t digits = kinds & every_column * digit_kind;
  const std::uint64_t points = kinds & every_column * point_kind;
  if ((kinds & every_column * other_kind) != 0) return std::nullopt;
  if ((points & (points - 1)) != 0) return std::nullopt;  // a second point
  // With a point, the decimals are the digits in the columns behind it: all bits from the
  // next column up, of which the digits' bits are counted by adding up the 4-bit columns (a
  // product with every_column gathers their sum in the top 4 bits; there are at most 15).
  // Both counts are made and one is chosen without a branch: the notation of a column, with
  // a point or without, varies from one record to the next.
  const auto behind_point =
      static_cast<unsigned>(((digits & (0 - (points << 2))) * every_column) >> 60);
  const unsigned with_point = points != 0 ? 1 : 0;
  const unsigned decimals =
      with_point * behind_point + (1 - with_point) * static_cast<unsigned>(implied_decimals);
  // At most 15 digits: exact in a signed 64-bit integer, whose conversion is the cheaper one.
  return static_cast<double>(static_cast<std::int64_t>(mantissa)) / exact_powers_of_ten[decimals];
}

}  // namespace vorda::plain_fields
