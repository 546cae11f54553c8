// SPDX-License-Identifier: MIT
// Where the conversion run puts its grid records.
#pragma once

#include <cstddef>

namespace vorda {

class RecordWriter {
 public:
  virtual ~RecordWriter() = default;

  /// Hands one whole record to the output. Throws when it cannot be written.
  virtual void write_record(const char* data, std::size_t size) = 0;
};

}  // namespace vorda
