// SPDX-License-Identifier: MIT
#include "run/eager_binding.hpp"

#include <exception>

namespace vorda {
namespace {

struct Binding final : std::exception {};

// Not inlined, so that the throw is a real one through the unwinder.
[[gnu::noinline]] void throw_binding() {
  throw Binding();
}

}  // namespace

void bind_exception_handling() noexcept {
  try {
    throw_binding();
  } catch (const std::exception&) {
    // Bound: nothing else to do.
  }
}

}  // namespace vorda
