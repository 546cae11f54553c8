// SPDX-License-Identifier: MIT
// The kernels of Krüger's series four points at a time, compiled for AVX2 and FMA: called
// only where the processor has both (lanes::available_instructions()).
#include <immintrin.h>
#include <sleef.h>

#include "krueger_lanes_kernels.hpp"

namespace vorda_python::lanes {
namespace {

// The Simd adapter that the shared kernels are instantiated with: four doubles per __m256d, and
// SLEEF's 1-ulp AVX2 functions for the transcendental ones.
struct Avx2 {
  using V = __m256d;
  struct Pair {
    V s, c;
  };
  static constexpr int n = 4;
  static V splat(double x) { return _mm256_set1_pd(x); }
  static V load(const double* p) { return _mm256_loadu_pd(p); }
  static void store(double* p, V x) { _mm256_storeu_pd(p, x); }
  static Pair sincos(V x) {
    const Sleef___m256d_2 r = Sleef_sincosd4_u10avx2(x);
    return {r.x, r.y};
  }
  static V atan2(V y, V x) { return Sleef_atan2d4_u10avx2(y, x); }
  static V atanh(V x) { return Sleef_atanhd4_u10avx2(x); }
  static V expm1(V x) { return Sleef_expm1d4_u10avx2(x); }
  static V sqrt(V x) { return _mm256_sqrt_pd(x); }
  static V max(V a, V b) { return _mm256_max_pd(a, b); }
  // Bit k is set where lane k equals zero. -0 counts as zero, and a NaN lane does not, because the
  // comparison is ordered.
  static int zero_mask(V x) { return _mm256_movemask_pd(_mm256_cmp_pd(x, splat(0.0), _CMP_EQ_OQ)); }
};

}  // namespace

void forward_avx2(const KruegerCoefficients& c, const double* phi, const double* lam, double* xi,
                  double* eta) noexcept {
  // A batch of lanes::width points runs as two halves of four, at offsets 0 and 4.
  for (int k = 0; k < width; k += Avx2::n)
    forward_points<Avx2>(c, phi + k, lam + k, xi + k, eta + k);
}

int reverse_avx2(const KruegerCoefficients& c, const double* xi, const double* eta, double* phi,
                 double* lam) noexcept {
  int pole = 0;
  for (int k = 0; k < width; k += Avx2::n)
    pole |= reverse_points<Avx2>(c, xi + k, eta + k, phi + k, lam + k) << k;
  return pole;
}

}  // namespace vorda_python::lanes
