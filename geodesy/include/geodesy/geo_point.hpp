// SPDX-License-Identifier: MIT
// A geodetic position found from grid coordinates, with the projection's local properties.
#pragma once

namespace geodesy {

/// A geodetic position found from grid coordinates, with the local properties of the
/// projection there. Every reverse projection of the library returns one.
struct GeoPoint {
  double lat;          ///< geodetic latitude, degrees, north positive
  double lon;          ///< longitude east, degrees; each reverse call says how it is formed
                       ///< (for the zoned grid: the zone's central meridian plus the offset)
  double convergence;  ///< meridian convergence, degrees: bearing of grid north clockwise
                       ///< from true north (GeographicLib's convention)
  double scale;        ///< point scale, dimensionless
};

}  // namespace geodesy
