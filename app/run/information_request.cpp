// SPDX-License-Identifier: MIT
#include "run/information_request.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "run/diagnostics.hpp"
#include "run/write_signals.hpp"

#include "geodesy/version.h"

namespace vorda {
namespace {

constexpr std::string_view kUsage =
    "Usage: vorda\n"
    "Converts the survey positions of \"vorda.txt\" in the current directory (latitude and\n"
    "longitude in degrees and minutes) to grid coordinates on the GRS80 transverse Mercator\n"
    "grid of 6-degree zones, written to \"vorda.xy\". Takes no options: any other command\n"
    "line is ignored. Prints nothing on success; a failure ends the run with a diagnostic\n"
    "on the standard error stream and an exit status of its own.\n"
    "\n"
    "  vorda --help     print this text\n"
    "  vorda --version  print the version\n"
    "\n"
    "See vorda(1), and vorda-check(1) to find every problem of an input file first.\n";

// Joined at compile time by literal concatenation, so VORDA_VERSION must expand to a string
// literal.
constexpr std::string_view kVersion = "vorda " VORDA_VERSION "\n";

// Writes all of `text` to descriptor `fd`. @return 0, or the system error of the write that
// failed.
int write_all(int fd, std::string_view text) noexcept {
  // Loops because write may take only part of the text, and each pass drops the bytes already
  // written. EINTR retries, and a return of 0 with text left is reported as EIO so the loop cannot
  // spin.
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Signals are ignored first, so a pipe whose reader has gone or a size limit makes the write fail
// with an errno value instead of ending the process; that reason then goes, best effort, to the
// standard error stream.
int print(std::string_view text) noexcept {
  ignore_write_signals();
  const int error = write_all(STDOUT_FILENO, text);
  if (error == 0) return 0;
  (void)write_all(STDERR_FILENO, system_text(error));
  return output_error_status;
}

}  // namespace

// argc is tested first, so argv[1] is read only when it exists.
bool is_information_request(int argc, const char* const* argv) noexcept {
  return argc == 2 &&
         (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0);
}

std::optional<int> answer_information_request(int argc, const char* const* argv) {
  if (!is_information_request(argc, argv)) return std::nullopt;
  return print(std::strcmp(argv[1], "--help") == 0 ? kUsage : kVersion);
}

}  // namespace vorda
