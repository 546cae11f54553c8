// SPDX-License-Identifier: MIT
// Krüger's series of the transverse Mercator projection: the coefficients in the third
// flattening n, and the evaluation of one point each way on the normalised domain. Shared by
// KruegerTransverseMercator and every in-tree evaluator that needs the same numbers.
//
// The coefficients are polynomials in n to the sixth power:
//   alpha, beta  Krüger's series between the conformal sphere's Gauss-Schreiber projection
//                and the ellipsoid's (Karney, "Transverse Mercator with an accuracy of a few
//                nanometers", J. Geodesy 85, 2011, eqs. 35 and 36);
//   to_conformal, to_geodetic  the conformal latitude and back, as series in sin 2j phi and
//                sin 2j chi (Engsager and Poder, "A highly accurate world wide algorithm for
//                the transverse Mercator mapping (almost)", 2007).
// Truncation leaves errors of order n^7: below 1e-17 radians on the Earth's ellipsoids.
#pragma once

#include <cmath>

#include "geodesy/ellipsoid.hpp"
#include "geodesy/krueger_transverse_mercator.hpp"

namespace geodesy::krueger {

using Series = detail::KruegerSeries;
inline constexpr int order = Series::order;

// Horner's scheme for c[0] + c[1] n + ... + c[count - 1] n^(count - 1).
inline double polynomial(const double* c, int count, double n) {
  double sum = c[count - 1];
  for (int i = count - 2; i >= 0; --i) sum = sum * n + c[i];
  return sum;
}

// The coefficients of an ellipsoid, from its flattening f = 1 / inverse_flattening.
inline Series series(const Ellipsoid& ellipsoid) {
  const double f = 1.0 / ellipsoid.inverse_flattening();
  const double n = f / (2.0 - f);
  // Coefficient j (1..6) is n^j times a polynomial in n of degree 6 - j; the rows hold
  // that polynomial's coefficients from the constant term up.
  static constexpr double kAlpha[order][order] = {
      {1.0 / 2, -2.0 / 3, 5.0 / 16, 41.0 / 180, -127.0 / 288, 7891.0 / 37800},
      {13.0 / 48, -3.0 / 5, 557.0 / 1440, 281.0 / 630, -1983433.0 / 1935360},
      {61.0 / 240, -103.0 / 140, 15061.0 / 26880, 167603.0 / 181440},
      {49561.0 / 161280, -179.0 / 168, 6601661.0 / 7257600},
      {34729.0 / 80640, -3418889.0 / 1995840},
      {212378941.0 / 319334400},
  };
  static constexpr double kBeta[order][order] = {
      {1.0 / 2, -2.0 / 3, 37.0 / 96, -1.0 / 360, -81.0 / 512, 96199.0 / 604800},
      {1.0 / 48, 1.0 / 15, -437.0 / 1440, 46.0 / 105, -1118711.0 / 3870720},
      {17.0 / 480, -37.0 / 840, -209.0 / 4480, 5569.0 / 90720},
      {4397.0 / 161280, -11.0 / 504, -830251.0 / 7257600},
      {4583.0 / 161280, -108847.0 / 3991680},
      {20648693.0 / 638668800},
  };
  static constexpr double kToConformal[order][order] = {
      {-2.0, 2.0 / 3, 4.0 / 3, -82.0 / 45, 32.0 / 45, 4642.0 / 4725},
      {5.0 / 3, -16.0 / 15, -13.0 / 9, 904.0 / 315, -1522.0 / 945},
      {-26.0 / 15, 34.0 / 21, 8.0 / 5, -12686.0 / 2835},
      {1237.0 / 630, -12.0 / 5, -24832.0 / 14175},
      {-734.0 / 315, 109598.0 / 31185},
      {444337.0 / 155925},
  };
  static constexpr double kToGeodetic[order][order] = {
      {2.0, -2.0 / 3, -2.0, 116.0 / 45, 26.0 / 45, -2854.0 / 675},
      {7.0 / 3, -8.0 / 5, -227.0 / 45, 2704.0 / 315, 2323.0 / 945},
      {56.0 / 15, -136.0 / 35, -1262.0 / 105, 73814.0 / 2835},
      {4279.0 / 630, -332.0 / 35, -399572.0 / 14175},
      {4174.0 / 315, -144838.0 / 6237},
      {601676.0 / 22275},
  };
  Series s{};
  s.e2 = ellipsoid.e2();
  s.e = std::sqrt(s.e2);
  const double n2 = n * n;
  // A / a = (1 + n^2/4 + n^4/64 + n^6/256) / (1 + n)
  s.radius_ratio = (1.0 + n2 * (1.0 / 4 + n2 * (1.0 / 64 + n2 / 256))) / (1.0 + n);
  double nj = 1.0;
  for (int j = 0; j < order; ++j) {
    nj *= n;
    const int count = order - j;
    s.alpha[j] = nj * polynomial(kAlpha[j], count, n);
    s.beta[j] = nj * polynomial(kBeta[j], count, n);
    s.to_conformal[j] = nj * polynomial(kToConformal[j], count, n);
    s.to_geodetic[j] = nj * polynomial(kToGeodetic[j], count, n);
    s.alpha_derivative[j] = 2.0 * (j + 1) * s.alpha[j];
    s.beta_derivative[j] = 2.0 * (j + 1) * s.beta[j];
  }
  // At the pole the scale over k0 is (A / a) |dzeta/dzeta'| sqrt(1 - e^2) exp(e atanh e);
  // dzeta/dzeta' = 1 + sum 2 j alpha_j cos(j pi) there.
  double derivative = 1.0;
  for (int j = 0; j < order; ++j) {
    derivative += ((j % 2 == 0) ? -2.0 : 2.0) * (j + 1) * s.alpha[j];
  }
  s.pole_scale =
      s.radius_ratio * derivative * std::sqrt(1.0 - s.e2) * std::exp(s.e * std::atanh(s.e));
  return s;
}

// sin and cos of a small angle d (radians), by their Taylor series when |d| is small
// enough that the dropped terms lie below the rounding, else by the library.
struct SinCos {
  double s, c;
};
inline SinCos small_sincos(double d) {
  if (std::fabs(d) < 0.01) {
    // Dropped terms: d^9/9! and d^10/10!, below 3e-24 for |d| < 0.01. The factors are the
    // reciprocals of 6, 20, 42 and 2, 12, 30, 56; their rounding lies far below that of
    // the sums.
    const double d2 = d * d;
    return SinCos{
        d * (1.0 - d2 * (1.0 / 6) * (1.0 - d2 * (1.0 / 20) * (1.0 - d2 * (1.0 / 42)))),
        1.0 -
            d2 * 0.5 * (1.0 - d2 * (1.0 / 12) * (1.0 - d2 * (1.0 / 30) * (1.0 - d2 * (1.0 / 56))))};
  }
  return SinCos{std::sin(d), std::cos(d)};
}

// sinh and cosh of a value d: by their Taylor series when |d| is small, as small_sincos,
// else from one expm1, which keeps the relative precision of sinh for small d.
inline SinCos small_sinhcosh(double d) {
  if (std::fabs(d) < 0.01) {
    const double d2 = d * d;
    return SinCos{
        d * (1.0 + d2 * (1.0 / 6) * (1.0 + d2 * (1.0 / 20) * (1.0 + d2 * (1.0 / 42)))),
        1.0 +
            d2 * 0.5 * (1.0 + d2 * (1.0 / 12) * (1.0 + d2 * (1.0 / 30) * (1.0 + d2 * (1.0 / 56))))};
  }
  // With m = e^d - 1: sinh d = m (m + 2) / (2 (m + 1)), cosh d = sinh d + 1 / (m + 1).
  const double m = std::expm1(d);
  const double inverse = 1.0 / (m + 1.0);
  const double sinh_d = 0.5 * m * (m + 2.0) * inverse;
  return SinCos{sinh_d, sinh_d + inverse};
}

// atan2(y, x), by the cheaper arc tangent of the quotient when x > 0 (where the two agree
// to the rounding of the quotient).
inline double arc_tangent(double y, double x) {
  return x > 0.0 ? std::atan(y / x) : std::atan2(y, x);
}

// Clenshaw's sum of c[0] sin 2x + c[1] sin 4x + ... + c[5] sin 12x, given sin 2x and cos 2x.
inline double sin_series(const double (&c)[order], double sin2, double cos2) {
  const double a = 2.0 * cos2;
  double b1 = 0.0;
  double b2 = 0.0;
  for (int j = order - 1; j >= 0; --j) {
    const double b0 = a * b1 - b2 + c[j];
    b2 = b1;
    b1 = b0;
  }
  return b1 * sin2;
}

// The sums over a complex angle 2 zeta = 2 xi + 2 i eta, given cos 2 zeta = (cr, ci) and
// sin 2 zeta = (sr, si):
//   value = sum c_j sin 2 j zeta,  derivative = sum 2 j c_j cos 2 j zeta.
// One Clenshaw recurrence for each, sharing the multiplier 2 cos 2 zeta; dc_j = 2 j c_j.
struct ComplexSums {
  double value_re, value_im;
  double derivative_re, derivative_im;
};
inline ComplexSums complex_series(const double (&c)[order], const double (&dc)[order], double cr,
                                  double ci, double sr, double si) {
  const double ar = 2.0 * cr;
  const double ai = 2.0 * ci;
  double y1r = 0.0, y1i = 0.0, y2r = 0.0, y2i = 0.0;  // value recurrence
  double z1r = 0.0, z1i = 0.0, z2r = 0.0, z2i = 0.0;  // derivative recurrence
  for (int j = order - 1; j >= 0; --j) {
    const double y0r = ar * y1r - ai * y1i - y2r + c[j];
    const double y0i = ar * y1i + ai * y1r - y2i;
    const double z0r = ar * z1r - ai * z1i - z2r + dc[j];
    const double z0i = ar * z1i + ai * z1r - z2i;
    y2r = y1r;
    y2i = y1i;
    y1r = y0r;
    y1i = y0i;
    z2r = z1r;
    z2i = z1i;
    z1r = z0r;
    z1i = z0i;
  }
  // sum c_j sin 2 j zeta = y1 sin 2 zeta; sum d_j cos 2 j zeta = z1 cos 2 zeta - z2.
  return ComplexSums{y1r * sr - y1i * si, y1r * si + y1i * sr, z1r * cr - z1i * ci - z2r,
                     z1r * ci + z1i * cr - z2i};
}

// One point of the forward projection on the normalised domain: 0 <= phi < pi/2 and
// 0 <= lambda <= pi/2 (radians), given their sines and cosines. Results: xi and eta (the
// northing and easting over k0 A), the convergence in radians and the scale over k0.
struct Forward {
  double xi, eta, convergence, scale;
};
inline Forward forward(const Series& s, double sin_phi, double cos_phi, double sin_lam,
                       double cos_lam) {
  // Conformal latitude chi = phi + delta.
  const double delta = sin_series(s.to_conformal, 2.0 * sin_phi * cos_phi,
                                  (cos_phi - sin_phi) * (cos_phi + sin_phi));
  const SinCos d = small_sincos(delta);
  const double sin_chi = sin_phi * d.c + cos_phi * d.s;
  const double cos_chi = cos_phi * d.c - sin_phi * d.s;
  // Gauss-Schreiber projection of the conformal sphere: tan xi' = tan chi / cos lambda,
  // tanh eta' = cos chi sin lambda.
  const double p = cos_chi * cos_lam;
  const double q = cos_chi * sin_lam;
  const double w = sin_chi * sin_chi + p * p;  // 1 - q^2 = 1 / cosh^2 eta'
  // The equator 90 degrees away (p = sin chi = 0) has no image; the caller refuses it.
  const double xip = arc_tangent(sin_chi, p);
  const double etap = std::atanh(q);
  // Double angles without further functions: sin 2xi', cos 2xi', sinh 2eta', cosh 2eta'.
  const double inverse_w = 1.0 / w;
  const double sin2 = 2.0 * sin_chi * p * inverse_w;
  const double cos2 = (p - sin_chi) * (p + sin_chi) * inverse_w;
  const double sinh2 = 2.0 * q * inverse_w;
  const double cosh2 = (1.0 + q * q) * inverse_w;
  const ComplexSums z = complex_series(s.alpha, s.alpha_derivative, cos2 * cosh2, -sin2 * sinh2,
                                       sin2 * cosh2, cos2 * sinh2);
  const double zr = 1.0 + z.derivative_re;
  const double zi = z.derivative_im;
  // Convergence: that of the sphere, atan2(sin lambda sin chi, cos lambda), less the
  // argument of dzeta/dzeta', in one arc tangent.
  const double gr = cos_lam;
  const double gi = sin_lam * sin_chi;
  const double convergence = arc_tangent(gi * zr - gr * zi, gr * zr + gi * zi);
  // Scale: (A / a) |dzeta/dzeta'| sqrt(1 - e^2 sin^2 phi) / (cos phi hypot(tan chi, cos lambda)).
  // One quotient under one root.
  const double scale =
      s.radius_ratio * std::sqrt((zr * zr + zi * zi) * (1.0 - s.e2 * sin_phi * sin_phi) *
                                 (cos_chi * cos_chi) / (w * (cos_phi * cos_phi)));
  return Forward{xip + z.value_re, etap + z.value_im, convergence, scale};
}

// One point of the reverse projection on the normalised domain: 0 <= xi <= pi/2 and
// eta >= 0, given sin xi, cos xi, sinh eta and cosh eta. Results: sin and cos of the
// latitude (0 to pi/2), the longitude difference's sine and cosine unnormalised as
// (sinh eta', cos xi'), the convergence in radians and the scale over k0. At the pole
// (sinh eta' and cos xi' both 0) the caller decides.
struct Reverse {
  double sin_phi, cos_phi;
  double lam_y, lam_x;  // atan2(lam_y, lam_x) is the longitude difference
  double convergence, scale;
  bool pole;
};
inline Reverse reverse(const Series& s, double sin_xi, double cos_xi, double sinh_eta,
                       double cosh_eta) {
  const double sin2 = 2.0 * sin_xi * cos_xi;
  const double cos2 = (cos_xi - sin_xi) * (cos_xi + sin_xi);
  const double sinh2 = 2.0 * sinh_eta * cosh_eta;
  const double cosh2 = cosh_eta * cosh_eta + sinh_eta * sinh_eta;
  const ComplexSums z = complex_series(s.beta, s.beta_derivative, cos2 * cosh2, -sin2 * sinh2,
                                       sin2 * cosh2, cos2 * sinh2);
  // zeta' = zeta - sum beta_j sin 2 j zeta; the correction is small, so the functions of
  // xi' and eta' follow from those of xi and eta by the addition theorems.
  const SinCos dx = small_sincos(-z.value_re);
  const SinCos dy = small_sinhcosh(-z.value_im);
  const double sin_xip = sin_xi * dx.c + cos_xi * dx.s;
  const double cos_xip_raw = cos_xi * dx.c - sin_xi * dx.s;  // may round below 0 at the pole
  const double cos_xip = cos_xip_raw > 0.0 ? cos_xip_raw : 0.0;
  const double sinh_etap = sinh_eta * dy.c + cosh_eta * dy.s;
  const double cosh_etap = cosh_eta * dy.c + sinh_eta * dy.s;
  const double zr = 1.0 - z.derivative_re;
  const double zi = -z.derivative_im;
  // Conformal latitude: sin chi = sin xi' / cosh eta', cos chi = r / cosh eta'.
  const double r = std::sqrt(sinh_etap * sinh_etap + cos_xip * cos_xip);
  Reverse out{};
  out.lam_y = sinh_etap;
  out.lam_x = cos_xip;
  if (r == 0.0) {
    out.pole = true;
    out.sin_phi = 1.0;
    out.cos_phi = 0.0;
    out.convergence = 0.0;
    out.scale = s.pole_scale;
    return out;
  }
  const double inverse_cosh = 1.0 / cosh_etap;
  const double sin_chi = sin_xip * inverse_cosh;
  const double cos_chi = r * inverse_cosh;
  const double delta =
      sin_series(s.to_geodetic, 2.0 * sin_chi * cos_chi, (cos_chi - sin_chi) * (cos_chi + sin_chi));
  const SinCos d = small_sincos(delta);
  out.sin_phi = sin_chi * d.c + cos_chi * d.s;
  out.cos_phi = cos_chi * d.c - sin_chi * d.s;
  // Convergence: atan2(sin xi' tanh eta', cos xi') plus the argument of dzeta'/dzeta.
  const double gr = cos_xip * cosh_etap;
  const double gi = sin_xip * sinh_etap;
  out.convergence = arc_tangent(gi * zr + gr * zi, gr * zr - gi * zi);
  // Scale: (A / a) sqrt(1 - e^2 sin^2 phi) cos chi cosh eta' / (cos phi |dzeta'/dzeta|).
  out.scale = s.radius_ratio * r *
              std::sqrt((1.0 - s.e2 * out.sin_phi * out.sin_phi) /
                        ((zr * zr + zi * zi) * (out.cos_phi * out.cos_phi)));
  out.pole = false;
  return out;
}

}  // namespace geodesy::krueger
