// SPDX-License-Identifier: MIT
#include "geodesy/ellipsoid.hpp"

#include <cmath>

#include "geodesy/errors.hpp"

namespace geodesy {

Ellipsoid::Ellipsoid(double a, double inverse_flattening)
    : a_(a), inverse_flattening_(inverse_flattening) {
  // The comparisons are false for a NaN, which is refused with them.
  if (!(std::isfinite(a) && a > 0.0))
    throw InvalidEllipsoid("semi-major axis is not a positive finite number of metres");
  if (!(std::isfinite(inverse_flattening) && inverse_flattening > 1.0))
    throw InvalidEllipsoid("inverse flattening is not a finite number greater than 1");
  // The formulas of UBLXY with B = 0, in its order.
  b_ = ((inverse_flattening - 1.0) * a) / inverse_flattening;
  const double a2 = a * a;
  const double b2 = b_ * b_;
  e2_ = (a2 - b2) / a2;
  ep2_ = (a2 - b2) / b2;
  // An axis whose square overflows or vanishes in double leaves no eccentricity.
  if (!(std::isfinite(e2_) && std::isfinite(ep2_) && b_ > 0.0 && e2_ < 1.0))
    throw InvalidEllipsoid("ellipsoid too large or too small for its eccentricities in double");
}

}  // namespace geodesy
