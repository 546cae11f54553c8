// SPDX-License-Identifier: MIT
// Where the line reader takes its bytes from.
#pragma once

#include <cstddef>

namespace vorda {

/// A stream of bytes read in blocks.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  /// Reads up to `size` bytes into `buffer`.
  /// @return the number of bytes read, 0 at the end of the stream, or for an error minus the
  ///   system error (an errno value) that caused it.
  virtual std::ptrdiff_t read(char* buffer, std::size_t size) = 0;
};

}  // namespace vorda
