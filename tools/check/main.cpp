// SPDX-License-Identifier: MIT
// vorda-check: finds every problem of a survey file before vorda's run, at its line and
// column, and draws the survey on a map when asked.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "files/byte_source.hpp"
#include "survey_check.hpp"
#include "survey_map.hpp"

#include "geodesy/version.h"

namespace {

// The exit statuses that the usage text names.
constexpr int kClean = 0;
constexpr int kWarnings = 1;
constexpr int kErrors = 2;
// Findings of one kind listed before the rest are only counted.
constexpr std::size_t kListed = 20;

constexpr const char* kUsage =
    "Usage: vorda-check [--map MAP.svg] [--all] [--max-distance KM] [FILE | -]\n"
    "Reads the survey file FILE (default \"vorda.txt\"; - the standard input) by the rules of\n"
    "vorda and lists every problem as FILE:LINE:COLUMN: error: ... or warning: ..., then a\n"
    "summary line.\n"
    "Exit status: 0 no findings, 1 warnings only, 2 errors or a file that cannot be read.\n"
    "\n"
    "  --map MAP.svg      also draw the positions, flagged ones in red, on a map in MAP.svg\n"
    "  --all              list every finding (else 20 of each kind, and the count of the rest)\n"
    "  --max-distance KM  a position is far when its nearest other position lies more than\n"
    "                     KM kilometres away (default 5) and more than 10 times as far as\n"
    "                     is usual in the survey\n"
    "  --help             print this text\n"
    "  --version          print the version\n";

// The bytes of an open file descriptor, read in blocks.
class FileSource : public vorda::ByteSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}
  // Retries a read that a signal interrupted; returns the bytes read, 0 at the end of the file, or
  // the negated errno on any other failure.
  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return n;
      if (errno != EINTR) return -errno;
    }
  }

 private:
  int fd_;
};

// Fails when the file cannot be opened, when fewer bytes were written than asked, or when closing
// fails; the file is closed even after a short write.
bool write_whole_file(const char* path, std::string_view bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// Prints `why` and `what` back to back, then the usage text, to the standard error, and gives the
// exit status for errors.
int usage_error(const char* why, const char* what) {
  std::fprintf(stderr, "vorda-check: %s%s\n%s", why, what, kUsage);
  return kErrors;
}

void print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const char* file = nullptr;
  const char* map = nullptr;
  bool all = false;
  vorda_check::CheckOptions options;
  // Arguments are taken in order; --help and --version end the run at once, even after other
  // arguments.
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
      // An option that needs a value cannot be the last argument.
      if (i + 1 == argc) return usage_error("--map needs a file name", "");
      map = argv[++i];
    } else if (argument == "--all") {
      all = true;
    } else if (argument == "--max-distance") {
      if (i + 1 == argc) return usage_error("--max-distance needs a distance in kilometres", "");
      const char* text = argv[++i];
      char* end = nullptr;
      errno = 0;
      // The whole argument must be a finite number of 0 or more: "2.5" gives 2500 metres, while
      // "5km" stops before "km" and is refused.
      const double km = std::strtod(text, &end);
      if (end == text || *end != '\0' || errno != 0 || !std::isfinite(km) || km < 0)
        return usage_error("--max-distance needs a distance in kilometres, not ", text);
      options.max_distance = km * 1000.0;
    } else if (argument.size() > 1 && argument.front() == '-') {
      return usage_error("unknown option ", argv[i]);
    } else if (file != nullptr) {
      return usage_error("more than one file: ", argv[i]);
    } else {
      file = argv[i];
    }
  }
  if (file == nullptr) file = "vorda.txt";
  const bool standard_input = std::string_view(file) == "-";
  const char* const name = standard_input ? "<stdin>" : file;

  // Descriptor 0 is the standard input, which is neither opened nor closed here.
  const int fd = standard_input ? 0 : ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "vorda-check: cannot read %s: %s\n", name, std::strerror(errno));
    return kErrors;
  }
  // A directory opens, but cannot be read: say so before any finding.
  struct stat status {};
  // When fstat fails the check is skipped, and reading reports any failure as a finding.
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fprintf(stderr, "vorda-check: cannot read %s: %s\n", name, std::strerror(EISDIR));
    return kErrors;
  }

  FileSource source(fd);
  // Without --all each kind lists at most kListed findings and counts the rest.
  vorda_check::FindingLog log(all ? vorda_check::FindingLog::kUnlimited : kListed);
  const vorda_check::SurveyCheck check = vorda_check::check_survey(source, log, options);
  if (!standard_input) ::close(fd);

  // First the kept findings in file order, then one line per kind, in enum order, for those only
  // counted.
  for (const vorda_check::Finding& finding : log.listed())
    print(vorda_check::format_finding(name, finding));
  for (std::size_t k = 0; k < vorda_check::kKinds; ++k) {
    const auto kind = static_cast<vorda_check::Kind>(k);
    if (const std::size_t rest = log.unlisted(kind); rest > 0)
      print(std::string(name) + ": " + std::to_string(rest) + " more " +
            vorda_check::kind_name(kind) + " not listed (--all lists every one)\n");
  }
  print(vorda_check::format_summary(name, check.records, log.errors(), log.warnings()));
  // A failed flush means the report may not have reached its reader, so the run ends with the
  // error status.
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "vorda-check: cannot write the report: %s\n", std::strerror(errno));
    return kErrors;
  }

  // The map is written only after the report; failing to write it gives the error status even for
  // a file without findings.
  if (map != nullptr && !write_whole_file(map, vorda_check::render_survey_map(check, name))) {
    std::fprintf(stderr, "vorda-check: cannot write the map %s: %s\n", map, std::strerror(errno));
    return kErrors;
  }
  // Errors outrank warnings; notes do not change the status.
  if (log.errors() > 0) return kErrors;
  return log.warnings() > 0 ? kWarnings : kClean;
}
