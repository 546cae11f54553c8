// SPDX-License-Identifier: MIT
// The four- and eight-point kernels of Krüger's series, written once over a vector type and
// its elementary functions (`Simd`: V, Pair, splat, load, store, sincos, atan2, atanh, expm1,
// sqrt, max, zero_mask). Included only by the files that are compiled for one instruction
// set each; everything here has internal linkage, so that no code built for one instruction
// set is shared with another.
#pragma once

#include "krueger_lanes.hpp"

namespace vorda_python::lanes {
namespace {

// sinh and cosh from expm1, free of the cancellation in (e^x - e^-x) / 2 for small x of
// either sign.
template <typename Simd>
inline typename Simd::Pair sinhcosh(typename Simd::V x) {
  using V = typename Simd::V;
  const V m = Simd::expm1(x);  // e^x - 1
  const V e = m + Simd::splat(1.0);
  return {Simd::splat(0.5) * (m + m / e), Simd::splat(0.5) * (e + Simd::splat(1.0) / e)};
}

// Clenshaw's sum of c[0] sin 2x + ... + c[5] sin 12x, given sin 2x and cos 2x.
template <typename Simd>
inline typename Simd::V sin_series(const double (&c)[6], typename Simd::V sin2,
                                   typename Simd::V cos2) {
  using V = typename Simd::V;
  const V a = Simd::splat(2.0) * cos2;
  V b1 = Simd::splat(0.0);
  V b2 = Simd::splat(0.0);
  for (int j = 5; j >= 0; --j) {
    const V b0 = a * b1 - b2 + Simd::splat(c[j]);
    b2 = b1;
    b1 = b0;
  }
  return b1 * sin2;
}

// sum c_j sin 2 j zeta over the complex angle 2 zeta, given cos 2 zeta = (cr, ci) and
// sin 2 zeta = (sr, si): the real part in s, the imaginary part in c.
template <typename Simd>
inline typename Simd::Pair complex_series(const double (&c)[6], typename Simd::V cr,
                                          typename Simd::V ci, typename Simd::V sr,
                                          typename Simd::V si) {
  using V = typename Simd::V;
  const V ar = Simd::splat(2.0) * cr;
  const V ai = Simd::splat(2.0) * ci;
  V y1r = Simd::splat(0.0), y1i = Simd::splat(0.0), y2r = Simd::splat(0.0), y2i = Simd::splat(0.0);
  for (int j = 5; j >= 0; --j) {
    const V y0r = ar * y1r - ai * y1i - y2r + Simd::splat(c[j]);
    const V y0i = ar * y1i + ai * y1r - y2i;
    y2r = y1r;
    y2i = y1i;
    y1r = y0r;
    y1i = y0i;
  }
  return {y1r * sr - y1i * si, y1r * si + y1i * sr};
}

// Forward projection of Simd::n points, as lanes::forward.
template <typename Simd>
inline void forward_points(const KruegerCoefficients& c, const double* phi, const double* lam,
                           double* xi, double* eta) {
  using V = typename Simd::V;
  const typename Simd::Pair p = Simd::sincos(Simd::load(phi));
  const typename Simd::Pair l = Simd::sincos(Simd::load(lam));
  // Conformal latitude chi = phi + delta.
  const V delta =
      sin_series<Simd>(c.to_conformal, Simd::splat(2.0) * p.s * p.c, (p.c - p.s) * (p.c + p.s));
  const typename Simd::Pair d = Simd::sincos(delta);
  const V sin_chi = p.s * d.c + p.c * d.s;
  const V cos_chi = p.c * d.c - p.s * d.s;
  // Gauss-Schreiber projection of the conformal sphere: tan xi' = tan chi / cos lambda,
  // tanh eta' = cos chi sin lambda; the double angles follow without further functions.
  const V pp = cos_chi * l.c;
  const V q = cos_chi * l.s;
  const V w = sin_chi * sin_chi + pp * pp;
  const V xip = Simd::atan2(sin_chi, pp);
  const V etap = Simd::atanh(q);
  const V sin2 = Simd::splat(2.0) * sin_chi * pp / w;
  const V cos2 = (pp - sin_chi) * (pp + sin_chi) / w;
  const V sinh2 = Simd::splat(2.0) * q / w;
  const V cosh2 = (Simd::splat(1.0) + q * q) / w;
  const typename Simd::Pair z = complex_series<Simd>(
      c.alpha, cos2 * cosh2, Simd::splat(0.0) - sin2 * sinh2, sin2 * cosh2, cos2 * sinh2);
  Simd::store(xi, xip + z.s);
  Simd::store(eta, etap + z.c);
}

// Reverse projection of Simd::n points, as lanes::reverse.
template <typename Simd>
inline int reverse_points(const KruegerCoefficients& c, const double* xi, const double* eta,
                          double* phi, double* lam) {
  using V = typename Simd::V;
  const typename Simd::Pair x = Simd::sincos(Simd::load(xi));
  const typename Simd::Pair h = sinhcosh<Simd>(Simd::load(eta));
  const V sin2 = Simd::splat(2.0) * x.s * x.c;
  const V cos2 = (x.c - x.s) * (x.c + x.s);
  const V sinh2 = Simd::splat(2.0) * h.s * h.c;
  const V cosh2 = h.c * h.c + h.s * h.s;
  const typename Simd::Pair z = complex_series<Simd>(
      c.beta, cos2 * cosh2, Simd::splat(0.0) - sin2 * sinh2, sin2 * cosh2, cos2 * sinh2);
  // zeta' = zeta - sum beta_j sin 2 j zeta, by the addition theorems.
  const typename Simd::Pair dx = Simd::sincos(Simd::splat(0.0) - z.s);
  const typename Simd::Pair dy = sinhcosh<Simd>(Simd::splat(0.0) - z.c);
  const V sin_xip = x.s * dx.c + x.c * dx.s;
  const V cos_xip = Simd::max(Simd::splat(0.0), x.c * dx.c - x.s * dx.s);
  const V sinh_etap = h.s * dy.c + h.c * dy.s;
  const V cosh_etap = h.c * dy.c + h.s * dy.s;
  const V r = Simd::sqrt(sinh_etap * sinh_etap + cos_xip * cos_xip);
  const int pole = Simd::zero_mask(r);
  // Conformal latitude, then the geodetic one.
  const V sin_chi = sin_xip / cosh_etap;
  const V cos_chi = r / cosh_etap;
  const V delta = sin_series<Simd>(c.to_geodetic, Simd::splat(2.0) * sin_chi * cos_chi,
                                   (cos_chi - sin_chi) * (cos_chi + sin_chi));
  const typename Simd::Pair d = Simd::sincos(delta);
  const V sin_phi = sin_chi * d.c + cos_chi * d.s;
  const V cos_phi = cos_chi * d.c - sin_chi * d.s;
  Simd::store(phi, Simd::atan2(sin_phi, cos_phi));
  Simd::store(lam, Simd::atan2(sinh_etap, cos_xip));
  return pole;
}

}  // namespace
}  // namespace vorda_python::lanes
