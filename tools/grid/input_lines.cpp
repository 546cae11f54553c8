// SPDX-License-Identifier: MIT
#include "input_lines.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorda_grid {
namespace {

constexpr std::size_t kBlock = 1 << 16;

std::string_view without_carriage_return(const char* begin, std::size_t length) {
  if (length > 0 && begin[length - 1] == '\r') --length;
  return {begin, length};
}

}  // namespace

bool InputLines::next(std::string_view& line) {
  for (;;) {
    const char* const data = buffer_.data();
    const std::size_t size = buffer_.size();
    if (const void* lf = std::memchr(data + begin_ + scanned_, '\n', size - begin_ - scanned_)) {
      const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
      line = without_carriage_return(data + begin_, end - begin_);
      begin_ = end + 1;
      scanned_ = 0;
      return true;
    }
    scanned_ = size - begin_;
    if (ended_) {
      if (begin_ == size) return false;
      line = without_carriage_return(data + begin_, size - begin_);
      begin_ = size;
      scanned_ = 0;
      return true;
    }
    // Keep the partial line, drop what was handed out, and read the next block behind it.
    buffer_.erase(0, begin_);
    begin_ = 0;
    const std::size_t kept = buffer_.size();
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
