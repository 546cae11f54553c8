// SPDX-License-Identifier: MIT
#include "environment/numeric_environment.hpp"

#include <fenv.h>

namespace vorda {

// Flags are cleared last, so no exception raised before this call stays recorded.
void fix_numeric_environment() noexcept {
  ::fesetround(FE_TONEAREST);
  ::fedisableexcept(FE_ALL_EXCEPT);
  ::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace vorda
