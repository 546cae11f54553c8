// SPDX-License-Identifier: MIT
#include "line_numbers.hpp"

#include <charconv>
#include <cmath>

namespace vorda_grid {
namespace {

constexpr std::size_t kGridRecordLength = 72;
constexpr std::size_t kNorthingColumn = 40;  // 0-based
constexpr std::size_t kEastingColumn = 56;
constexpr std::size_t kFieldWidth = 16;

bool is_separator(char c) {
  return c == ' ' || c == '\t';
}

// One number that is all of `token`, finite; else the reason it is not.
bool read_number(std::string_view token, double& value, std::string& error) {
  std::string_view digits = token;
  // from_chars takes a "-" but no "+"; a "+" before a digit or point is the same number.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-' && digits[1] != '+')
    digits.remove_prefix(1);
  const char* const end = digits.data() + digits.size();
  const auto [at, ec] = std::from_chars(digits.data(), end, value);
  if (ec == std::errc::result_out_of_range) {
    error = "number out of range: " + std::string(token);
    return false;
  }
  if (ec != std::errc() || at != end) {
    error = "not a number: " + std::string(token);
    return false;
  }
  if (!std::isfinite(value)) {
    error = "not a finite number: " + std::string(token);
    return false;
  }
  return true;
}

}  // namespace

bool is_blank_line(std::string_view line) {
  for (const char c : line)
    if (!is_separator(c)) return false;
  return true;
}

LineNumbers read_numbers(std::string_view line, std::size_t count) {
  LineNumbers numbers;
  std::size_t found = 0;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && is_separator(line[i])) ++i;
    if (i == line.size()) break;
    std::size_t end = i;
    while (end < line.size() && !is_separator(line[end])) ++end;
    const std::string_view token = line.substr(i, end - i);
    if (found == count) {
      numbers.error = "more than " + std::to_string(count) + " numbers";
      return numbers;
    }
    if (!read_number(token, numbers.values[found], numbers.error)) return numbers;
    ++found;
    i = end;
  }
  if (found < count)
    numbers.error = "too few numbers: " + std::to_string(count) + " needed, " +
                    std::to_string(found) + " found";
  return numbers;
}

bool read_grid_record(std::string_view line, LineNumbers& numbers) {
  // The blank columns of the layout: 9, 24, 39 and 40.
  if (line.size() != kGridRecordLength || line[8] != ' ' || line[23] != ' ' ||
      line[kNorthingColumn - 2] != ' ' || line[kNorthingColumn - 1] != ' ')
    return false;
  const std::string_view northing = line.substr(kNorthingColumn, kFieldWidth);
  const std::string_view easting = line.substr(kEastingColumn, kFieldWidth);
  const LineNumbers x = read_numbers(northing, 1);
  const LineNumbers y = read_numbers(easting, 1);
  numbers = LineNumbers{};
  numbers.values[0] = x.values[0];
  numbers.values[1] = y.values[0];
  if (!x.error.empty()) {
    numbers.error = "grid record: northing " + x.error;
  } else if (!y.error.empty()) {
    numbers.error = "grid record: easting " + y.error;
  }
  return true;
}

}  // namespace vorda_grid
