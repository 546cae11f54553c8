// SPDX-License-Identifier: MIT
// The zones of the UTM grid: which zone a position falls in, and each zone's central
// meridian. Shared by the UTM class and by in-tree batch evaluators of the same grid.
#pragma once

#include <cmath>

namespace geodesy::utm_zones {

/// The standard UTM zone of a position (latitude -80 to 84 degrees, longitude in degrees
/// east, any finite value): the 6-degree zone of the longitude, with zone 32 widened over
/// Norway's west coast and the zones over Svalbard merged in pairs.
inline int standard_zone(double lat, double lon) {
  double l = std::remainder(lon, 360.0);  // exact, -180 to 180
  if (l == 180.0) l = -180.0;
  int zone = static_cast<int>(std::floor((l + 180.0) / 6.0)) + 1;
  if (zone > 60) zone = 60;
  if (lat >= 56.0 && lat < 64.0 && zone == 31 && l >= 3.0) return 32;
  if (lat >= 72.0 && l >= 0.0 && l < 42.0) {
    if (l < 9.0) return 31;
    if (l < 21.0) return 33;
    if (l < 33.0) return 35;
    return 37;
  }
  return zone;
}

/// The central meridian of UTM zone `zone` (1 to 60), degrees east: 6 zone - 183.
inline double central_meridian(int zone) {
  return 6.0 * zone - 183.0;
}

}  // namespace geodesy::utm_zones
