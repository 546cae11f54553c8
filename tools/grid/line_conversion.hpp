// SPDX-License-Identifier: MIT
// Converting one line of vorda-grid's input into its output line.
#pragma once

#include <string>
#include <string_view>

#include "geodesy/geodesy.hpp"
#include "grid_options.hpp"
#include "line_columns.hpp"

namespace vorda_grid {

/// Converts lines by the options given: forward "LAT LON" (decimal degrees, south and west
/// negative, or degrees, minutes and seconds) to "X Y" (northing, zone-prefixed easting) on
/// vorda's grid, with vorda's series or Krüger's (--accurate); reverse "X Y" or a grid record
/// of vorda to "LAT LON" (longitude east, 0 to 360 as the zone gives it); UTM "LAT LON" to
/// "ZONE HEMISPHERE EASTING NORTHING" and back; geocentric "LAT LON H" to "X Y Z" and back. Metres
/// get the option's decimals, degrees 6 more; numbers are rounded as vorda's grid record rounds
/// them.
///
/// A line holds the numbers the mode needs, after a point id with --id; whatever follows them
/// is copied after the results. An output line is: id, results, convergence and scale (-c),
/// the copied text, separated by blanks (by commas on comma-separated lines).
/// The ellipsoid of --ellipsoid: a name that geodesy::Ellipsoid::named knows, or "A,1/F",
/// the semi-major axis in metres and the inverse flattening; GRS80 for an empty text.
/// @throws geodesy::Error (ArgumentError, InvalidEllipsoid) for anything else.
geodesy::Ellipsoid chosen_ellipsoid(const std::string& text);

class LineConverter {
 public:
  /// @throws geodesy::Error when the ellipsoid cannot be built.
  LineConverter(const GridOptions& options, const geodesy::Ellipsoid& ellipsoid);

  /// Appends the output line of `line` (without its line end) and a line feed to `out`: the
  /// converted line; a blank line for a blank line; a comment (a line whose first non-blank
  /// character is "#") as it stands; with `first_line`, a line in which no column reads as a
  /// number (a spreadsheet's header) as it stands; or a line "error: WHY" for a line that
  /// cannot be converted.
  ///
  /// @return false when the line could not be converted.
  bool convert(std::string_view line, std::string& out, bool first_line = false) const;

  /// Appends the error line of a line of `length` bytes, longer than an input line may hold
  /// (kMaxLineLength), of which `start` is the beginning, and a line feed to `out`.
  ///
  /// @return false: the line is not converted.
  static bool refuse_long_line(std::string_view start, std::size_t length, std::string& out);

 private:
  // The output line being written: each field after the separator, but the first.
  struct Fields {
    std::string& out;
    char separator;
    bool empty = true;
    // Starts a field: the separator before all but the first.
    std::string& next() {
      if (!empty) out += separator;
      empty = false;
      return out;
    }
  };

  // Appends the results of the mode, or sets `error`.
  bool convert_columns(LineColumns& columns, Fields& fields, std::string& error) const;
  bool forward(LineColumns& columns, Fields& fields, std::string& error) const;
  void reverse(double x, double y, Fields& fields) const;
  void append_reverse(Fields& fields, const geodesy::GeoPoint& p) const;
  bool geocentric(LineColumns& columns, Fields& fields, std::string& error) const;
  bool utm_reverse(LineColumns& columns, Fields& fields, std::string& error) const;
  static void append_number(Fields& fields, double value, int decimals);
  void append_angle(Fields& fields, double degrees, bool latitude) const;
  // Latitude and longitude, in the order of -w.
  void append_position(Fields& fields, double lat, double lon) const;

  GridOptions options_;
  geodesy::ZonedGrid grid_;
  geodesy::Utm utm_;
  geodesy::Geocentric geocentric_;
};

}  // namespace vorda_grid
