// SPDX-License-Identifier: MIT
// Checking a survey file: every position record read as vorda reads it, every problem found
// in one pass instead of the first one ending the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "finding.hpp"

namespace vorda_check {

/// A position that vorda would project, as the map shows it.
struct SurveyPosition {
  std::size_t line;     ///< line of its position record
  std::int32_t number;  ///< point number
  double latitude;      ///< degrees, north positive ("S" turns the sign)
  double longitude;     ///< degrees east, -180 to 180 ("W" counts west)
  bool flagged;         ///< a finding concerns its record
};

struct SurveyCheck {
  std::size_t records = 0;                ///< position records read, rejected ones included
  std::vector<Finding> findings;          ///< ordered by line and column
  std::vector<SurveyPosition> positions;  ///< the readable records with a finite position
};

/// Checks the bytes of a survey file: the line framing and the position record of vorda,
/// then the findings on every record and on the survey as a whole.
SurveyCheck check_survey(std::string_view bytes);

}  // namespace vorda_check
