// SPDX-License-Identifier: MIT
#include "geodesy/meridian_arc.hpp"

#include "checked_math.hpp"

namespace geodesy {

MeridianArc::MeridianArc(double A, double E2) noexcept {
  const double e2 = E2;
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  const double e8 = e4 * e4;

  // Coefficients of the series, each summed from its lowest power upward. Every fraction
  // has a power of two as denominator and is exact in double.
  const double c0 = (((3.0 / 4.0) * e2 + 1.0) + (45.0 / 64.0) * e4) + (175.0 / 256.0) * e6 +
                    (11025.0 / 16384.0) * e8;
  const double c2 =
      (((3.0 / 4.0) * e2 + (15.0 / 16.0) * e4) + (525.0 / 512.0) * e6) + (2205.0 / 2048.0) * e8;
  const double c4 = ((15.0 / 64.0) * e4 + (105.0 / 256.0) * e6) + (2205.0 / 4096.0) * e8;
  const double c6 = (35.0 / 512.0) * e6 + (315.0 / 2048.0) * e8;
  const double c8 = (315.0 / 16384.0) * e8;

  // C6/6 is a quotient; the other divisors are exact products.
  c0_ = c0;
  c2_half_ = c2 * 0.5;
  c4_quarter_ = c4 * 0.25;
  c6_sixth_ = c6 / 6.0;
  c8_eighth_ = c8 * 0.125;
  scale_ = (1.0 - e2) * A;
}

double MeridianArc::length(double PHI) const {
  const double phi = PHI;
  // Left to right, multiplied last by (1 - e^2) A.
  double sum = c0_ * phi;
  sum = sum - c2_half_ * checked::sin(2.0 * phi);
  sum = sum + c4_quarter_ * checked::sin(4.0 * phi);
  sum = sum - c6_sixth_ * checked::sin(6.0 * phi);
  sum = sum + c8_eighth_ * checked::sin(8.0 * phi);
  return sum * scale_;
}

double S(const double& A, const double& E2, const double& PHI) {
  return MeridianArc(A, E2).length(PHI);
}

}  // namespace geodesy
