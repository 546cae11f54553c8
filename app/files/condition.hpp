// SPDX-License-Identifier: MIT
// The conditions that end a run, with their message numbers and catalogue texts.
#pragma once

#include <cstdint>

namespace vorda {

/// Message numbers of the reportable conditions.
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
  console_event = 200,
  zero_to_negative_power = 696,
};

/// Catalogue text of a condition. The channel conditions hold "%d" for the unit number and
/// "%s" for the file's full path; the console event holds "%s" for the event name.
const char* catalogue_text(Condition condition) noexcept;

/// Whether the condition is severe (it ends the run); the console event notice is an error.
constexpr bool is_severe(Condition condition) noexcept {
  return condition != Condition::console_event;
}

/// Process exit status of a severe condition: the low 8 bits of its condition value, which
/// for every condition here is the low 8 bits of its message number.
constexpr int exit_status(Condition condition) noexcept {
  return static_cast<int>(static_cast<std::uint16_t>(condition) & 0xFFu);
}

/// Exit status after a math diagnostic.
inline constexpr int math_error_status = 3;

/// Exit status of a run that the system could not carry: the standard streams could not be
/// made safe, the console-event thread could not start, memory ran out, or anything else
/// failed that no condition names. It is EX_OSERR of <sysexits.h>, the customary status of an
/// operating system error.
inline constexpr int system_failure_status = 71;

/// Exit status of `--help` or `--version` when the standard output cannot take the text. It
/// is EX_IOERR of <sysexits.h>, the customary status of an output error; no condition or
/// console event ends a run with it.
inline constexpr int output_error_status = 74;

/// Condition for an open refused with the system error `error` (an errno value).
Condition open_failure_condition(int error) noexcept;

}  // namespace vorda
