// SPDX-License-Identifier: MIT
// Numeric fields that vorda reads as another value than a person reading the file would:
// minutes without a decimal point whose last four digits are decimals, blanks between
// digits, an exponent or a sign after the digits, a leading part of "Infinity", skipped
// control characters. The value named is the one vorda's own field readers give.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorda_check {

/// The warning on an integer field (a point number or degrees) `name`, whose digits are the
/// `noun` ("number", "degrees"), read from `text`; nothing when the field reads as it looks
/// or cannot be read at all.
std::optional<std::string> integer_notation(std::string_view name, std::string_view noun,
                                            std::string_view text);

/// The warning on a minutes field `name` read from `text`; nothing when the field reads as it
/// looks or cannot be read at all.
std::optional<std::string> minutes_notation(std::string_view name, std::string_view text);

}  // namespace vorda_check
