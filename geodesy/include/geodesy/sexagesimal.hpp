// SPDX-License-Identifier: MIT
// Split of an angle into degrees (or hours), minutes and seconds.
#pragma once

#include <cstdint>

#include "geodesy/export.h"

namespace geodesy {

/// Seconds of arc per radian: the double nearest 648000/pi. `DSAPB` uses this constant
/// and no value of pi.
inline constexpr double seconds_of_arc_per_radian = 206264.80624709636;

/// Splits an angle into whole degrees, whole minutes and decimal seconds of arc, or into
/// whole hours, whole minutes and decimal seconds of time (one hour is 15 degrees).
///
/// `MODE` chooses the unit and how far the split goes:
///
/// | MODE         | unit of SEC     | IDEG    | IMIN          | SEC                   |
/// |--------------|-----------------|---------|---------------|-----------------------|
/// | 1            | seconds of time | hours   | minutes, 0-59 | seconds, [0, 60)      |
/// | 2            | seconds of time | 0       | total minutes | seconds, [0, 60)      |
/// | 3            | seconds of time | 0       | 0             | total seconds         |
/// | 4            | seconds of arc  | degrees | minutes, 0-59 | seconds, [0, 60)      |
/// | 5            | seconds of arc  | 0       | total minutes | seconds, [0, 60)      |
/// | 6            | seconds of arc  | 0       | 0             | total seconds         |
/// | 0 or below   | as MODE 1       |         |               |                       |
/// | 7 or above   | as MODE 4       |         |               |                       |
///
/// The ranges hold for the magnitude of the angle. For a negative angle exactly one part is
/// negated: the first that is not zero, in the order `IDEG`, `IMIN`, `SEC`. Degrees and
/// hours are not reduced to a circle or a day. The seconds are not rounded and nothing is
/// carried: 30 degrees (30 / (180 / pi) radians) gives 29, 59, 59.99999999998545 with
/// `MODE` 4, so a caller that prints the seconds with few decimals must expect to see 60.
///
/// Evaluation, in IEEE double rounded to nearest: total seconds of arc
/// `|ANGLE| * 206264.80624709636`, divided by 15 when `MODE` < 4; the minute count is the
/// total seconds / 60 truncated toward zero to 32 bits, and the
/// seconds left are the total less the 32-bit product 60 * minutes; degrees or hours are
/// minutes / 60 in integer division, and the minutes left are minutes - 60 * degrees.
///
/// Domain: finite angles with total seconds below 2 147 483 700 (at most 35 791 394 whole
/// minutes), that is |ANGLE| below about 10411.29 radians in seconds of arc and below about
/// 156169.42 radians in seconds of time. `MODE` 3 and 6 take every finite angle. Outside the
/// domain (an infinite angle, or a larger one with any other `MODE`) the routine still
/// returns, with no undefined behaviour, but the parts have no meaning: the minute count is
/// then -2147483648 (the numeric rule for a value out of 32-bit range) or the product
/// 60 * minutes wraps around modulo 2^32, exactly as 32-bit two's-complement arithmetic does.
///
/// @param MODE output form selector, any 32-bit value (table above).
/// @param ANGLE the angle, radians. Zero (either sign) and NaN give 0, 0, 0.0 for every MODE.
/// @param[out] IDEG whole degrees, or whole hours; written on every call.
/// @param[out] IMIN whole minutes of arc or of time; written on every call.
/// @param[out] SEC seconds of arc or of time, with fraction; written on every call.
///
/// Throws nothing and keeps no state. The outputs may be the same objects as the inputs:
/// the inputs are read before anything is written.
GEODESY_API void DSAPB(const std::int32_t& MODE, const double& ANGLE, std::int32_t& IDEG,
                       std::int32_t& IMIN, double& SEC) noexcept;

}  // namespace geodesy
