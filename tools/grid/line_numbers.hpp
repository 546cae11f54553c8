// SPDX-License-Identifier: MIT
// Reading the numbers of one input line of vorda-grid.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorda_grid {

/// Most numbers a line holds (latitude, longitude and height).
inline constexpr std::size_t kMaxNumbers = 3;

struct LineNumbers {
  double values[kMaxNumbers] = {};
  std::string error;  ///< why the line cannot be read; empty when it can
};

/// Whether the line holds nothing but blanks and tabs.
bool is_blank_line(std::string_view line);

/// Reads exactly `count` decimal numbers separated by blanks or tabs, each finite, with an
/// optional sign and exponent ("35.652", "-75.25", "+1e3").
LineNumbers read_numbers(std::string_view line, std::size_t count);

/// When `line` is a grid record of vorda (72 characters, the northing in columns 41 to 56
/// and the easting in 57 to 72, columns 9, 24, 39 and 40 blank), reads those two numbers and
/// returns true; otherwise returns false and leaves `numbers` alone.
bool read_grid_record(std::string_view line, LineNumbers& numbers);

}  // namespace vorda_grid
