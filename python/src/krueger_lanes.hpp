// SPDX-License-Identifier: MIT
// Krüger's series for eight points at a time: the transverse Mercator projection both ways
// on its normalised domain, with SLEEF's vectorised elementary functions (AVX-512F, or AVX2
// and FMA, within 1 ulp) in place of the scalar ones. The points of a batch call that fall outside
// the normalised domain, and every point on a processor without AVX2 and FMA, go to the library's
// scalar evaluation instead; the two agree within a nanometre.
#pragma once

#include <string_view>

namespace vorda_python::lanes {

/// Points per call.
inline constexpr int width = 8;

/// The series coefficients of one ellipsoid (from geodesy's krueger::series).
struct KruegerCoefficients {
  double alpha[6];         ///< conformal sphere to ellipsoid
  double beta[6];          ///< ellipsoid to conformal sphere
  double to_conformal[6];  ///< geodetic to conformal latitude
  double to_geodetic[6];   ///< conformal to geodetic latitude
};

/// Whether this processor runs the kernels: it has AVX-512F, or AVX2 and FMA (which SLEEF's
/// AVX2 functions use).
bool available() noexcept;

/// The kernels in use: "avx512", "avx2", or "none" (the library evaluates every point).
const char* kernel_name() noexcept;

/// Uses the kernels of `name` ("avx512", "avx2" or "none") from now on, for tests that
/// compare each with the library; not while a call runs.
/// @return false, changing nothing, when this processor cannot run them.
bool use_kernels(std::string_view name) noexcept;

/// Projects eight points of the normalised domain: latitude phi in [0, pi/2) and longitude
/// difference lam in [0, pi/2], radians. Results: xi and eta, the northing and easting over
/// k0 A (radians of the rectifying sphere).
void forward(const KruegerCoefficients& c, const double* phi, const double* lam, double* xi,
             double* eta) noexcept;

/// Takes eight points of the normalised domain back: xi in [0, pi/2), eta in [0, 3].
/// Results: latitude phi and longitude difference lam in radians.
/// @return a bit mask of the points that lie on the pole (bit k for point k), whose results
///   are to be found otherwise.
int reverse(const KruegerCoefficients& c, const double* xi, const double* eta, double* phi,
            double* lam) noexcept;

}  // namespace vorda_python::lanes
