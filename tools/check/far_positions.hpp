// SPDX-License-Identifier: MIT
// Positions far from the rest of a survey: usually a wrong hemisphere letter or mistyped
// degrees.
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

/// The far positions: more than `factor` times the median distance of all positions from
/// their median position (the medians of latitude and of longitude), and more than
/// `minimum` metres from it.
///
/// @return for each position, its distance from the median position in metres when it is
///   far, or a negative value when it is not.
std::vector<double> far_positions(const std::vector<LatLon>& positions, double factor = 10.0,
                                  double minimum = 100000.0);

}  // namespace vorda_check
