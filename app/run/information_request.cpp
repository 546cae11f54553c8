// SPDX-License-Identifier: MIT
#include "run/information_request.hpp"

#include <cstdio>
#include <cstring>

namespace vorda {
namespace {

constexpr const char* kUsage =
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

int print(const char* text) {
  const bool written = std::fputs(text, stdout) >= 0;
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

std::optional<int> answer_information_request(int argc, const char* const* argv) {
  if (argc != 2) return std::nullopt;
  if (std::strcmp(argv[1], "--help") == 0) return print(kUsage);
  if (std::strcmp(argv[1], "--version") == 0) return print("vorda " VORDA_VERSION "\n");
  return std::nullopt;
}

}  // namespace vorda
