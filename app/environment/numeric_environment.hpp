// SPDX-License-Identifier: MIT
// The floating-point environment of a run.
#pragma once

namespace vorda {

/// Rounds every result to the nearest double (ties to even) and masks every floating-point
/// exception: overflow gives an infinity, an invalid operation a NaN, and nothing traps.
void fix_numeric_environment() noexcept;

}  // namespace vorda
