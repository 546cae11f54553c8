// SPDX-License-Identifier: MIT
// The positions of a survey that vorda would project, kept compactly (24 bytes each) so that
// a survey of a million records fits in a few tens of megabytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "far_positions.hpp"

namespace vorda_check {

class SurveyPositions {
 public:
  /// Adds a position. `number` lies within -9999 to 99999, as a five-column point number
  /// does; `line` counts from 1 (lines beyond 2^45 are kept as 2^45 - 1).
  void add(std::size_t line, std::int32_t number, LatLon where);

  std::size_t size() const noexcept { return where_.size(); }
  bool empty() const noexcept { return where_.empty(); }
  /// Latitudes -90 to 90 and longitudes -180 to 180, degrees.
  const std::vector<LatLon>& coordinates() const noexcept { return where_; }
  const LatLon& at(std::size_t i) const { return where_[i]; }
  std::size_t line(std::size_t i) const { return static_cast<std::size_t>(info_[i] & kLineMask); }
  std::int32_t number(std::size_t i) const {
    return static_cast<std::int32_t>((info_[i] >> kNumberShift) & kNumberMask) - kNumberOffset;
  }
  /// Whether a finding concerns the record of the position.
  bool flagged(std::size_t i) const { return (info_[i] >> kFlagShift) != 0; }
  void flag(std::size_t i) { info_[i] |= std::uint64_t{1} << kFlagShift; }

 private:
  static constexpr int kNumberShift = 45;
  static constexpr int kFlagShift = 63;
  static constexpr std::uint64_t kLineMask = (std::uint64_t{1} << kNumberShift) - 1;
  static constexpr std::uint64_t kNumberMask =
      (std::uint64_t{1} << (kFlagShift - kNumberShift)) - 1;
  static constexpr std::int32_t kNumberOffset = 10000;

  std::vector<LatLon> where_;
  std::vector<std::uint64_t> info_;  // line, number + 10000 and the flag, packed
};

inline void SurveyPositions::add(std::size_t line, std::int32_t number, LatLon where) {
  const std::uint64_t l = std::min<std::uint64_t>(line, kLineMask);
  const auto n = static_cast<std::uint64_t>(
      std::clamp<std::int64_t>(std::int64_t{number} + kNumberOffset, 0, kNumberMask));
  where_.push_back(where);
  info_.push_back(l | (n << kNumberShift));
}

}  // namespace vorda_check
