// SPDX-License-Identifier: MIT
// vorda-grid: a filter from latitude and longitude to vorda's grid and back, and between
// geodetic and geocentric coordinates, one output line for each input line.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "environment/numeric_environment.hpp"
#include "grid_options.hpp"
#include "input_lines.hpp"
#include "line_conversion.hpp"

#include "geodesy/version.h"

namespace {

// Exit statuses: 0 when every line was converted, 1 when at least one line produced an "error"
// line, and 2 when options, the ellipsoid, opening, reading or writing failed.
constexpr int kConverted = 0;
constexpr int kLineFailed = 1;
constexpr int kFailure = 2;
// Output is handed on in blocks of about this size.
constexpr std::size_t kOutputBlock = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Printed to standard output for --help, and to standard error after the message of an option that
// cannot be parsed.
constexpr const char* kUsage =
    "Usage: vorda-grid [-r] [-u | -g] [-c] [-w] [-z ZONE] [-p N] [--dm | --dms] [--id]\n"
    "                  [--accurate] [--ellipsoid NAME|A,1/F] [--line-buffered] [FILE...]\n"
    "Converts each line of the FILEs (or of the standard input, also named -):\n"
    "  (default)  LAT LON -> X Y on the grid of vorda: the northing and the zone-prefixed\n"
    "             easting, as vorda computes and rounds them\n"
    "  -r         X Y (or a grid record of vorda.xy) -> LAT LON, longitude east 0 to 360\n"
    "  -u         UTM: LAT LON -> ZONE HEMISPHERE EASTING NORTHING (30 N 701277.665\n"
    "             5709417.125); with -r the other way, also from 30N or 30n\n"
    "  -g         LAT LON H -> geocentric X Y Z; with -r, X Y Z -> LAT LON H\n"
    "  -c         add the meridian convergence (degrees) and the point scale\n"
    "  -w         the longitude first: LON LAT on input and, with -r, on output\n"
    "  -z ZONE    project into zone ZONE of vorda's grid (1 to 61), or with -r read the\n"
    "             points as of it; with -u force UTM zone ZONE (1 to 60): UTM zone n is\n"
    "             vorda's zone n + 30 up to 30, n - 30 from 31 on\n"
    "  -p N       N decimals for metres (0 to 9, default 3) and N + 6 for degrees\n"
    "  --dm       with -r, degrees and minutes as vorda's records write them\n"
    "  --dms      with -r, degrees, minutes and seconds: 35d39'29.1000\"N\n"
    "  --id       the first column is a point id, written first\n"
    "  --accurate Krueger's series on vorda's grid instead of vorda's (-u always uses it)\n"
    "  --ellipsoid NAME  grs80 (the default), wgs84, bessel1841, clarke1866, intl1924 or\n"
    "             krassovsky1940; or A,1/F: semi-major axis (metres), inverse flattening\n"
    "  --line-buffered  write each line at once (always done at a terminal)\n"
    "  --help     print this text\n"
    "  --version  print the version\n"
    "LAT and LON are decimal degrees, south and west negative, or degrees, minutes and\n"
    "seconds (35d39'29.1\"N, 35:39:29.1, 31 30 15.2 N 139 44 34.068 E); with hemisphere\n"
    "letters the longitude may come first. Columns are separated by blanks or tabs (each\n"
    "tab ends a cell), or by commas. Text after the numbers is copied after the results;\n"
    "lines starting with # and blank lines are copied, and so is a first line without a\n"
    "coordinate (a header). A line that cannot be converted, or could be read two ways,\n"
    "gives a line starting with \"error\"; the exit status is then 1.\n";

// Writes straight to the descriptor, bypassing stdio buffering. It loops over partial writes and
// retries after EINTR. It returns false on any other error and leaves errno set for the caller's
// strerror.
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
  // Help and version return before any file is opened or the converter is built. A failed flush of
  // their text still gives status 2.
  if (options.help) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? kConverted : kFailure;
  }
  if (options.version) {
    std::fputs("vorda-grid " VORDA_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? kConverted : kFailure;
  }
  // With no FILE arguments, only the standard input is read.
  if (options.files.empty()) options.files.push_back("-");

  // The constructor can throw geodesy::Error for the chosen ellipsoid. The optional lets it be
  // built inside try and still outlive that block.
  std::optional<vorda_grid::LineConverter> made;
  try {
    made.emplace(options, vorda_grid::chosen_ellipsoid(options.ellipsoid));
  } catch (const geodesy::Error& error) {
    std::fprintf(stderr, "vorda-grid: %s\n", error.what());
    return kFailure;
  }
  const vorda_grid::LineConverter& converter = *made;
  // A person at a terminal, or a program that waits for each answer, gets every line at once.
  const bool each_line = options.line_buffered || ::isatty(STDOUT_FILENO) == 1;
  // Output from many lines collects here. The reserve leaves room past one block for the line that
  // crosses it.
  std::string out;
  out.reserve(kOutputBlock + 256);
  int status = kConverted;
  for (const std::string& file : options.files) {
    const bool standard_input = file == "-";
    const int fd = standard_input ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // An unopenable file sets status 2 but does not stop the run; the next file is still read.
    if (fd < 0) {
      std::fprintf(stderr, "vorda-grid: cannot open %s: %s\n", file.c_str(), std::strerror(errno));
      status = kFailure;
      continue;
    }
    vorda_grid::InputLines lines(fd);
    std::string_view line;
    // Reset for each file, so each file's first line gets the byte-order-mark check and the
    // first-line handling of convert.
    bool first_line = true;
    while (lines.next(line)) {
      // A byte-order mark that starts a file (as spreadsheets write it) is no part of its text.
      if (first_line && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
      // A line that InputLines reports as too long is not converted. refuse_long_line receives the
      // length InputLines counted, and its result feeds the status like any other line.
      const bool converted =
          lines.too_long() ? vorda_grid::LineConverter::refuse_long_line(line, lines.length(), out)
                           : converter.convert(line, out, first_line);
      // Status only moves from 0 to 1 here, so an earlier 2 is never lowered.
      if (!converted && status == kConverted) status = kLineFailed;
      first_line = false;
      // Output is flushed once the buffer reaches a block, or after every line when line buffering
      // applies. For example, 65530 bytes plus a 30-byte line makes 65560, at least 65536, which
      // triggers a write.
      if (out.size() >= kOutputBlock || each_line) {
        if (!write_all(out)) {
          // A write failure ends the run at once with status 2, and later input is not read.
          std::fprintf(stderr, "vorda-grid: cannot write: %s\n", std::strerror(errno));
          return kFailure;
        }
        out.clear();
      }
    }
    // A read error is detected only after the lines read so far have been converted. It sets
    // status 2, and the remaining files are still processed.
    if (lines.error() != 0) {
      std::fprintf(stderr, "vorda-grid: cannot read %s: %s\n",
                   standard_input ? "the standard input" : file.c_str(),
                   std::strerror(lines.error()));
      status = kFailure;
    }
    if (!standard_input) ::close(fd);
  }
  // Writes whatever is left after the last file. An empty buffer makes write_all return true
  // without writing.
  if (!write_all(out)) {
    std::fprintf(stderr, "vorda-grid: cannot write: %s\n", std::strerror(errno));
    return kFailure;
  }
  return status;
}
