// SPDX-License-Identifier: MIT
// A distance as the findings and the map show it.
#pragma once

#include <cstdio>
#include <string>

namespace vorda_check {

/// Metres below a kilometre ("323 m"), else kilometres: one decimal below 10 km ("5.6 km"),
/// none above ("51 km").
inline std::string shown_distance(double metres) {
  char text[32];
  if (metres < 1000.0)
    std::snprintf(text, sizeof text, "%.0f m", metres);
  else if (metres < 10000.0)
    std::snprintf(text, sizeof text, "%.1f km", metres / 1000.0);
  else
    std::snprintf(text, sizeof text, "%.0f km", metres / 1000.0);
  return text;
}

}  // namespace vorda_check
