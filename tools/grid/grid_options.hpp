// SPDX-License-Identifier: MIT
// The command line of vorda-grid.
#pragma once

#include <string>
#include <vector>

namespace vorda_grid {

/// How latitudes and longitudes are written.
enum class DegreeFormat {
  decimal,  ///< decimal degrees, south and west negative
  dm,       ///< hemisphere letter, degrees and decimal minutes, as vorda's records write them
  dms,      ///< degrees, minutes and decimal seconds with a hemisphere letter
};

struct GridOptions {
  bool reverse = false;          ///< -r: grid coordinates to latitude and longitude
  bool geocentric = false;       ///< -g: geodetic to geocentric Cartesian (with -r, back)
  bool utm = false;              ///< -u: UTM zone, hemisphere, easting and northing
  bool accurate = false;         ///< --accurate: Krueger's series on vorda's grid
  bool convergence = false;      ///< -c: meridian convergence and point scale after the results
  bool id = false;               ///< --id: the first column is a point id, copied first
  bool line_buffered = false;    ///< --line-buffered: each output line handed on at once
  bool longitude_first = false;  ///< -w: longitude before latitude on input and with -r output
  int zone = 0;                  ///< -z N: the zone to project into or to read in; 0: chosen
  int precision = 3;             ///< -p N: decimals of metres; degrees get 6 more
  DegreeFormat degrees = DegreeFormat::decimal;  ///< --dm, --dms: degrees written with -r
  std::string ellipsoid;                         ///< --ellipsoid: a name or "A,1/F"; empty: GRS80
  bool help = false;                             ///< --help
  bool version = false;                          ///< --version
  std::vector<std::string> files;                ///< input files in order; none: the standard input
};

/// Largest precision -p takes: 9 decimals of metres (nanometres), 15 of degrees.
inline constexpr int kMaxPrecision = 9;
/// Largest zone -z takes on vorda's grid.
inline constexpr int kMaxZone = 61;
/// Largest zone -z takes with -u.
inline constexpr int kMaxUtmZone = 60;

/// Reads the command line (without the program name) as getopt does: options and files may
/// be mixed, short options grouped ("-rc") and their values joined ("-z24"), long options
/// abbreviated where that is unambiguous; "--" ends the options, and "-" is the standard
/// input.
///
/// @return true with `options` filled, or false with `why` saying what is wrong.
bool parse_grid_options(const std::vector<std::string>& arguments, GridOptions& options,
                        std::string& why);

}  // namespace vorda_grid
