// SPDX-License-Identifier: MIT
// The grid record: one output line of 72 characters and CR LF.
//
//   columns  1-8   NO      integer, at least 1 digit
//           10     NS      hemisphere letter as read
//           11-13  LATDEG  integer, 3 digits
//           14-23  LATMIN  fixed point, 5 decimals
//           25     EW      hemisphere letter as read
//           26-28  LONDEG  integer, 3 digits
//           29-38  LONMIN  fixed point, 5 decimals
//           41-56  X       northing, metres, 3 decimals
//           57-72  Y       zone-prefixed easting, metres, 3 decimals
//
// Columns 9, 24, 39 and 40 are blank. A value too wide for its field is asterisks.
#pragma once

#include <cstddef>

#include "records/position_record.hpp"

namespace vorda {

/// Bytes in one grid record, line end included.
inline constexpr std::size_t grid_record_size = 74;

/// Columns and decimals of both minutes fields of the grid record.
inline constexpr int grid_minutes_width = 10;
inline constexpr int grid_minutes_decimals = 5;

/// Renders the grid record of `record` with northing `x` and easting `y` (metres) into
/// exactly grid_record_size bytes at `out`.
void render_grid_record(const PositionRecord& record, double x, double y, char* out);

}  // namespace vorda
