// SPDX-License-Identifier: MIT
#include "geodesy/sexagesimal.hpp"

#include <cmath>

#include "int32_conversion.hpp"
#include "int32_wrap.hpp"

namespace geodesy {

void DSAPB(const std::int32_t& MODE, const double& ANGLE, std::int32_t& IDEG, std::int32_t& IMIN,
           double& SEC) noexcept {
  // Read the inputs first, so that an output that is also an input changes nothing.
  const std::int32_t mode = MODE;
  const double angle = ANGLE;

  // The three outputs are set on every call, before any test.
  IDEG = 0;
  IMIN = 0;
  SEC = 0.0;

  // Zero of either sign, and NaN, give three zeros.
  if (angle == 0.0 || std::isnan(angle)) return;

  // Total seconds of arc, then of time for MODE below 4.
  double sec = std::fabs(angle) * seconds_of_arc_per_radian;
  if (mode < 4) sec = sec / 15.0;

  std::int32_t ideg = 0;
  std::int32_t imin = 0;
  // MODE 3 and 6 keep the total seconds.
  if (mode != 3 && mode != 6) {
    // Whole minutes, truncated to 32 bits; the 32-bit product 60 * IMIN, converted
    // to double, is taken off the seconds.
    imin = truncate_to_int32(sec / 60.0);
    sec = sec - static_cast<double>(int32_wrap::mul(60, imin));
    // MODE 2 and 5 keep the total minutes; the others split off degrees or
    // hours by integer division truncating toward zero.
    if (mode != 2 && mode != 5) {
      ideg = imin / 60;  // no overflow: the divisor is 60
      imin = int32_wrap::sub(imin, int32_wrap::mul(60, ideg));
    }
  }

  // A negative angle negates exactly one part, the first that is not zero.
  if (angle < 0.0) {
    if (ideg != 0) {
      ideg = int32_wrap::neg(ideg);
    } else if (imin != 0) {
      imin = int32_wrap::neg(imin);
    } else {
      sec = -sec;
    }
  }

  IDEG = ideg;
  IMIN = imin;
  SEC = sec;
}

}  // namespace geodesy
