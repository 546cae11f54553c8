// SPDX-License-Identifier: MIT
// Compiled for AVX2 and FMA: nothing here may be called before available() says so, and the
// file defines no inline function or template that other files instantiate too.
#include "krueger_lanes.hpp"

#include <immintrin.h>
#include <sleef.h>

namespace vorda_python::lanes {
namespace {

using v4 = __m256d;

inline v4 splat(double x) {
  return _mm256_set1_pd(x);
}

struct Pair {
  v4 s, c;
};

inline Pair sincos(v4 x) {
  const Sleef___m256d_2 r = Sleef_sincosd4_u10avx2(x);
  return Pair{r.x, r.y};
}

// sinh and cosh of x >= 0 from expm1, free of the cancellation of (e^x - e^-x) / 2.
inline Pair sinhcosh(v4 x) {
  const v4 m = Sleef_expm1d4_u10avx2(x);  // e^x - 1
  const v4 e = m + splat(1.0);
  return Pair{splat(0.5) * (m + m / e), splat(0.5) * (e + splat(1.0) / e)};
}

// Clenshaw's sum of c[0] sin 2x + ... + c[5] sin 12x, given sin 2x and cos 2x.
inline v4 sin_series(const double (&c)[6], v4 sin2, v4 cos2) {
  const v4 a = splat(2.0) * cos2;
  v4 b1 = splat(0.0);
  v4 b2 = splat(0.0);
  for (int j = 5; j >= 0; --j) {
    const v4 b0 = a * b1 - b2 + splat(c[j]);
    b2 = b1;
    b1 = b0;
  }
  return b1 * sin2;
}

// sum c_j sin 2 j zeta over the complex angle 2 zeta, given cos 2 zeta = (cr, ci) and
// sin 2 zeta = (sr, si): the real and imaginary parts.
inline Pair complex_series(const double (&c)[6], v4 cr, v4 ci, v4 sr, v4 si) {
  const v4 ar = splat(2.0) * cr;
  const v4 ai = splat(2.0) * ci;
  v4 y1r = splat(0.0), y1i = splat(0.0), y2r = splat(0.0), y2i = splat(0.0);
  for (int j = 5; j >= 0; --j) {
    const v4 y0r = ar * y1r - ai * y1i - y2r + splat(c[j]);
    const v4 y0i = ar * y1i + ai * y1r - y2i;
    y2r = y1r;
    y2i = y1i;
    y1r = y0r;
    y1i = y0i;
  }
  return Pair{y1r * sr - y1i * si, y1r * si + y1i * sr};
}

}  // namespace

bool available() noexcept {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

void forward(const KruegerCoefficients& c, const double* phi, const double* lam, double* xi,
             double* eta) noexcept {
  const Pair p = sincos(_mm256_loadu_pd(phi));
  const Pair l = sincos(_mm256_loadu_pd(lam));
  // Conformal latitude chi = phi + delta.
  const v4 delta = sin_series(c.to_conformal, splat(2.0) * p.s * p.c, (p.c - p.s) * (p.c + p.s));
  const Pair d = sincos(delta);
  const v4 sin_chi = p.s * d.c + p.c * d.s;
  const v4 cos_chi = p.c * d.c - p.s * d.s;
  // Gauss-Schreiber projection of the conformal sphere.
  const v4 pp = cos_chi * l.c;
  const v4 q = cos_chi * l.s;
  const v4 w = sin_chi * sin_chi + pp * pp;
  const v4 xip = Sleef_atan2d4_u10avx2(sin_chi, pp);
  const v4 etap = Sleef_atanhd4_u10avx2(q);
  const v4 sin2 = splat(2.0) * sin_chi * pp / w;
  const v4 cos2 = (pp - sin_chi) * (pp + sin_chi) / w;
  const v4 sinh2 = splat(2.0) * q / w;
  const v4 cosh2 = (splat(1.0) + q * q) / w;
  const Pair z =
      complex_series(c.alpha, cos2 * cosh2, splat(0.0) - sin2 * sinh2, sin2 * cosh2, cos2 * sinh2);
  _mm256_storeu_pd(xi, xip + z.s);
  _mm256_storeu_pd(eta, etap + z.c);
}

int reverse(const KruegerCoefficients& c, const double* xi, const double* eta, double* phi,
            double* lam) noexcept {
  const Pair x = sincos(_mm256_loadu_pd(xi));
  const Pair h = sinhcosh(_mm256_loadu_pd(eta));
  const v4 sin2 = splat(2.0) * x.s * x.c;
  const v4 cos2 = (x.c - x.s) * (x.c + x.s);
  const v4 sinh2 = splat(2.0) * h.s * h.c;
  const v4 cosh2 = h.c * h.c + h.s * h.s;
  const Pair z =
      complex_series(c.beta, cos2 * cosh2, splat(0.0) - sin2 * sinh2, sin2 * cosh2, cos2 * sinh2);
  // zeta' = zeta - sum beta_j sin 2 j zeta, by the addition theorems.
  const Pair dx = sincos(splat(0.0) - z.s);
  const v4 dy_arg = splat(0.0) - z.c;
  // sinh and cosh of a small value of either sign: odd and even in it.
  const v4 sign = _mm256_and_pd(dy_arg, splat(-0.0));
  const Pair dy_abs = sinhcosh(_mm256_andnot_pd(splat(-0.0), dy_arg));
  const v4 dy_s = _mm256_xor_pd(dy_abs.s, sign);
  const v4 sin_xip = x.s * dx.c + x.c * dx.s;
  const v4 cos_xip = _mm256_max_pd(splat(0.0), x.c * dx.c - x.s * dx.s);
  const v4 sinh_etap = h.s * dy_abs.c + h.c * dy_s;
  const v4 cosh_etap = h.c * dy_abs.c + h.s * dy_s;
  const v4 r = _mm256_sqrt_pd(sinh_etap * sinh_etap + cos_xip * cos_xip);
  const int pole = _mm256_movemask_pd(_mm256_cmp_pd(r, splat(0.0), _CMP_EQ_OQ));
  const v4 sin_chi = sin_xip / cosh_etap;
  const v4 cos_chi = r / cosh_etap;
  const v4 delta = sin_series(c.to_geodetic, splat(2.0) * sin_chi * cos_chi,
                              (cos_chi - sin_chi) * (cos_chi + sin_chi));
  const Pair d = sincos(delta);
  const v4 sin_phi = sin_chi * d.c + cos_chi * d.s;
  const v4 cos_phi = cos_chi * d.c - sin_chi * d.s;
  _mm256_storeu_pd(phi, Sleef_atan2d4_u10avx2(sin_phi, cos_phi));
  _mm256_storeu_pd(lam, Sleef_atan2d4_u10avx2(sinh_etap, cos_xip));
  return pole;
}

}  // namespace vorda_python::lanes
