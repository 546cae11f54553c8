// SPDX-License-Identifier: MIT
// Cutting the input into lines.
//
// Bytes are read in blocks into a line buffer of 8192 bytes, and lines are handed out where
// they lie in it. A line ends at a line feed; one carriage return just before it is dropped.
// The end of the stream ends a final line that has no line feed, in the same way. A line of
// the single byte 26 marks the end of the input.
//
// Memory stays the same whatever the input. A line that does not fit the buffer is handed out
// as its first `held_length` bytes, more than any record reads (a position record ends at
// column 43, a text line at column 80), and the rest of it is counted as it is read, not held.
// The count follows a buffer that would double from 8192 bytes to hold the line, up to
// `max_line_length`: a line that fills that much without a line feed is too long.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "files/byte_source.hpp"

namespace vorda {

class LineReader {
 public:
  enum class Status {
    line,      ///< a line was read
    end,       ///< the input has ended
    too_long,  ///< the line reached max_line_length bytes without a line feed
    error,     ///< the source reported a read error (read_error())
  };

  /// Size of the line buffer.
  static constexpr std::size_t buffer_size = 8192;
  /// How much of a line longer than the buffer is handed out: its first bytes.
  static constexpr std::size_t held_length = 256;
  /// The length, in bytes before the line feed, at which a line is too long: 2 GiB, the
  /// buffer size doubled 18 times.
  static constexpr std::size_t max_line_length = std::size_t{1} << 31;

  explicit LineReader(ByteSource& source) noexcept : source_(source) {}

  /// The system error (an errno value) of the read that failed, once next() has returned
  /// Status::error; 0 before.
  int read_error() const noexcept { return read_error_; }

  /// Reads the next line into `line`, which stays valid until the next call; a line longer
  /// than the buffer comes as its first `held_length` bytes. After the end, an error or a
  /// line too long, every later call returns the same status without reading.
  Status next(std::string_view& line) {
    // Nearly every line lies whole in the buffer already: that case is handled here, inline.
    if (final_ == Status::line) {
      const char* const begin = buffer_ + begin_;
      const std::size_t unread = end_ - begin_;
      if (const char* lf = find_line_feed(begin + scanned_, unread - scanned_))
        return take_line(begin, lf, line);
      scanned_ = unread;
    }
    return next_after_reading(line);
  }

 private:
  static constexpr char end_of_input_mark = 26;

  // The first line feed among the `size` bytes at `bytes`, or null.
  static const char* find_line_feed(const char* bytes, std::size_t size) {
    return static_cast<const char*>(std::memchr(bytes, '\n', size));
  }

  // The line from `begin` to `line_end` without one carriage return just before its end.
  static std::string_view without_carriage_return(const char* begin, const char* line_end) {
    if (line_end != begin && line_end[-1] == '\r') --line_end;
    return {begin, static_cast<std::size_t>(line_end - begin)};
  }
  // Whether `line` is the single byte 26 that marks the end of the input.
  static bool is_end_mark(std::string_view line) {
    return line.size() == 1 && line.front() == end_of_input_mark;
  }

  // Hands out the buffered bytes from `begin` to `line_end` (a line feed, or the end of the
  // stream) as the next line.
  Status take_line(const char* begin, const char* line_end, std::string_view& line) {
    begin_ += static_cast<std::size_t>(line_end - begin);
    if (begin_ < end_) ++begin_;  // the line feed
    scanned_ = 0;
    line = without_carriage_return(begin, line_end);
    if (is_end_mark(line)) return final_ = Status::end;
    return Status::line;
  }

  // next() when the buffer holds no whole line: reads from the source until it does, or
  // until the input is over.
  Status next_after_reading(std::string_view& line);
  // The partial line fills the whole buffer: keeps its first bytes and counts the rest.
  Status read_long_line(std::string_view& line);

  ByteSource& source_;
  char buffer_[buffer_size];
  std::size_t begin_ = 0;    // start of the unread bytes
  std::size_t scanned_ = 0;  // bytes from begin_ already known to hold no line feed
  std::size_t end_ = 0;      // end of the bytes in the buffer
  bool source_ended_ = false;
  Status final_ = Status::line;  // sticky status once the input is over
  int read_error_ = 0;
};

}  // namespace vorda
