// SPDX-License-Identifier: MIT
#include "record_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "files/byte_source.hpp"
#include "files/line_reader.hpp"
#include "geodesy/errors.hpp"
#include "records/grid_record.hpp"
#include "records/position_record.hpp"
#include "records/position_to_grid.hpp"

namespace vorda_python {
namespace {

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) noexcept : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const noexcept { return fd_; }
  // Closes the descriptor now; returns the errno of a failed close, 0 for none.
  int close() noexcept {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Opens `path` with `flags` (and `mode` when it is created); an open that a signal
// interrupts (a named pipe waits for its other end) lets `signals` answer, then goes on.
Descriptor open_file(const std::string& path, int flags, const SignalCheck& signals,
                     mode_t mode = 0) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags, mode);
    if (fd >= 0) return Descriptor(fd);
    if (errno != EINTR) throw FileFailure(errno, path);
    signals(true);
  }
}

// Opens `path` for reading; a directory is refused, as reading one fails.
Descriptor open_for_reading(const std::string& path, struct stat& status,
                            const SignalCheck& signals) {
  Descriptor file = open_file(path, O_RDONLY | O_CLOEXEC, signals);
  if (::fstat(file.get(), &status) != 0) throw FileFailure(errno, path);
  if (S_ISDIR(status.st_mode)) throw FileFailure(EISDIR, path);
  return file;
}

// The bytes of a file, read in the blocks the line reader asks for.
class FileSource : public vorda::ByteSource {
 public:
  FileSource(int fd, const SignalCheck& signals) : fd_(fd), signals_(signals) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return n;
      if (errno != EINTR) return -static_cast<std::ptrdiff_t>(errno);
      signals_(true);
    }
  }

 private:
  int fd_;
  const SignalCheck& signals_;
};

// The conditions a record file can end a run with: the message number and the words of
// vorda's diagnostic for it (without its unit and file).
struct Condition {
  int number;
  const char* words;
};
constexpr Condition kRecordTooLong{22, "input record too long"};
constexpr Condition kEndOfFile{24, "end-of-file during read"};
constexpr Condition kOpenFailure{30, "open failure"};
constexpr Condition kReadError{39, "error during read"};
constexpr Condition kConversionError{64, "input conversion error"};

[[noreturn]] void fail(Condition condition, std::size_t line, const std::string& path,
                       int system_error = 0) {
  std::string message = path + ":" + std::to_string(line) + ": " + condition.words;
  if (system_error != 0) message += std::string(" (") + std::strerror(system_error) + ")";
  throw RecordFailure(condition.number, line, system_error, message);
}

// Lines of a file with their numbers, failing as the converter fails on each reading status
// other than a line.
class NumberedLines {
 public:
  NumberedLines(int fd, const std::string& path, const SignalCheck& signals)
      : signals_(signals), source_(fd, signals), reader_(source_), path_(path) {}

  // The next line; false at the end of the input.
  bool next(std::string_view& line) {
    if (number_ % kLinesBetweenChecks == 0) signals_(false);
    switch (reader_.next(line)) {
      case vorda::LineReader::Status::line:
        ++number_;
        return true;
      case vorda::LineReader::Status::end:
        return false;
      case vorda::LineReader::Status::too_long:
        fail(kRecordTooLong, number_ + 1, path_);
      case vorda::LineReader::Status::error:
        fail(kReadError, number_ + 1, path_, reader_.read_error());
    }
    return false;
  }

  // Reads the next position record and the text line after it; false at the normal end of
  // the input, where a position record would begin.
  bool next_position(vorda::PositionRecord& record) {
    std::string_view line;
    if (!next(line)) return false;
    const std::optional<vorda::PositionRecord> read = vorda::parse_position_record(line);
    if (!read) fail(kConversionError, number_, path_);
    std::string_view text;
    if (!next(text)) fail(kEndOfFile, number_, path_);
    record = *read;
    return true;
  }

  std::size_t number() const noexcept { return number_; }
  const std::string& path() const noexcept { return path_; }

 private:
  static constexpr std::size_t kLinesBetweenChecks = 256;

  const SignalCheck& signals_;
  FileSource source_;
  vorda::LineReader reader_;
  std::string path_;
  std::size_t number_ = 0;  // lines read
};

// --- Grid records -------------------------------------------------------------------------

constexpr std::size_t kGridLineLength = vorda::grid_record_size - 2;  // without CR LF
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool all_of(std::string_view text, char c) {
  return !text.empty() && text.find_first_not_of(c) == std::string_view::npos;
}

// Text of a right-justified field without its leading blanks.
std::string_view trimmed(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : field.substr(first);
}

bool is_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// An integer field of a grid record: blanks, an optional "-", digits.
std::optional<double> grid_integer(std::string_view field) {
  if (all_of(field, '*')) return kNaN;
  const std::string_view text = trimmed(field);
  const std::string_view digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
  if (!is_digits(digits)) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A fixed-point field of a grid record with `decimals` decimals: blanks, an optional "-",
// digits, ".", the decimals; or asterisks, " NaN", " Infinity", " -Infinity" and blanks.
std::optional<double> grid_fixed(std::string_view field, std::size_t decimals) {
  if (all_of(field, '*')) return kNaN;
  std::string_view text = trimmed(field);
  const std::size_t last = text.find_last_not_of(' ');
  text = last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
  if (field.size() > text.size() && field[0] == ' ' && field.substr(1, text.size()) == text) {
    if (text == "NaN") return kNaN;
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  if (trimmed(field).size() != text.size()) return std::nullopt;  // blanks behind a number
  const std::string_view magnitude = !text.empty() && text[0] == '-' ? text.substr(1) : text;
  const std::size_t point = magnitude.find('.');
  if (point == std::string_view::npos || !is_digits(magnitude.substr(0, point)) ||
      magnitude.size() - point - 1 != decimals || !is_digits(magnitude.substr(point + 1)))
    return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads one grid record into the columns; false when the line is no grid record.
bool read_grid_line(std::string_view line, GridColumns& columns) {
  if (line.size() != kGridLineLength || line[8] != ' ' || line[23] != ' ' || line[38] != ' ' ||
      line[39] != ' ')
    return false;
  const std::optional<double> no = grid_integer(line.substr(0, 8));
  const std::optional<double> latdeg = grid_integer(line.substr(10, 3));
  const std::optional<double> latmin = grid_fixed(line.substr(13, 10), 5);
  const std::optional<double> londeg = grid_integer(line.substr(25, 3));
  const std::optional<double> lonmin = grid_fixed(line.substr(28, 10), 5);
  const std::optional<double> x = grid_fixed(line.substr(40, 16), 3);
  const std::optional<double> y = grid_fixed(line.substr(56, 16), 3);
  // The point number comes from a field of five columns: it always fits its eight.
  if (!no || !std::isfinite(*no) || *no < std::numeric_limits<std::int32_t>::min() ||
      *no > std::numeric_limits<std::int32_t>::max() || !latdeg || !latmin || !londeg || !lonmin ||
      !x || !y)
    return false;
  columns.no.push_back(static_cast<std::int32_t>(*no));
  columns.ns.push_back(line[9]);
  columns.latdeg.push_back(*latdeg);
  columns.latmin.push_back(*latmin);
  columns.ew.push_back(line[24]);
  columns.londeg.push_back(*londeg);
  columns.lonmin.push_back(*lonmin);
  columns.x.push_back(*x);
  columns.y.push_back(*y);
  return true;
}

// --- Writing ------------------------------------------------------------------------------

// The target of a conversion: records collected into blocks and written in whole blocks.
// A regular file is cut behind the first block written, as the converter cuts it behind its
// first record, and emptied at the end of a conversion without records; a device or a pipe
// has no length to cut.
class GridTarget {
 public:
  GridTarget(int fd, std::string path, bool regular, const SignalCheck& signals)
      : fd_(fd), path_(std::move(path)), regular_(regular), signals_(signals) {
    buffer_.reserve(kBlock);
  }

  void add(const char* record, std::size_t size) {
    buffer_.append(record, size);
    if (buffer_.size() >= kBlock) flush();
  }

  void flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
      const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0) {
        if (errno != EINTR) throw FileFailure(errno, path_);
        // A pipe whose reader is slow: a signal is answered between two records, so that
        // what its handler throws leaves whole records only.
        if (done % vorda::grid_record_size == 0) signals_(true);
        continue;
      }
      done += static_cast<std::size_t>(n);
    }
    written_ += done;
    buffer_.clear();
    if (regular_ && !cut_ && written_ > 0) {
      if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) throw FileFailure(errno, path_);
      cut_ = true;
    }
  }

  // At the normal end of a conversion: a regular file that got no record is emptied, so
  // that it holds exactly this conversion's records, as the converter leaves it.
  void finish() {
    flush();
    if (regular_ && written_ == 0 && ::ftruncate(fd_, 0) != 0) throw FileFailure(errno, path_);
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  int fd_;
  std::string path_;
  bool regular_;
  const SignalCheck& signals_;
  std::string buffer_;
  std::size_t written_ = 0;
  bool cut_ = false;
};

}  // namespace

PositionColumns read_positions(const std::string& path, const SignalCheck& signals) {
  struct stat status {};
  Descriptor file = open_for_reading(path, status, signals);
  NumberedLines lines(file.get(), path, signals);
  PositionColumns columns;
  vorda::PositionRecord r;
  while (lines.next_position(r)) {
    columns.no.push_back(r.no);
    columns.ns.push_back(r.ns);
    columns.latdeg.push_back(r.latdeg);
    columns.latmin.push_back(r.latmin);
    columns.ew.push_back(r.ew);
    columns.londeg.push_back(r.londeg);
    columns.lonmin.push_back(r.lonmin);
    // Degrees and minutes joined as the converter joins them; only the upper-case letters
    // turn the value.
    const double lat = static_cast<double>(r.latdeg) + r.latmin / 60.0;
    const double lon = static_cast<double>(r.londeg) + r.lonmin / 60.0;
    columns.lat.push_back(r.ns == 'S' ? -lat : lat);
    columns.lon.push_back(r.ew == 'W' ? -lon : lon);
  }
  return columns;
}

GridColumns read_grid(const std::string& path, const SignalCheck& signals) {
  struct stat status {};
  Descriptor file = open_for_reading(path, status, signals);
  NumberedLines lines(file.get(), path, signals);
  GridColumns columns;
  std::string_view line;
  while (lines.next(line)) {
    if (!read_grid_line(line, columns)) fail(kConversionError, lines.number(), path);
  }
  return columns;
}

std::size_t convert(const std::string& source, const std::string& target,
                    const SignalCheck& signals) {
  struct stat source_status {};
  Descriptor input = open_for_reading(source, source_status, signals);
  // Created when missing, not shortened at open: a failure before the first record leaves
  // an existing target as it was.
  Descriptor output = open_file(target, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, signals, 0666);
  struct stat target_status {};
  if (::fstat(output.get(), &target_status) != 0) throw FileFailure(errno, target);
  const bool regular = S_ISREG(target_status.st_mode);
  if (regular && target_status.st_dev == source_status.st_dev &&
      target_status.st_ino == source_status.st_ino)
    fail(kOpenFailure, 0, target);

  NumberedLines lines(input.get(), source, signals);
  GridTarget grid(output.get(), target, regular, signals);
  std::size_t records = 0;
  char record[vorda::grid_record_size];
  vorda::PositionRecord position;
  try {
    while (lines.next_position(position)) {
      try {
        vorda::grid_record_for(position, record);
      } catch (const geodesy::MathError& error) {
        throw RecordFailure(
            0, lines.number() - 1, 0,
            source + ":" + std::to_string(lines.number() - 1) + ": run-time error M" +
                std::to_string(static_cast<int>(error.kind())) + ": MATH - " + error.function() +
                ": " + geodesy::kind_name(error.kind()) + " error");
      }
      grid.add(record, sizeof record);
      ++records;
    }
  } catch (const RecordFailure&) {
    grid.flush();  // the records before the failure stay in the target
    throw;
  }
  // What `signals` throws (Ctrl-C) passes without a flush: the target keeps the whole blocks
  // of whole records written before it, and a write that waits is not waited for again.
  grid.finish();
  if (const int error = output.close(); error != 0) throw FileFailure(error, target);
  return records;
}

}  // namespace vorda_python
