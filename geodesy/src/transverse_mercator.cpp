#include "geodesy/transverse_mercator.hpp"

#include <cmath>

#include "checked_math.hpp"
#include "geodesy/int32_conversion.hpp"
#include "geodesy/meridian_arc.hpp"

namespace geodesy {
namespace {

// x^6 by repeated squaring: x^2 = x*x, then x^2 * (x^2 * x^2).
double pow6(double x) {
  const double x2 = x * x;
  return x2 * (x2 * x2);
}

constexpr double scale_factor = 0.9996;           // k0 on the central meridian
constexpr double false_easting = 500000.0;        // metres
constexpr double zone_weight = 1000000.0;         // metres per zone number in the easting
constexpr double one_over_20160 = 1.0 / 20160.0;  // l^8 term of the northing
constexpr double one_over_5040 = 1.0 / 5040.0;    // l^7 term of the easting

}  // namespace

ZonedTransverseMercator::ZonedTransverseMercator(double A, double B, double F) noexcept
    : a_(A),
      b_((B == 0.0) ? ((F - 1.0) * A) / F : B),
      e2_((A * A - b_ * b_) / (A * A)),
      ep2_((A * A - b_ * b_) / (b_ * b_)),
      arc_(A, e2_),
      rho_(180.0 / std::atan2(0.0, -1.0)) {}

void ZonedTransverseMercator::project(double PHI, std::int32_t IZONE, double LAM, double& X,
                                      double& Y) const {
  const double rho = rho_;
  const double phi = PHI;
  const double A = a_;
  const double e2 = e2_;
  const double ep2 = ep2_;

  const double tan_phi = checked::tan(phi);
  const double t2 = tan_phi * tan_phi;
  // The meridian arc first, while few intermediate values are live across its calls. This
  // changes no result and no failure: for a latitude that the tangent accepted, neither the
  // sine nor the square root below can fail.
  const double arc = arc_.length(phi);
  const double sin_phi = checked::sin(phi);
  const double cos_phi = std::cos(phi);
  const double cos2 = cos_phi * cos_phi;
  const double eta2 = ep2 * cos2;
  const double n = A / checked::sqrt(1.0 - (sin_phi * sin_phi) * e2);

  // Zone and longitude difference from its central meridian, in degrees.
  const double lam_deg = rho * LAM;
  std::int32_t zone;
  double delta;
  if (IZONE != 0) {
    zone = IZONE;
    const double central = 6.0 * static_cast<double>(zone) - 3.0;
    delta = lam_deg - central;
  } else {
    zone = truncate_to_int32(lam_deg / 6.0 + 1.0);
    delta = (lam_deg - 6.0 * static_cast<double>(zone)) + 3.0;
  }
  // Exact in double for every 32-bit zone number.
  const double y0 = static_cast<double>(zone) * zone_weight + false_easting;
  const double l = delta / rho;

  const double t4 = t2 * t2;
  const double t6 = t2 * t4;
  const double eta4 = eta2 * eta2;
  const double l2 = l * l;
  const double l4 = l2 * l2;
  const double cos4 = cos2 * cos2;
  const double cos6 = pow6(cos_phi);
  const double l6 = pow6(l);

  // Northing.
  const double n_term1 = ((l2 * cos2) / 12.0) * (((5.0 - t2) + 9.0 * eta2) + eta4 * 4.0);
  const double n_term2 =
      ((cos4 * l4) / 360.0) * ((((61.0 - 58.0 * t2) + t4) + 270.0 * eta2) - (330.0 * eta2) * t2);
  const double n_term3 =
      ((cos6 * one_over_20160) * l6) * (((1385.0 - 3111.0 * t2) + 543.0 * t4) - t6);
  const double n_bracket = ((1.0 + n_term1) + n_term2) + n_term3;
  const double n_factor = (((l2 * 0.5) * n) * sin_phi) * cos_phi;
  const double northing = scale_factor * (arc + n_factor * n_bracket);

  // Easting offset.
  const double e_term1 = ((l2 * cos2) / 6.0) * ((1.0 - t2) + eta2);
  const double e_term2 =
      ((cos4 * l4) / 120.0) * ((((5.0 - 18.0 * t2) + t4) + 14.0 * eta2) - (58.0 * eta2) * t2);
  const double e_term3 = ((cos6 * one_over_5040) * l6) * (((61.0 - 479.0 * t2) + 179.0 * t4) - t6);
  const double e_bracket = ((1.0 + e_term1) + e_term2) + e_term3;
  const double e_factor = (n * l) * cos_phi;

  Y = (e_factor * e_bracket) * scale_factor + y0;
  X = northing;
}

void UBLXY(const double& A, const double& B, const double& F, const double& PHI,
           const std::int32_t& IZONE, const double& LAM, double& X, double& Y) {
  ZonedTransverseMercator(A, B, F).project(PHI, IZONE, LAM, X, Y);
}

}  // namespace geodesy
