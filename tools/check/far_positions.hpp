// SPDX-License-Identifier: MIT
// Positions far from every other position of a survey: usually a wrong hemisphere letter or
// a degree mistyped.
#pragma once

#include <cstddef>
#include <vector>

namespace vorda_check {

/// A position in degrees: latitude north positive, longitude east positive.
struct LatLon {
  double latitude;
  double longitude;
};

/// Distance on a sphere of the mean earth radius, metres, between two positions in degrees.
double spherical_distance(const LatLon& a, const LatLon& b);

/// A position whose nearest other position lies far away.
struct FarPosition {
  std::size_t index;  ///< in the positions searched
  double nearest;     ///< distance to the nearest other position, metres
};

struct FarPositions {
  std::vector<FarPosition> far;  ///< in the order of the positions
  double typical = 0.0;          ///< median distance of a position to its nearest other, metres
};

/// The isolated positions: those whose nearest other position lies farther than `factor`
/// times the median of that distance over the survey, and farther than `minimum` metres.
///
/// A slip of one degree in one record of a compact survey is caught however far north the
/// survey lies, while a survey spread evenly along a traverse, or in a few compact sites, has
/// none: there every position has a neighbour near it. Distances are measured on the sphere
/// (as chords between unit vectors, so that the antimeridian and the poles are no seams); a
/// distance carries an error below a metre.
///
/// @param positions latitudes -90 to 90 and any finite longitudes, degrees.
/// @param factor multiple of the median nearest-neighbour distance, dimensionless.
/// @param minimum distance below which no position is far, metres.
FarPositions far_positions(const std::vector<LatLon>& positions, double factor = 10.0,
                           double minimum = 5000.0);

}  // namespace vorda_check
