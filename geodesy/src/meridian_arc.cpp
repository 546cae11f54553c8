#include "geodesy/meridian_arc.hpp"

#include "checked_math.hpp"

namespace geodesy {

double S(const double& A, const double& E2, const double& PHI) {
  // The sines first, in the order of the series: little else is live across their calls.
  const double phi = PHI;
  const double sin2 = checked::sin(2.0 * phi);
  const double sin4 = checked::sin(4.0 * phi);
  const double sin6 = checked::sin(6.0 * phi);
  const double sin8 = checked::sin(8.0 * phi);

  const double e2 = E2;
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  const double e8 = e4 * e4;

  // Coefficients of the series, each summed from its lowest power upward. Every fraction
  // has a power of two as denominator and is exact in double.
  const double c0 =
      (((3.0 / 4.0) * e2 + 1.0) + (45.0 / 64.0) * e4) + (175.0 / 256.0) * e6 +
      (11025.0 / 16384.0) * e8;
  const double c2 = (((3.0 / 4.0) * e2 + (15.0 / 16.0) * e4) + (525.0 / 512.0) * e6) +
                    (2205.0 / 2048.0) * e8;
  const double c4 = ((15.0 / 64.0) * e4 + (105.0 / 256.0) * e6) + (2205.0 / 4096.0) * e8;
  const double c6 = (35.0 / 512.0) * e6 + (315.0 / 2048.0) * e8;
  const double c8 = (315.0 / 16384.0) * e8;

  // Left to right; C6/6 is a quotient, the other divisors are exact products.
  double sum = c0 * phi;
  sum = sum - (c2 * 0.5) * sin2;
  sum = sum + (c4 * 0.25) * sin4;
  sum = sum - (c6 / 6.0) * sin6;
  sum = sum + (c8 * 0.125) * sin8;
  return sum * ((1.0 - e2) * A);
}

}  // namespace geodesy
