// SPDX-License-Identifier: MIT
// One finding of a survey check: where in the file, how grave, and what.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorda_check {

enum class Severity {
  error,    ///< vorda's run would end with a failure here
  warning,  ///< vorda converts it without a word, but a surveyor wants to see it
};

struct Finding {
  std::size_t line;    ///< 1-based line of the file
  std::size_t column;  ///< 1-based column, counted in bytes
  Severity severity;
  std::string message;
};

/// The finding as compilers print theirs, so that editors jump to it:
/// "FILE:LINE:COLUMN: error: MESSAGE" or "... warning: ...", with a line feed.
std::string format_finding(std::string_view file, const Finding& finding);

/// The summary line, e.g. "vorda.txt: 120 records, 1 error, 2 warnings", with a line feed.
std::string format_summary(std::string_view file, std::size_t records, std::size_t errors,
                           std::size_t warnings);

}  // namespace vorda_check
