// SPDX-License-Identifier: MIT
// The checks of the fuzz targets: a failed check prints what went wrong and aborts, so that
// libFuzzer keeps the input as a crash. Unlike assert, they stay on in every build type.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vorda::fuzz {

[[noreturn]] inline void check_failed(const char* expression, const char* file, int line,
                                      std::string_view context) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, expression);
  if (!context.empty()) {
    std::fprintf(stderr, "  context: \"");
    for (const char c : context) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 32 && byte < 127 && c != '"' && c != '\\')
        std::fputc(c, stderr);
      else
        std::fprintf(stderr, "\\x%02x", byte);
    }
    std::fprintf(stderr, "\"\n");
  }
  std::abort();
}

}  // namespace vorda::fuzz

/// Aborts with a report when `condition` is false; `context` (a string_view) is shown with
/// every byte outside printable ASCII escaped.
#define FUZZ_CHECK(condition, context)                                                        \
  do {                                                                                        \
    if (!(condition)) ::vorda::fuzz::check_failed(#condition, __FILE__, __LINE__, (context)); \
  } while (false)
