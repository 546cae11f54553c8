// SPDX-License-Identifier: MIT
// The map of a survey: its positions in longitude and latitude, as an SVG image that a
// browser opens.
#pragma once

#include <string>
#include <vector>

#include "survey_check.hpp"

namespace vorda_check {

/// Width of the map in pixels; its height follows from the survey's extent.
inline constexpr int kMapWidth = 800;

/// Renders the map: the survey's extent with a margin, the 6-degree grid zones crossing it
/// as bands with their numbers, and each position a round mark with a title that gives its
/// point number and line, flagged positions in red above the others in blue.
///
/// The drawing is in degrees: x is the longitude east and y the latitude south (the
/// negative latitude), so that a position lies at (longitude, -latitude) of the viewBox,
/// which the width and height scale alike.
std::string render_survey_map(const std::vector<SurveyPosition>& positions);

}  // namespace vorda_check
