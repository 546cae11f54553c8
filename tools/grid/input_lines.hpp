// SPDX-License-Identifier: MIT
// Cutting a stream into lines for vorda-grid: a line ends at a line feed, one carriage return
// before it is dropped, and a last line without a line feed is a line as well.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorda_grid {

class InputLines {
 public:
  /// Reads from the file descriptor `fd`, which the caller keeps open.
  explicit InputLines(int fd) : fd_(fd) {}

  /// Reads the next line into `line`, valid until the next call.
  /// @return true for a line; false at the end of the stream or on a read error (error()).
  bool next(std::string_view& line);

  /// The errno of a failed read, or 0.
  int error() const { return error_; }

 private:
  int fd_;
  std::string buffer_;
  std::size_t begin_ = 0;
  std::size_t scanned_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace vorda_grid
