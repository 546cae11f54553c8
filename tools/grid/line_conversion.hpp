// SPDX-License-Identifier: MIT
// Converting one line of vorda-grid's input into its output line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "geodesy/geodesy.hpp"
#include "grid_options.hpp"

namespace vorda_grid {

/// Converts lines by the options given: forward "LAT LON" (decimal degrees, south and west
/// negative) to "X Y" (northing, zone-prefixed easting); reverse "X Y" or a grid record of
/// vorda to "LAT LON" (longitude east, 0 to 360 as the zone gives it); geocentric "LAT LON H"
/// to "X Y Z" and back. All on GRS80. Metres get the option's decimals, degrees 6 more;
/// numbers are rounded as vorda's grid record rounds them.
class LineConverter {
 public:
  explicit LineConverter(const GridOptions& options);

  /// Appends the output line of `line` (without its line end) and a line feed to `out`: the
  /// converted numbers separated by one blank, a blank line for a blank line, or a line
  /// "error: WHY" for a line that cannot be converted.
  ///
  /// @return false when the line could not be converted.
  bool convert(std::string_view line, std::string& out) const;

 private:
  bool convert_numbers(std::string_view line, std::string& out) const;
  // Appends each value with its decimals, separated by one blank.
  static void append_numbers(std::string& out,
                             std::initializer_list<std::pair<double, int>> numbers);

  GridOptions options_;
  geodesy::ZonedGrid grid_;
  geodesy::Geocentric geocentric_;
};

}  // namespace vorda_grid
