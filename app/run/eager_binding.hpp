// SPDX-License-Identifier: MIT
// Binding the calls of exception handling while the stack is still shallow.
//
// The dynamic linker binds a call into a shared library (the C++ runtime's into the unwinder,
// the unwinder's into the C library) the first time it is made, and the binding saves the
// processor's registers on the stack: about 2.5 KiB on a processor with AVX-512. The first
// exception of a run is thrown where the run's stack is deepest, on a failure that ends the
// run; under a small stack limit that binding was the frame that did not fit.
#pragma once

namespace vorda {

/// Throws and catches one exception, so that every call that raising and handling an
/// exception makes is bound here, near the top of the stack. Call first thing in main().
void bind_exception_handling() noexcept;

}  // namespace vorda
