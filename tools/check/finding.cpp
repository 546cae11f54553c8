// SPDX-License-Identifier: MIT
#include "finding.hpp"

namespace vorda_check {
namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string format_finding(std::string_view file, const Finding& finding) {
  std::string text(file);
  text += ':';
  text += std::to_string(finding.line);
  text += ':';
  text += std::to_string(finding.column);
  text += finding.severity == Severity::error ? ": error: " : ": warning: ";
  text += finding.message;
  text += '\n';
  return text;
}

std::string format_summary(std::string_view file, std::size_t records, std::size_t errors,
                           std::size_t warnings) {
  std::string text(file);
  text += ": " + counted(records, "record", "records") + ", " + counted(errors, "error", "errors") +
          ", " + counted(warnings, "warning", "warnings") + '\n';
  return text;
}

}  // namespace vorda_check
