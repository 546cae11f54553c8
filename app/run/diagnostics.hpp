// SPDX-License-Identifier: MIT
// What a run writes to the standard error stream and the exit status it ends with: the
// message catalogue, the diagnostic lines and the statuses. Pure text: nothing here writes.
#pragma once

#include <string>
#include <string_view>

#include "files/channel_failure.hpp"
#include "files/condition.hpp"

namespace vorda {

/// The word that begins every condition line and system line.
inline constexpr std::string_view diagnostic_tag = "vorda";

/// Message number of the console event notice, a condition of severity error.
inline constexpr unsigned console_event_message = 200;

/// Catalogue text of a channel condition, with "%d" for the unit number and "%s" for the
/// file's full path.
const char* catalogue_text(Condition condition) noexcept;

/// Catalogue text of the console event notice, with "%s" for the event name.
inline constexpr const char* console_event_text = "program aborting due to %s event";

/// Process exit status of a channel condition: the low 8 bits of its condition value, which
/// for every channel condition is its message number.
constexpr int exit_status(Condition condition) noexcept {
  return static_cast<int>(static_cast<unsigned>(condition) & 0xFFu);
}

/// Exit status after a math diagnostic.
inline constexpr int math_error_status = 3;

/// Exit status of a run that could not be set up: the standard streams could not be made
/// safe, or the console-event thread could not start. It is EX_OSERR of <sysexits.h>, the
/// customary status of an operating system error.
inline constexpr int setup_failure_status = 71;

/// "vorda: <the system's text for error>\n".
std::string system_line(int error);

/// "vorda: severe (<n>): <text>\n" for a channel condition, the placeholders filled with the
/// unit number and the full path.
std::string channel_condition_line(Condition condition, int unit, std::string_view path);

/// The diagnostic of a failure on a channel: the system line when the failure has a system
/// error, then the channel condition line.
std::string failure_report(const ChannelFailure& failure);

/// "vorda: error (200): program aborting due to <event> event\n".
std::string event_line(std::string_view event_name);

/// The three-line math diagnostic: an empty line, "run-time error M<number>: MATH" and
/// "- <function>: <kind> error".
std::string math_diagnostic(std::string_view function, std::string_view kind, int number);

}  // namespace vorda
