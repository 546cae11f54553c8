// SPDX-License-Identifier: MIT
// The choice of kernel, made once from the processor's instruction sets. Compiled for the
// baseline: it only asks the processor and calls through a pointer.
#include "krueger_lanes.hpp"

#include <string_view>

namespace vorda_python::lanes {

// Defined in the files compiled for their instruction sets.
void forward_avx2(const KruegerCoefficients&, const double*, const double*, double*,
                  double*) noexcept;
int reverse_avx2(const KruegerCoefficients&, const double*, const double*, double*,
                 double*) noexcept;
void forward_avx512(const KruegerCoefficients&, const double*, const double*, double*,
                    double*) noexcept;
int reverse_avx512(const KruegerCoefficients&, const double*, const double*, double*,
                   double*) noexcept;

namespace {

// One set of kernel entry points with its name. The default, with null pointers and the name
// "none", stands for no usable kernels, and available() reports it as false.
struct Kernels {
  void (*forward)(const KruegerCoefficients&, const double*, const double*, double*,
                  double*) noexcept = nullptr;
  int (*reverse)(const KruegerCoefficients&, const double*, const double*, double*,
                 double*) noexcept = nullptr;
  const char* name = "none";
};

bool has_avx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

bool has_avx2() {
  __builtin_cpu_init();
  // SLEEF's AVX2 functions need FMA too, so this check requires both.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

Kernels kernels_named(std::string_view name) {
  // A name is honoured only when this processor runs its instruction set. An unknown name, or one
  // whose instructions are absent, gives the empty Kernels.
  if (name == "avx512" && has_avx512()) return {forward_avx512, reverse_avx512, "avx512"};
  if (name == "avx2" && has_avx2()) return {forward_avx2, reverse_avx2, "avx2"};
  return {};
}

Kernels& kernels() {
  // Chosen once, on first use: AVX-512F when present, else AVX2 with FMA, else the empty set named
  // "none". use_kernels writes through the returned reference, so its choice holds for every later
  // call.
  static Kernels chosen = has_avx512() ? kernels_named("avx512") : kernels_named("avx2");
  return chosen;
}

}  // namespace

bool available() noexcept {
  return kernels().forward != nullptr;
}

const char* kernel_name() noexcept {
  return kernels().name;
}

bool use_kernels(std::string_view name) noexcept {
  const Kernels k = kernels_named(name);
  // An unknown or unsupported name returns false before the choice is touched. "none" alone is
  // accepted with null pointers, after which available() is false and callers evaluate every point
  // themselves.
  if (k.forward == nullptr && name != "none") return false;
  kernels() = k;
  return true;
}

void forward(const KruegerCoefficients& c, const double* phi, const double* lam, double* xi,
             double* eta) noexcept {
  // Calls through the chosen pointer without checking it, so callers test available() first.
  kernels().forward(c, phi, lam, xi, eta);
}

int reverse(const KruegerCoefficients& c, const double* xi, const double* eta, double* phi,
            double* lam) noexcept {
  return kernels().reverse(c, xi, eta, phi, lam);
}

}  // namespace vorda_python::lanes
