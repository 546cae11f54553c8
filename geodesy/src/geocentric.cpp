#include "geodesy/geocentric.hpp"

#include <cmath>
#include <numbers>

#include "checked_math.hpp"

namespace geodesy {

void GENAKA(double& X, double& Y, double& Z, const double& E, const double& RN, const double& H,
            const double& G, const double& PHI, const double& LAM) noexcept {
  // Read every input before the first output is written.
  const double e = E;
  const double rn = RN;
  const double h = H;
  const double g = G;
  const double phi = PHI;
  const double lam = LAM;

  // The sines and cosines here are the plain platform functions on purpose: GENAKA has no
  // failure outcome, so a NaN or infinite angle is carried into the outputs as a NaN instead
  // of being refused as the elementary functions of UBLXY, S and KANAGE refuse it.
  const double r = (rn + h) + g;
  const double d = r * std::cos(phi);
  const double x = d * std::cos(lam);
  const double y = d * std::sin(lam);
  const double z = std::sin(phi) * ((((1.0 - e * e) * rn) + h) + g);
  X = x;
  Y = y;
  Z = z;
}

namespace {

// The iteration stops when both differences are below their tolerance. A NaN difference
// compares false with >=, so it counts as below, as the exit test requires.
bool settled(double h1, double h0, double phi1, double phi0) {
  return !(std::fabs(h1 - h0) >= kanage_height_tolerance) &&
         !(std::fabs(phi1 - phi0) >= kanage_latitude_tolerance);
}

}  // namespace

KanageOutcome kanage_with_outcome(const double& X, const double& Y, const double& Z, double& LAM,
                                  double& PHI, double& H, const double& A, const double& B,
                                  const double& EP, const double& E) {
  // Read every input before the first output is written. B is accepted and never read.
  static_cast<void>(B);
  const double x = X;
  const double y = Y;
  const double z = Z;
  const double a = A;
  const double ep = EP;
  const double e = E;

  // Step 1: the longitude, stored at once.
  LAM = checked::atan2(y, x);

  // Step 2: the distance from the polar axis.
  const double p = checked::sqrt(x * x + y * y);

  if (p == 0.0) {
    // On the polar axis the iteration would divide by zero and fail; the answer is known in
    // closed form. The NaN checks keep the failures the iteration would have raised: a NaN
    // Z or EP spoils the start value and a NaN A the first pass (both "atan"), a NaN E the
    // square root.
    if (std::isnan(z) || std::isnan(ep)) throw MathError("atan", MathErrorKind::domain);
    const double e2 = e * e;
    const double root = checked::sqrt(1.0 - e2);
    if (std::isnan(a)) throw MathError("atan", MathErrorKind::domain);
    PHI = (z >= 0.0) ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
    H = std::fabs(z) - a * root;
    return KanageOutcome{0, true};
  }

  // Steps 3 to 5: the ratio used by every pass, the start value, the squared eccentricity.
  const double q = z / p;
  double phi0 = checked::atan((1.0 + ep * ep) * q);
  PHI = phi0;
  const double e2 = e * e;

  // Step 6. PHI0 always comes from an arc tangent, so it is finite and its sine and cosine
  // need no check; checked::sin is used all the same, so that every sine goes one way.
  for (std::int32_t pass = 1;; ++pass) {
    const double s0 = checked::sin(phi0);
    const double n0 = a / checked::sqrt(1.0 - e2 * (s0 * s0));
    const double h0 = p / std::cos(phi0) - n0;

    const double k = 1.0 - e2 * n0 / (h0 + n0);
    const double phi1 = checked::atan(q * checked::reciprocal(k));

    const double s1 = checked::sin(phi1);
    const double n1 = a / checked::sqrt(1.0 - e2 * (s1 * s1));
    const double h1 = p / std::cos(phi1) - n1;
    H = h1;
    PHI = phi1;

    if (settled(h1, h0, phi1, phi0)) return KanageOutcome{pass, true};
    if (pass == kanage_max_passes) return KanageOutcome{pass, false};
    phi0 = phi1;
  }
}

void KANAGE(const double& X, const double& Y, const double& Z, double& LAM, double& PHI, double& H,
            const double& A, const double& B, const double& EP, const double& E) {
  static_cast<void>(kanage_with_outcome(X, Y, Z, LAM, PHI, H, A, B, EP, E));
}

}  // namespace geodesy
