// SPDX-License-Identifier: MIT
// vorda-grid: a filter from latitude and longitude to vorda's grid and back, and between
// geodetic and geocentric coordinates, one output line for each input line.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "grid_options.hpp"
#include "input_lines.hpp"
#include "line_conversion.hpp"
#include "run/numeric_environment.hpp"

namespace {

constexpr int kConverted = 0;
constexpr int kLineFailed = 1;
constexpr int kFailure = 2;
// Output is handed on in blocks of about this size.
constexpr std::size_t kOutputBlock = 1 << 16;

constexpr const char* kUsage =
    "Usage: vorda-grid [-r] [-g] [-z ZONE] [-p DECIMALS] [FILE...]\n"
    "Converts each line of the FILEs (or of the standard input) on the GRS80 grid of vorda:\n"
    "  (default)  LAT LON, decimal degrees, south and west negative -> X Y, the northing\n"
    "             and the zone-prefixed easting, as vorda computes and rounds them\n"
    "  -r         X Y (or a grid record of vorda.xy) -> LAT LON, longitude east 0 to 360\n"
    "  -g         LAT LON H -> geocentric X Y Z; with -r, X Y Z -> LAT LON H\n"
    "  -z ZONE    project into zone ZONE (1 to 61), or with -r read the points as of it\n"
    "  -p N       N decimals for metres (0 to 9, default 3) and N + 6 for degrees\n"
    "  --help     print this text\n"
    "  --version  print the version\n"
    "A line that cannot be converted gives a line starting with \"error\"; the exit status\n"
    "is then 1.\n";

bool write_all(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  vorda::fix_numeric_environment();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  vorda_grid::GridOptions options;
  std::string why;
  if (!vorda_grid::parse_grid_options(arguments, options, why)) {
    std::fprintf(stderr, "vorda-grid: %s\n%s", why.c_str(), kUsage);
    return kFailure;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? kConverted : kFailure;
  }
  if (options.version) {
    std::fputs("vorda-grid " VORDA_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? kConverted : kFailure;
  }
  if (options.files.empty()) options.files.push_back("-");

  const vorda_grid::LineConverter converter(options);
  std::string out;
  out.reserve(kOutputBlock + 256);
  int status = kConverted;
  for (const std::string& file : options.files) {
    const bool standard_input = file == "-";
    const int fd = standard_input ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      std::fprintf(stderr, "vorda-grid: cannot open %s: %s\n", file.c_str(), std::strerror(errno));
      status = kFailure;
      continue;
    }
    vorda_grid::InputLines lines(fd);
    std::string_view line;
    while (lines.next(line)) {
      if (!converter.convert(line, out) && status == kConverted) status = kLineFailed;
      if (out.size() >= kOutputBlock) {
        if (!write_all(out)) {
          std::fprintf(stderr, "vorda-grid: cannot write: %s\n", std::strerror(errno));
          return kFailure;
        }
        out.clear();
      }
    }
    if (lines.error() != 0) {
      std::fprintf(stderr, "vorda-grid: cannot read %s: %s\n",
                   standard_input ? "the standard input" : file.c_str(),
                   std::strerror(lines.error()));
      status = kFailure;
    }
    if (!standard_input) ::close(fd);
  }
  if (!write_all(out)) {
    std::fprintf(stderr, "vorda-grid: cannot write: %s\n", std::strerror(errno));
    return kFailure;
  }
  return status;
}
