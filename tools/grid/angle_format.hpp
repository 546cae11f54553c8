// SPDX-License-Identifier: MIT
// Writing latitudes and longitudes in degrees and minutes, or degrees, minutes and seconds.
#pragma once

#include <string>

namespace vorda_grid {

/// Appends an angle as vorda's grid record writes a position: the hemisphere letter (N or S
/// for a latitude, E or W for a longitude), three digits of degrees, and the minutes with
/// `decimals` decimals right-justified in `decimals` + 5 columns ("N035  39.12340" with 5).
/// A longitude is first brought into -180 to 180 degrees. The value is rounded once, to the
/// last decimal of the minutes, so that 59.999999 minutes carry into the degrees; a value that
/// rounds to zero is north or east. A NaN or infinite value is written as "NaN".
///
/// @param degrees the angle, degrees, south and west negative.
/// @param latitude true for a latitude, false for a longitude.
/// @param decimals decimals of the minutes, 0 to 11.
void append_degrees_minutes(std::string& out, double degrees, bool latitude, int decimals);

/// Appends an angle in degrees, minutes and seconds with a hemisphere letter after them, as
/// vorda-grid reads them back: "35d39'29.1234\"N", "139d44'42.0000\"E" (minutes and whole
/// seconds with two digits). A longitude is first brought into -180 to 180 degrees; the value
/// is rounded once, to the last decimal of the seconds. A NaN or infinite value is "NaN".
///
/// @param degrees the angle, degrees, south and west negative.
/// @param latitude true for a latitude, false for a longitude.
/// @param decimals decimals of the seconds, 0 to 10.
void append_degrees_minutes_seconds(std::string& out, double degrees, bool latitude, int decimals);

}  // namespace vorda_grid
