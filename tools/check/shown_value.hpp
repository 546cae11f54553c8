// SPDX-License-Identifier: MIT
// A byte and a number as the findings name them.
#pragma once

#include <string>

namespace vorda_check {

/// A byte: 'x' when printable, else what it is ("a blank", "a vertical tab (byte 11)",
/// "byte 200, which is not ASCII").
std::string shown_byte(char c);

/// A number to six significant digits ("39.5", "1e+09").
std::string shown_number(double value);

}  // namespace vorda_check
