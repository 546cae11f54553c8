// SPDX-License-Identifier: MIT
#include "far_positions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vorda_check {
namespace {

// Mean earth radius R1 of IUGG, metres.
constexpr double kEarthRadius = 6371008.8;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A position as a unit vector, in single precision (16 bytes with its index, so that a
// million positions cost 16 MB); its rounding is below a metre on the earth.
struct Node {
  float v[3];
  std::uint32_t index;
};

// A k-d tree stored in place: the node of a range lies at its middle, splitting it by the
// coordinate `depth % 3`, the smaller ones before it.
class Tree {
 public:
  explicit Tree(std::vector<Node> nodes) : nodes_(std::move(nodes)) { build(0, nodes_.size(), 0); }

  // The squared chord to the nearest node other than `self`.
  float nearest(const Node& self) const {
    float best = std::numeric_limits<float>::infinity();
    search(self, 0, nodes_.size(), 0, best);
    return best;
  }
  const std::vector<Node>& nodes() const noexcept { return nodes_; }

 private:
  void build(std::size_t lo, std::size_t hi, unsigned depth) {
    if (hi - lo < 2) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const unsigned axis = depth % 3;
    std::nth_element(nodes_.begin() + static_cast<std::ptrdiff_t>(lo),
                     nodes_.begin() + static_cast<std::ptrdiff_t>(mid),
                     nodes_.begin() + static_cast<std::ptrdiff_t>(hi),
                     [axis](const Node& a, const Node& b) { return a.v[axis] < b.v[axis]; });
    build(lo, mid, depth + 1);
    build(mid + 1, hi, depth + 1);
  }

  void search(const Node& q, std::size_t lo, std::size_t hi, unsigned depth, float& best) const {
    if (lo >= hi) return;
    const std::size_t mid = lo + (hi - lo) / 2;
    const Node& n = nodes_[mid];
    if (n.index != q.index) {
      const float dx = q.v[0] - n.v[0], dy = q.v[1] - n.v[1], dz = q.v[2] - n.v[2];
      best = std::min(best, dx * dx + dy * dy + dz * dz);
    }
    const unsigned axis = depth % 3;
    const float diff = q.v[axis] - n.v[axis];
    if (diff < 0) {
      search(q, lo, mid, depth + 1, best);
      if (diff * diff < best) search(q, mid + 1, hi, depth + 1, best);
    } else {
      search(q, mid + 1, hi, depth + 1, best);
      if (diff * diff < best) search(q, lo, mid, depth + 1, best);
    }
  }

  std::vector<Node> nodes_;
};

// Metres along the sphere for a squared chord of the unit sphere.
double arc_of_chord2(float chord2) {
  const double half = std::sqrt(static_cast<double>(chord2)) / 2.0;
  return 2.0 * kEarthRadius * std::asin(std::min(1.0, half));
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

FarPositions far_positions(const std::vector<LatLon>& positions, double factor, double minimum) {
  FarPositions result;
  if (positions.size() < 2 || positions.size() > std::numeric_limits<std::uint32_t>::max())
    return result;
  std::vector<Node> nodes;
  nodes.reserve(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const double phi = positions[i].latitude * kDegree;
    const double lam = positions[i].longitude * kDegree;
    nodes.push_back(
        {{static_cast<float>(std::cos(phi) * std::cos(lam)),
          static_cast<float>(std::cos(phi) * std::sin(lam)), static_cast<float>(std::sin(phi))},
         static_cast<std::uint32_t>(i)});
  }
  const Tree tree(std::move(nodes));
  std::vector<float> nearest(positions.size());
  for (const Node& n : tree.nodes()) nearest[n.index] = tree.nearest(n);

  std::vector<float> sorted = nearest;
  const std::size_t middle = sorted.size() / 2;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(middle),
                   sorted.end());
  result.typical = arc_of_chord2(sorted[middle]);
  const double limit = std::max(factor * result.typical, minimum);
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    const double d = arc_of_chord2(nearest[i]);
    if (d > limit) result.far.push_back({i, d});
  }
  return result;
}

}  // namespace vorda_check
