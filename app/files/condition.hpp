// SPDX-License-Identifier: MIT
// The conditions that end a run on one of its channels, by message number.
#pragma once

#include <cstdint>

namespace vorda {

/// Message numbers of the conditions raised on a channel: by the file layer for an open, a
/// read or a write, and by the conversion for a line it cannot take.
enum class Condition : std::uint16_t {
  permission_denied = 9,
  record_too_long = 22,
  end_of_file = 24,
  file_not_found = 29,
  open_failure = 30,
  write_error = 38,
  read_error = 39,
  no_such_device = 42,
  file_name_error = 43,
  write_to_read_only = 47,
  conversion_error = 64,
};

/// Condition for an open refused with the system error `error` (an errno value).
Condition open_failure_condition(int error) noexcept;

}  // namespace vorda
