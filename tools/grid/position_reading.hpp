// SPDX-License-Identifier: MIT
// Reading the latitude and longitude at the start of a line of vorda-grid, in one column each
// or in degrees, minutes and seconds over several columns.
#pragma once

#include <string>

#include "line_columns.hpp"

namespace vorda_grid {

struct Position {
  double lat = 0;
  double lon = 0;
  bool lettered = false;  ///< hemisphere letters said which is which
};

/// Reads a latitude and a longitude from the next columns and moves `columns` past them.
///
/// Each coordinate is one column as read_angle reads it ("35.652", "35d39'29.1\"N"), or its
/// degrees, minutes and seconds in two or three columns, told apart by hemisphere letters
/// (the numbers before each letter, or after each: "31 30 15.2 N 139 44 34.068 E",
/// "N 31 30 15.2 E 139 44 34.068", "31 30 15.2N 139 44 34.068E") or by the marks of minutes
/// and seconds ("35 39' 07.404\" 139 44' 34.068\""). Without letters the latitude comes
/// first, or the longitude with `longitude_first`.
///
/// A line that could mean two things is refused, `error` saying what was seen and how to
/// write it: numbers that read both as two decimal coordinates followed by text and as
/// degrees and minutes (or degrees, minutes and seconds) of both; a hemisphere letter on one
/// coordinate only; letters before the coordinates that leave the end of the last one open;
/// text after the coordinates that starts with a hemisphere letter ("N", "E139").
///
/// @param needed the numbers the line needs, for the message when it has fewer.
/// @return true with `position`, or false with `error`.
bool read_position(LineColumns& columns, bool longitude_first, int needed, Position& position,
                   std::string& error);

}  // namespace vorda_grid
