// SPDX-License-Identifier: MIT
// vorda-check: finds every problem of a survey file before vorda's run, at its line and
// column, and draws the survey on a map when asked.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "survey_check.hpp"
#include "survey_map.hpp"

#include "geodesy/version.h"

namespace {

constexpr int kClean = 0;
constexpr int kWarnings = 1;
constexpr int kErrors = 2;

constexpr const char* kUsage =
    "Usage: vorda-check [--map MAP.svg] [FILE]\n"
    "Reads the survey file FILE (default \"vorda.txt\") by the rules of vorda and lists every\n"
    "problem as FILE:LINE:COLUMN: error: ... or warning: ..., then a summary line.\n"
    "Exit status: 0 no findings, 1 warnings only, 2 errors or a file that cannot be read.\n"
    "\n"
    "  --map MAP.svg  also draw the positions, flagged ones in red, on a map in MAP.svg\n"
    "  --help         print this text\n"
    "  --version      print the version\n";

// Reads the whole file; false with errno set when it cannot be read.
bool read_whole_file(const char* path, std::string& bytes) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A regular file is read into room for all of it at once.
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
    bytes.reserve(static_cast<std::size_t>(status.st_size));
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      errno = error;
      return false;
    }
    if (n == 0) break;
    bytes.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool write_whole_file(const char* path, std::string_view bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

int usage_error(const char* why, const char* what) {
  std::fprintf(stderr, "vorda-check: %s%s\n%s", why, what, kUsage);
  return kErrors;
}

}  // namespace

int main(int argc, char** argv) {
  const char* file = nullptr;
  const char* map = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? kClean : kErrors;
    }
    if (argument == "--version") {
      std::fputs("vorda-check " VORDA_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? kClean : kErrors;
    }
    if (argument == "--map") {
      if (i + 1 == argc) return usage_error("--map needs a file name", "");
      map = argv[++i];
    } else if (argument.size() > 1 && argument.front() == '-') {
      return usage_error("unknown option ", argv[i]);
    } else if (file != nullptr) {
      return usage_error("more than one file: ", argv[i]);
    } else {
      file = argv[i];
    }
  }
  if (file == nullptr) file = "vorda.txt";

  std::string bytes;
  if (!read_whole_file(file, bytes)) {
    std::fprintf(stderr, "vorda-check: cannot read %s: %s\n", file, std::strerror(errno));
    return kErrors;
  }

  const vorda_check::SurveyCheck check = vorda_check::check_survey(bytes);
  std::size_t errors = 0;
  for (const vorda_check::Finding& finding : check.findings) {
    if (finding.severity == vorda_check::Severity::error) ++errors;
    const std::string line = vorda_check::format_finding(file, finding);
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  const std::size_t warnings = check.findings.size() - errors;
  const std::string summary = vorda_check::format_summary(file, check.records, errors, warnings);
  std::fwrite(summary.data(), 1, summary.size(), stdout);
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "vorda-check: cannot write the report: %s\n", std::strerror(errno));
    return kErrors;
  }

  if (map != nullptr && !write_whole_file(map, vorda_check::render_survey_map(check.positions))) {
    std::fprintf(stderr, "vorda-check: cannot write the map %s: %s\n", map, std::strerror(errno));
    return kErrors;
  }
  if (errors > 0) return kErrors;
  return warnings > 0 ? kWarnings : kClean;
}
