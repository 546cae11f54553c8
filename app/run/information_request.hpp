// SPDX-License-Identifier: MIT
// `vorda --help` and `vorda --version`: the only command lines vorda answers. Any other
// command line is ignored and the conversion runs.
#pragma once

#include <optional>

namespace vorda {

/// Whether the command line is exactly one of the words "--help" or "--version".
bool is_information_request(int argc, const char* const* argv) noexcept;

/// When the command line is exactly one of the words "--help" or "--version", prints the
/// usage or the version on the standard output and returns the exit status: 0, or, when the
/// standard output cannot take the text (closed, a full device, a pipe whose reader has gone,
/// a file-size limit), the system's reason on the standard error stream and status 74. Else
/// returns nothing, and the run goes on.
std::optional<int> answer_information_request(int argc, const char* const* argv);

}  // namespace vorda
