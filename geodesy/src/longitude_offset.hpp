// SPDX-License-Identifier: MIT
// The offset of a longitude from a central meridian, reduced by whole turns: how far east
// (or west, negative) of the meridian a position lies.
#pragma once

#include <cmath>

namespace geodesy {

/// `lon` - `central` in degrees, brought into -180 to 180 by whole turns; both finite. The
/// reductions by whole turns (std::fmod, std::remainder) are exact, so the only rounding is
/// that of one subtraction, and any finite longitude gives the offset of its equivalent
/// nearest the meridian.
inline double longitude_offset(double lon, double central) {
  const double offset = lon - central;
  if (std::fabs(offset) <= 180.0) return offset;
  return std::remainder(std::fmod(lon, 360.0) - std::fmod(central, 360.0), 360.0);
}

}  // namespace geodesy
