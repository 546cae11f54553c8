// SPDX-License-Identifier: MIT
#include "input_lines.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorda_grid {
namespace {

constexpr std::size_t kBlock = 1 << 16;
// The beginning of a long line kept to show in its error line.
constexpr std::size_t kHead = 64;

std::string_view without_carriage_return(const char* begin, std::size_t length) {
  if (length > 0 && begin[length - 1] == '\r') --length;
  return {begin, length};
}

}  // namespace

void InputLines::end_long_line(std::string_view& line, std::size_t end) {
  const char last = end > begin_ ? buffer_[end - 1] : last_skipped_;
  length_ = skipped_ + (end - begin_) - (last == '\r' ? 1 : 0);
  line = head_;
  too_long_ = true;
  skipping_ = false;
  skipped_ = 0;
}

bool InputLines::next(std::string_view& line) {
  too_long_ = false;
  for (;;) {
    const char* const data = buffer_.data();
    const std::size_t size = buffer_.size();
    if (const void* lf = std::memchr(data + begin_ + scanned_, '\n', size - begin_ - scanned_)) {
      const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
      if (skipping_) {
        end_long_line(line, end);
      } else {
        line = without_carriage_return(data + begin_, end - begin_);
        length_ = line.size();
        too_long_ = length_ > kMaxLineLength;
      }
      begin_ = end + 1;
      scanned_ = 0;
      return true;
    }
    scanned_ = size - begin_;
    if (ended_) {
      if (skipping_) {
        end_long_line(line, size);
        begin_ = size;
        scanned_ = 0;
        return true;
      }
      if (begin_ == size) return false;
      line = without_carriage_return(data + begin_, size - begin_);
      length_ = line.size();
      too_long_ = length_ > kMaxLineLength;
      begin_ = size;
      scanned_ = 0;
      return true;
    }
    if (!skipping_ && size - begin_ > kMaxLineLength + 1) {
      // No line feed within the longest line kept (and a carriage return before one): keep
      // the beginning to show, and from here count the bytes instead of keeping them.
      head_.assign(data + begin_, kHead);
      skipping_ = true;
      skipped_ = 0;
    }
    if (skipping_) {
      skipped_ += size - begin_;
      if (size > begin_) last_skipped_ = buffer_[size - 1];
      buffer_.clear();
    } else {
      // Keep the partial line, drop what was handed out, and read the next block behind it.
      buffer_.erase(0, begin_);
    }
    begin_ = 0;
    const std::size_t kept = buffer_.size();
    scanned_ = kept;
    buffer_.resize(kept + kBlock);
    ssize_t n;
    do {
      n = ::read(fd_, buffer_.data() + kept, kBlock);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      error_ = errno;
      buffer_.resize(kept);
      ended_ = true;
      return false;
    }
    buffer_.resize(kept + static_cast<std::size_t>(n));
    if (n == 0) ended_ = true;
  }
}

}  // namespace vorda_grid
