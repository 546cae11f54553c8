// SPDX-License-Identifier: MIT
// `vorda --help` and `vorda --version`: the only command lines vorda answers. Any other
// command line is ignored and the conversion runs.
#pragma once

#include <optional>

namespace vorda {

/// When the command line is exactly one of the words "--help" or "--version", prints the
/// usage or the version on the standard output and returns the exit status (0, or 1 when
/// the standard output cannot be written); else returns nothing, and the run goes on.
std::optional<int> answer_information_request(int argc, const char* const* argv);

}  // namespace vorda
