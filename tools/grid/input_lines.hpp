// SPDX-License-Identifier: MIT
// Cutting a stream into lines for vorda-grid: a line ends at a line feed, one carriage return
// before it is dropped, and a last line without a line feed is a line as well. A line longer
// than any position line needs is counted, not kept, so that memory stays bounded whatever
// the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorda_grid {

/// The longest line kept, in bytes without its line end: far more than any line of positions.
inline constexpr std::size_t kMaxLineLength = 1 << 16;

class InputLines {
 public:
  /// Reads from the file descriptor `fd`, which the caller keeps open.
  explicit InputLines(int fd) : fd_(fd) {}

  /// Reads the next line into `line`, valid until the next call. For a line longer than
  /// kMaxLineLength, `line` is its beginning only, and too_long() tells so.
  /// @return true for a line; false at the end of the stream or on a read error (error()).
  bool next(std::string_view& line);

  /// Whether the line last read is longer than kMaxLineLength.
  bool too_long() const { return too_long_; }

  /// The length in bytes of the line last read, without its line end.
  std::size_t length() const { return length_; }

  /// The errno of a failed read, or 0.
  int error() const { return error_; }

 private:
  // Hands out the long line being skipped, which ends before `end` in the buffer.
  void end_long_line(std::string_view& line, std::size_t end);

  int fd_;
  std::string buffer_;
  std::size_t begin_ = 0;
  std::size_t scanned_ = 0;
  bool ended_ = false;
  int error_ = 0;
  std::size_t length_ = 0;
  bool too_long_ = false;
  bool skipping_ = false;    // within a long line: its bytes are counted, not kept
  std::string head_;         // the beginning of the long line
  std::size_t skipped_ = 0;  // bytes of the long line before the buffer
  char last_skipped_ = 0;    // the last of those bytes
};

}  // namespace vorda_grid
