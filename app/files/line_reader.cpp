// SPDX-License-Identifier: MIT
#include "files/line_reader.hpp"

#include <cstring>
#include <limits>
#include <new>

namespace vorda {

LineReader::LineReader(ByteSource& source) : source_(source), buffer_(new char[initial_capacity]) {}

bool LineReader::grow() noexcept {
  if (capacity_ > std::numeric_limits<std::size_t>::max() / 2) return false;
  const std::size_t bigger = capacity_ * 2;
  std::unique_ptr<char[]> grown(new (std::nothrow) char[bigger]);
  if (!grown) return false;
  std::memcpy(grown.get(), buffer_.get(), end_);
  buffer_ = std::move(grown);
  capacity_ = bigger;
  return true;
}

LineReader::Status LineReader::next_after_reading(std::string_view& line) {
  if (final_ != Status::line) return final_;
  for (;;) {
    char* const begin = buffer_.get() + begin_;
    const std::size_t unread = end_ - begin_;
    if (const char* lf = find_line_feed(begin + scanned_, unread - scanned_))
      return take_line(begin, lf, line);
    scanned_ = unread;
    if (source_ended_) {
      if (unread == 0) return final_ = Status::end;
      // The end of the stream ends the final line as a line feed would.
      return take_line(begin, begin + unread, line);
    }
    // Move the partial line to the front, enlarge the buffer if the line fills it, and
    // fill the rest from the source.
    if (begin_ > 0) {
      std::memmove(buffer_.get(), begin, unread);
      begin_ = 0;
      end_ = unread;
    }
    if (end_ == capacity_ && !grow()) return final_ = Status::too_long;
    const std::ptrdiff_t n = source_.read(buffer_.get() + end_, capacity_ - end_);
    if (n < 0) {
      read_error_ = static_cast<int>(-n);
      return final_ = Status::error;
    }
    if (n == 0) source_ended_ = true;
    end_ += static_cast<std::size_t>(n);
  }
}

}  // namespace vorda
