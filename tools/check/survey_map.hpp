// SPDX-License-Identifier: MIT
// The map of a survey: its positions drawn to scale, as an SVG image that a browser opens.
#pragma once

#include <string>
#include <string_view>

#include "survey_check.hpp"

namespace vorda_check {

/// Width of the plotted area in pixels; its height follows from the survey's extent.
inline constexpr int kPlotWidth = 800;
/// Up to this many positions each has a mark of its own with a hover title; more are binned.
inline constexpr std::size_t kMarkedPositions = 10000;

/// Renders the map of a checked survey, `file` naming it in the title.
///
/// The plot is an equirectangular map fitted to the survey, its scale that of the GRS80
/// ellipsoid at the survey's middle latitude along the meridian and along the parallel
/// alike, so that equal distances east-west and north-south are equally long; longitudes
/// are unwrapped around the survey, so that a survey across the antimeridian stays whole.
/// It carries a labelled graticule, the 6-degree grid zones as bands with their numbers, a
/// scale bar, a north arrow, a legend and a title (file, number of positions, zones).
/// Positions are blue marks, flagged ones red and labelled with point number and line; far
/// positions outside the frame are drawn at its edge, pointed to and labelled with their
/// distance. Beyond kMarkedPositions the positions without findings are binned into cells
/// of a few pixels, so that the SVG of a million positions stays a few megabytes.
std::string render_survey_map(const SurveyCheck& check, std::string_view file);

}  // namespace vorda_check
