// SPDX-License-Identifier: MIT
// The lines a run writes to the standard error stream. Pure text: nothing here writes.
#pragma once

#include <string>
#include <string_view>

#include "channel_failure.hpp"
#include "condition.hpp"

namespace vorda {

/// The word that begins every condition line and system line.
inline constexpr std::string_view diagnostic_tag = "vorda";

/// "vorda: <the system's text for error>\n".
std::string system_line(int error);

/// "vorda: severe (<n>): <text>\n" for a channel condition, the placeholders filled with the
/// unit number and the full path.
std::string channel_condition_line(Condition condition, int unit, std::string_view path);

/// The diagnostic of a failure on a channel: the system line when the failure has a system
/// error, then the channel condition line.
std::string failure_report(const ChannelFailure& failure);

/// "vorda: severe (<n>): <text>\n" for a condition that has no channel.
std::string condition_line(Condition condition);

/// "vorda: error (200): program aborting due to <event> event\n".
std::string event_line(std::string_view event_name);

/// The three-line math diagnostic: an empty line, "run-time error M<number>: MATH" and
/// "- <function>: <kind> error".
std::string math_diagnostic(std::string_view function, std::string_view kind, int number);

}  // namespace vorda
