// SPDX-License-Identifier: MIT
// The input file of a run ("vorda.txt", unit 1): opened for reading only, with a read lock,
// and read in blocks by the line reader.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/byte_source.hpp"
#include "files/channel.hpp"

namespace vorda {

class InputFile final : public Channel, public ByteSource {
 public:
  /// @param unit the channel number shown in diagnostics.
  /// @param name the file name, relative to the current directory.
  InputFile(int unit, std::string_view name) noexcept : Channel(unit, name) {}

  /// Opens the existing file for reading only, with a read lock.
  /// @throws ChannelFailure with the condition for the system's reason; open failure when
  ///   another process writes the file under a lock.
  void open();

  /// Reads up to `size` bytes; see ByteSource. An interrupted read is repeated.
  std::ptrdiff_t read(char* buffer, std::size_t size) override;
};

}  // namespace vorda
