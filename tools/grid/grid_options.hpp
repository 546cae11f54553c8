// SPDX-License-Identifier: MIT
// The command line of vorda-grid.
#pragma once

#include <string>
#include <vector>

namespace vorda_grid {

struct GridOptions {
  bool reverse = false;            ///< -r: grid coordinates to latitude and longitude
  bool geocentric = false;         ///< -g: geodetic to geocentric Cartesian (with -r, back)
  int zone = 0;                    ///< -z N: the zone to project into or to read in; 0: chosen
  int precision = 3;               ///< -p N: decimals of metres; degrees get 6 more
  bool help = false;               ///< --help
  bool version = false;            ///< --version
  std::vector<std::string> files;  ///< input files in order; none: the standard input
};

/// Largest precision -p takes: 9 decimals of metres (nanometres), 15 of degrees.
inline constexpr int kMaxPrecision = 9;
/// Largest zone -z takes.
inline constexpr int kMaxZone = 61;

/// Reads the command line (without the program name). Options and files may be mixed; "--"
/// ends the options, and "-" is the standard input.
///
/// @return true with `options` filled, or false with `why` saying what is wrong.
bool parse_grid_options(const std::vector<std::string>& arguments, GridOptions& options,
                        std::string& why);

}  // namespace vorda_grid
