// SPDX-License-Identifier: MIT
// The lines a run writes to the standard error stream. Pure text: nothing here writes.
//
// Each text is formatted into a buffer of its own (DiagnosticText) without allocating, so that
// a run that has run out of memory can still say how it ends; the std::string forms are for
// callers that can afford an allocation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "channel_failure.hpp"
#include "condition.hpp"

namespace vorda {

/// The word that begins every condition line and system line.
inline constexpr std::string_view diagnostic_tag = "vorda";

/// A diagnostic text of at most `capacity` bytes, held in place. A text that would be longer
/// is cut there; no diagnostic comes near it (a path is at most 255 characters).
class DiagnosticText {
 public:
  static constexpr std::size_t capacity = 1024;

  DiagnosticText& operator+=(std::string_view text) noexcept;
  DiagnosticText& operator+=(char c) noexcept { return *this += std::string_view(&c, 1); }
  /// Appends `number` in decimal.
  DiagnosticText& append_number(long long number) noexcept;

  std::string_view view() const noexcept { return {text_, size_}; }
  operator std::string_view() const noexcept { return view(); }

 private:
  char text_[capacity];
  std::size_t size_ = 0;
};

/// "vorda: <the system's text for error>\n".
DiagnosticText system_text(int error) noexcept;
std::string system_line(int error);

/// "vorda: severe (<n>): <text>\n" for a channel condition, the placeholders filled with the
/// unit number and the full path.
DiagnosticText channel_condition_text(Condition condition, int unit,
                                      std::string_view path) noexcept;
std::string channel_condition_line(Condition condition, int unit, std::string_view path);

/// The diagnostic of a failure on a channel: the system line when the failure has a system
/// error (0 for none), then the channel condition line.
DiagnosticText failure_text(Condition condition, int unit, std::string_view path,
                            int system_error) noexcept;
DiagnosticText failure_text(const ChannelFailure& failure) noexcept;
std::string failure_report(const ChannelFailure& failure);

/// "vorda: severe (<n>): <text>\n" for a condition that has no channel.
DiagnosticText condition_text(Condition condition) noexcept;
std::string condition_line(Condition condition);

/// "vorda: error (200): program aborting due to <event> event\n".
DiagnosticText event_text(std::string_view event_name) noexcept;
std::string event_line(std::string_view event_name);

/// The three-line math diagnostic: an empty line, "run-time error M<number>: MATH" and
/// "- <function>: <kind> error".
DiagnosticText math_text(std::string_view function, std::string_view kind, int number) noexcept;
std::string math_diagnostic(std::string_view function, std::string_view kind, int number);

}  // namespace vorda
