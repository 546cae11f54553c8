// SPDX-License-Identifier: MIT
// The kernels of Krüger's series eight points at a time, compiled for AVX-512F: called only
// where the processor has it (lanes::available_instructions()).
#include <immintrin.h>
#include <sleef.h>

#include "krueger_lanes_kernels.hpp"

namespace vorda_python::lanes {
namespace {

struct Avx512 {
  using V = __m512d;
  struct Pair {
    V s, c;
  };
  static constexpr int n = 8;
  static V splat(double x) { return V{x, x, x, x, x, x, x, x}; }
  static V load(const double* p) { return _mm512_loadu_pd(p); }
  static void store(double* p, V x) { _mm512_storeu_pd(p, x); }
  static Pair sincos(V x) {
    const Sleef___m512d_2 r = Sleef_sincosd8_u10avx512f(x);
    return {r.x, r.y};
  }
  static V atan2(V y, V x) { return Sleef_atan2d8_u10avx512f(y, x); }
  static V atanh(V x) { return Sleef_atanhd8_u10avx512f(x); }
  static V expm1(V x) { return Sleef_expm1d8_u10avx512f(x); }
  // The zero-masked forms: the plain ones read an undefined source, which GCC warns of.
  static V sqrt(V x) { return _mm512_maskz_sqrt_pd(0xFF, x); }
  static V max(V a, V b) { return _mm512_maskz_max_pd(0xFF, a, b); }
  static int zero_mask(V x) {
    return static_cast<int>(_mm512_cmp_pd_mask(x, splat(0.0), _CMP_EQ_OQ));
  }
};

static_assert(Avx512::n == width);

}  // namespace

void forward_avx512(const KruegerCoefficients& c, const double* phi, const double* lam, double* xi,
                    double* eta) noexcept {
  forward_points<Avx512>(c, phi, lam, xi, eta);
}

int reverse_avx512(const KruegerCoefficients& c, const double* xi, const double* eta, double* phi,
                   double* lam) noexcept {
  return reverse_points<Avx512>(c, xi, eta, phi, lam);
}

}  // namespace vorda_python::lanes
