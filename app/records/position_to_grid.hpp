// SPDX-License-Identifier: MIT
// A position record to its grid record: the latitude and longitude joined from degrees and
// minutes, projected onto the GRS80 grid of 6-degree zones and rendered.
#pragma once

#include "records/grid_record.hpp"
#include "records/position_record.hpp"

namespace vorda {

/// The grid record of `record`: exactly grid_record_size bytes at `out`.
///
/// Degrees and minutes are joined in double precision and in this order: minutes / 60, plus
/// degrees, divided by degrees per radian (180 / pi, pi from the platform's atan2). Only the
/// upper-case letters turn a value: a western longitude w becomes 360 degrees - w, a southern
/// latitude changes sign. The position is projected with geodesy's ZonedTransverseMercator on
/// GRS80 into the zone of its own longitude.
///
/// @throws geodesy::MathError for a latitude that is a NaN or infinite.
void grid_record_for(const PositionRecord& record, char* out);

}  // namespace vorda
