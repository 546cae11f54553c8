// SPDX-License-Identifier: MIT
// Reading the numbers and angles of one input line of vorda-grid.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vorda_grid {

/// Whether the line holds nothing but blanks and tabs.
bool is_blank_line(std::string_view line);

/// Reads a decimal number that is all of `text`, finite, with an optional sign and exponent
/// ("35.652", "-75.25", "+1e3").
///
/// @return true with `value`, or false with `error` saying why, any invisible character in
///   the text named.
bool read_number(std::string_view text, double& value, std::string& error);

/// The error of a line with fewer numbers than its mode needs.
std::string too_few_numbers(int needed, int found);

/// The error of an empty column, `number` (from 1) in the line, where `what` belongs ("the
/// longitude", "a number").
std::string empty_column(int number, const char* what);

/// Which coordinate a hemisphere letter makes an angle.
enum class Axis { none, latitude, longitude };

struct Angle {
  double degrees = 0;      ///< south and west negative
  Axis axis = Axis::none;  ///< set by a hemisphere letter
};

/// Whether `c` is a hemisphere letter (N, S, E or W, either case), with the axis it names and
/// whether it makes the angle negative (S, W).
bool hemisphere_letter(char c, Axis& axis, bool& negative);

/// A mark after a number of degrees, minutes or seconds.
enum class DegreeMark { none, degrees, minutes, seconds, colon };

/// The numbers of a text of degrees, minutes and seconds without sign or letter ("35",
/// "39'", "35d39'", "07.404\""), as far as the reading of a coordinate written over several
/// columns needs them.
struct DegreeParts {
  int count = 0;                             ///< numbers in the text; 0 when it is not such a text
  DegreeMark first_mark = DegreeMark::none;  ///< the mark after the first number
  DegreeMark last_mark = DegreeMark::none;   ///< the mark after the last number
  bool whole = false;                        ///< the first number has no decimal point
  bool decimals = false;                     ///< the last number has a decimal point
};

/// What `text` holds of degrees, minutes and seconds: digits, decimal points and marks only.
DegreeParts degree_parts(std::string_view text);

/// Reads degrees, minutes and seconds written over several columns, without sign or letter
/// ({"31", "30", "15.2"}, {"35", "39'", "07.404\""}): a number without its own mark is the
/// part after the one before it; the rules of read_angle hold for the whole.
///
/// @return true with `degrees`, or false with `why` saying what is wrong.
bool read_sexagesimal_columns(std::span<const std::string_view> columns, double& degrees,
                              std::string& why);

/// Reads an angle that is all of `text`: decimal degrees as read_number reads them, or
/// degrees, minutes and seconds ("35°39'29.1\"", "35d39'29.1\"", "35:39:29.1", "35d39.485'",
/// the last marker optional; minutes and seconds below 60, only the last part with decimals),
/// with a sign or a hemisphere letter before or after ("N35.5", "139d44'E", "14.7125s").
/// Degrees and minutes are joined as vorda joins them: degrees + minutes / 60.
///
/// @return true with `angle`, or false with `error` saying why.
bool read_angle(std::string_view text, Angle& angle, std::string& error);

/// Latitude and longitude from the first two angles of a line. Without hemisphere letters
/// the latitude comes first, or the longitude with `longitude_first`; with them the letters
/// decide.
///
/// @return true with `lat` and `lon`, or false with `error`: both angles of one axis, or a
///   hemisphere letter on one angle only (which would leave the other's meaning a guess).
bool pair_angles(const Angle& first, const Angle& second, bool longitude_first, double& lat,
                 double& lon, std::string& error);

/// Whether `text` holds a number or an angle that read_angle takes.
bool holds_number(std::string_view text);

/// When `line` is a grid record of vorda (72 characters, the northing in columns 41 to 56
/// and the easting in 57 to 72, columns 9, 24, 39 and 40 blank), reads those two numbers into
/// `x` and `y`, or says in `error` why they cannot be read, and returns true; otherwise
/// returns false and leaves the arguments alone.
bool read_grid_record(std::string_view line, double& x, double& y, std::string& error);

}  // namespace vorda_grid
