// Cutting the input into lines.
//
// Bytes are read in blocks into a line buffer of 8192 bytes that doubles whenever a line
// does not fit, and lines are handed out where they lie in the buffer. A line ends at a line
// feed; one carriage return just before it is dropped. The end of the stream ends a final
// line that has no line feed, in the same way. A line of the single byte 26 marks the end of
// the input.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "byte_source.hpp"

namespace vorda {

class LineReader {
 public:
  enum class Status {
    line,      ///< a line was read
    end,       ///< the input has ended
    too_long,  ///< the line buffer could not be enlarged to hold the line
    error,     ///< the source reported a read error
  };

  /// Size of the line buffer before any line has enlarged it.
  static constexpr std::size_t initial_capacity = 8192;

  explicit LineReader(ByteSource& source);

  /// Reads the next line into `line`, which stays valid until the next call. After the end,
  /// an error or a line too long, every later call returns the same status without reading.
  Status next(std::string_view& line);

 private:
  bool grow() noexcept;

  ByteSource& source_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = initial_capacity;
  std::size_t begin_ = 0;    // start of the unread bytes
  std::size_t scanned_ = 0;  // bytes from begin_ already known to hold no line feed
  std::size_t end_ = 0;      // end of the bytes in the buffer
  bool source_ended_ = false;
  Status final_ = Status::line;  // sticky status once the input is over
};

}  // namespace vorda
