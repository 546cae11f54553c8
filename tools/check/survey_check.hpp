// SPDX-License-Identifier: MIT
// Checking a survey file: every position record read as vorda reads it, every problem found
// in one pass instead of the first one ending the run.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "far_positions.hpp"
#include "files/byte_source.hpp"
#include "finding.hpp"
#include "survey_positions.hpp"

namespace vorda_check {

struct CheckOptions {
  /// No position whose nearest other position lies within this distance is far, metres.
  double max_distance = 5000.0;
};

struct SurveyCheck {
  std::size_t records = 0;    ///< position records read, rejected ones included
  SurveyPositions positions;  ///< the readable records with a finite position
  FarPositions far;           ///< the isolated ones among them
  /// Grid zones of the positions as vorda projects them, with the number of positions in
  /// each, ordered by zone.
  std::vector<std::pair<int, std::size_t>> zones;
};

/// Checks the survey file read from `source`: the line framing and the position record of
/// vorda, then the findings on every record and on the survey as a whole, into `log`.
SurveyCheck check_survey(vorda::ByteSource& source, FindingLog& log,
                         const CheckOptions& options = {});

/// check_survey() on bytes in memory.
SurveyCheck check_survey(std::string_view bytes, FindingLog& log, const CheckOptions& options = {});

}  // namespace vorda_check
