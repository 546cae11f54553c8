// SPDX-License-Identifier: MIT
#include "far_positions.hpp"

#include <algorithm>
#include <cmath>

namespace vorda_check {
namespace {

// Mean earth radius R1 of IUGG, metres.
constexpr double kEarthRadius = 6371008.8;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

double median(std::vector<double> values) {
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                   values.end());
  return values[middle];
}

}  // namespace

double spherical_distance(const LatLon& a, const LatLon& b) {
  // Haversine: well conditioned for short distances as for long ones.
  const double dlat = (b.latitude - a.latitude) * kDegree;
  const double dlon = (b.longitude - a.longitude) * kDegree;
  const double s = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(a.latitude * kDegree) * std::cos(b.latitude * kDegree) *
                       std::sin(dlon / 2) * std::sin(dlon / 2);
  return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(s)));
}

std::vector<double> far_positions(const std::vector<LatLon>& positions, double factor,
                                  double minimum) {
  std::vector<double> far(positions.size(), -1.0);
  if (positions.size() < 3) return far;  // too few to tell a rest of the survey
  std::vector<double> latitudes;
  std::vector<double> longitudes;
  latitudes.reserve(positions.size());
  longitudes.reserve(positions.size());
  for (const LatLon& p : positions) {
    latitudes.push_back(p.latitude);
    longitudes.push_back(p.longitude);
  }
  const LatLon centre{median(latitudes), median(longitudes)};
  std::vector<double> distances;
  distances.reserve(positions.size());
  for (const LatLon& p : positions) distances.push_back(spherical_distance(centre, p));
  const double typical = median(distances);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (distances[i] > factor * typical && distances[i] > minimum) far[i] = distances[i];
  }
  return far;
}

}  // namespace vorda_check
