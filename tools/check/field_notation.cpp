// SPDX-License-Identifier: MIT
#include "field_notation.hpp"

#include <cstdint>
#include <vector>

#include "records/field_reader.hpp"
#include "records/field_writer.hpp"
#include "records/grid_record.hpp"
#include "records/position_record.hpp"
#include "shown_value.hpp"

namespace vorda_check {
namespace {

// The field as a person sees it: without the blanks and control characters around it.
std::string_view visible(std::string_view text) {
  // Leading blanks and bytes 9 to 13 (tab to carriage return) are trimmed, but only blanks at the
  // end; a field of blanks becomes empty.
  while (!text.empty() && (text.front() == ' ' || (text.front() >= 9 && text.front() <= 13)))
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Minutes as the grid record prints them; a value too wide for that, which it prints as
// asterisks, to six digits.
std::string shown_minutes(double minutes) {
  char field[vorda::grid_minutes_width];
  vorda::write_fixed_field(field, vorda::grid_minutes_width, vorda::grid_minutes_decimals, minutes);
  // The buffer has no terminating NUL, so the view spans its full width; the blank padding is
  // trimmed below.
  std::string_view text(field, sizeof field);
  if (text.front() == '*') return shown_number(minutes);
  while (text.front() == ' ') text.remove_prefix(1);
  while (text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// Joins the reasons with "; " between them; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& reasons) {
  std::string text;
  for (const std::string& reason : reasons) {
    if (!text.empty()) text += "; ";
    text += reason;
  }
  return text;
}

}  // namespace

// Only two notations warn, and blanks between digits win over a sign without digits. The message
// has the shape NAME "TEXT" read as VALUE: REASON; write the NOUN ADVICE, where TEXT is the field
// without its surrounding blanks.
std::optional<std::string> integer_notation(std::string_view name, std::string_view noun,
                                            std::string_view text) {
  vorda::IntegerNotation notation;
  const std::optional<std::int32_t> value = vorda::read_integer_field(text, notation);
  // A field that cannot be read at all gets no notation warning here.
  if (!value) return std::nullopt;
  std::string reason;
  std::string advice;
  if (notation.blank_between) {
    reason = "blanks between digits are ignored";
    advice = "without blanks";
  } else if (notation.sign && notation.digits == 0) {
    reason = "a sign without digits is 0";
    advice = "as digits";
  } else {
    // Any other notation reads as it looks.
    return std::nullopt;
  }
  return std::string(name) + " \"" + std::string(visible(text)) + "\" read as " +
         std::to_string(*value) + ": " + reason + "; write the " + std::string(noun) + " " + advice;
}

std::optional<std::string> minutes_notation(std::string_view name, std::string_view text) {
  constexpr int implied = vorda::position_layout::implied_decimals;
  vorda::FixedNotation notation;
  const std::optional<double> value = vorda::read_fixed_field(text, implied, notation);
  if (!value) return std::nullopt;

  std::vector<std::string> reasons;
  // Each reason found is collected, in this order, so that one warning names every cause at once.
  const bool skipped_control = notation.skipped_control != 0;
  if (skipped_control)
    reasons.push_back(shown_byte(notation.skipped_control) + " before the number is skipped");
  if (notation.word_part) reasons.emplace_back("a leading part of \"Infinity\" or \"NaN\" is 0");
  const char mark = notation.exponent_mark;
  const std::string shown_mark(1, mark);
  // A sign as the exponent mark is worded by what it follows: the digits, the point, or the
  // number's own first sign.
  if (mark == '+' || mark == '-') {
    // A sign before any digit or point is the second one: the first is the number's own.
    if (notation.digits > 0 || notation.point)
      reasons.push_back("the sign '" + shown_mark + "' after the " +
                        (notation.digits > 0 ? "digits" : "point") + " starts an exponent");
    else
      reasons.push_back("the second sign '" + shown_mark + "' starts an exponent");
  } else if (mark != 0) {
    reasons.push_back("'" + shown_mark + "' starts an exponent");
  }
  // A number without digits is named only when a sign, point or exponent is present and no word or
  // word part already explains the value.
  if (notation.digits == 0 && !notation.word && !notation.word_part &&
      (notation.sign || notation.point || mark != 0))
    reasons.emplace_back(mark != 0 ? "a number without digits before its exponent is 0"
                                   : "a number without digits is 0");
  if (notation.blank_between) reasons.emplace_back("blanks between digits are ignored");
  // With four implied decimals, "30" warns (2 digits, at most 4) and reads as 0.003, while
  // "123456" has 6 digits and no exponent and gets no such reason. A zero value is excluded, as it
  // reads the same with or without a point.
  const bool implied_decimals = !notation.point && notation.digits > 0 && *value != 0.0 &&
                                (notation.digits <= static_cast<std::size_t>(implied) || mark != 0);
  if (implied_decimals)
    reasons.push_back("without a decimal point the last " + std::to_string(implied) +
                      " digits are decimals");
  // No reason means the field reads as it looks.
  if (reasons.empty()) return std::nullopt;

  std::string advice;
  // A skipped control character as the only reason needs nothing but blanks in its place.
  if (skipped_control && reasons.size() == 1) {
    advice = "write blanks instead";
  } else {
    advice = "write the minutes as digits with one decimal point";
    if (skipped_control) advice += ", and blanks instead of the control character";
    // Unsigned digits alone, read with implied decimals: most likely whole minutes.
    if (reasons.size() == 1 && implied_decimals && !notation.sign) {
      const std::string digits(visible(text));
      advice += ": " + digits + ".0 for " + digits + " minutes";
    }
  }
  // The value is shown as the grid record would print it, so the warning matches the converted
  // output.
  return std::string(name) + " \"" + std::string(visible(text)) + "\" read as " +
         shown_minutes(*value) + ": " + joined(reasons) + "; " + advice;
}

}  // namespace vorda_check
