// SPDX-License-Identifier: MIT
#include "files/line_reader.hpp"

#include <algorithm>
#include <cstring>

namespace vorda {

LineReader::Status LineReader::next_after_reading(std::string_view& line) {
  if (final_ != Status::line) return final_;
  for (;;) {
    char* const begin = buffer_ + begin_;
    const std::size_t unread = end_ - begin_;
    if (const char* lf = find_line_feed(begin + scanned_, unread - scanned_))
      return take_line(begin, lf, line);
    scanned_ = unread;
    if (source_ended_) {
      if (unread == 0) return final_ = Status::end;
      // The end of the stream ends the final line as a line feed would.
      return take_line(begin, begin + unread, line);
    }
    // Move the partial line to the front and fill the rest of the buffer from the source.
    if (begin_ > 0) {
      std::memmove(buffer_, begin, unread);
      begin_ = 0;
      end_ = unread;
    }
    if (end_ == buffer_size) return read_long_line(line);
    const std::ptrdiff_t n = source_.read(buffer_ + end_, buffer_size - end_);
    if (n < 0) {
      read_error_ = static_cast<int>(-n);
      return final_ = Status::error;
    }
    if (n == 0) source_ended_ = true;
    end_ += static_cast<std::size_t>(n);
  }
}

LineReader::Status LineReader::read_long_line(std::string_view& line) {
  // The line's first bytes stay at the front of the buffer; the rest of the buffer takes the
  // bytes that follow, block by block, until one of them is the line feed.
  static_assert(held_length >= 2 && held_length < buffer_size);
  std::size_t length = buffer_size;  // bytes of the line so far
  char* const block = buffer_ + held_length;
  for (;;) {
    if (length >= max_line_length) return final_ = Status::too_long;
    // Never past the limit: a line feed in this block ends a line shorter than it.
    const std::size_t room = std::min(buffer_size - held_length, max_line_length - length);
    const std::ptrdiff_t n = source_.read(block, room);
    if (n < 0) {
      read_error_ = static_cast<int>(-n);
      return final_ = Status::error;
    }
    // Longer than a held line by far: never the end-of-input mark, and its carriage return,
    // if any, is not among the bytes handed out.
    line = std::string_view(buffer_, held_length);
    scanned_ = 0;
    if (n == 0) {  // the end of the stream ends the line
      source_ended_ = true;
      begin_ = end_ = held_length;
      return Status::line;
    }
    const std::size_t got = static_cast<std::size_t>(n);
    if (const char* lf = find_line_feed(block, got)) {
      begin_ = static_cast<std::size_t>(lf - buffer_) + 1;
      end_ = held_length + got;
      return Status::line;
    }
    length += got;
  }
}

}  // namespace vorda
