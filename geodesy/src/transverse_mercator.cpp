// SPDX-License-Identifier: MIT
#include "geodesy/transverse_mercator.hpp"

#include <cmath>

#include "gauss_kruger.hpp"

namespace geodesy {

// A B of zero is derived from F as (F - 1) A / F, that is A (1 - 1/F); e2_ and ep2_ are the first
// and second eccentricities squared, and rho_ is degrees per radian, with pi taken as atan2(0,
// -1).
ZonedTransverseMercator::ZonedTransverseMercator(double A, double B, double F) noexcept
    : a_(A),
      b_((B == 0.0) ? ((F - 1.0) * A) / F : B),
      e2_((A * A - b_ * b_) / (A * A)),
      ep2_((A * A - b_ * b_) / (b_ * b_)),
      arc_(A, e2_),
      rho_(180.0 / std::atan2(0.0, -1.0)) {}

void ZonedTransverseMercator::project(double PHI, std::int32_t IZONE, double LAM, double& X,
                                      double& Y) const {
  const gauss_kruger::Terms terms{a_, e2_, ep2_, &arc_, rho_};
  const gauss_kruger::Projection p = gauss_kruger::project(terms, PHI, IZONE, LAM);
  Y = p.y;
  X = p.x;
}

void UBLXY(const double& A, const double& B, const double& F, const double& PHI,
           const std::int32_t& IZONE, const double& LAM, double& X, double& Y) {
  // A new projection is built from A, B and F on every call, so nothing is kept from one call to
  // the next.
  ZonedTransverseMercator(A, B, F).project(PHI, IZONE, LAM, X, Y);
}

}  // namespace geodesy
