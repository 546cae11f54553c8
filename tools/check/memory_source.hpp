// SPDX-License-Identifier: MIT
// The bytes of a file already in memory, handed to the line reader in blocks.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "files/byte_source.hpp"

namespace vorda_check {

class MemorySource : public vorda::ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}

  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, rest_.size());
    if (n > 0) std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string_view rest_;
};

}  // namespace vorda_check
