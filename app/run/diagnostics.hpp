// SPDX-License-Identifier: MIT
// What a run writes to the standard error stream and the exit status it ends with: the
// message catalogue, the diagnostic lines and the statuses. Pure text: nothing here writes.
//
// Each text is formatted into a buffer of its own (DiagnosticText) without allocating, so that
// a run that has run out of memory can still say how it ends; the std::string forms are for
// callers that can afford an allocation.
#pragma once

#include <cstddef>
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

/// Catalogue text of a refusal of vorda's own, which its diagnostic gives where the system's
/// reason would stand.
const char* refusal_text(Refusal refusal) noexcept;

/// Catalogue text of the console event notice, with "%s" for the event name.
inline constexpr const char* console_event_text = "program aborting due to %s event";

/// Process exit status of a channel condition: the low 8 bits of its condition value, which
/// for every channel condition is its message number.
constexpr int exit_status(Condition condition) noexcept {
  return static_cast<int>(static_cast<unsigned>(condition) & 0xFFu);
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

/// A diagnostic text of at most `capacity` bytes, held in place. A text that would be longer
/// is cut there; no diagnostic comes near it (a path is at most 255 bytes, and 1020 characters
/// when every byte of it is shown as an escape).
class DiagnosticText {
 public:
  static constexpr std::size_t capacity = 2048;

  DiagnosticText& operator+=(std::string_view text) noexcept;
  DiagnosticText& operator+=(char c) noexcept { return *this += std::string_view(&c, 1); }
  /// Appends `number` in decimal.
  DiagnosticText& append_number(long long number) noexcept;
  /// Appends `path` as a diagnostic shows it (visible_path.hpp): every byte that a terminal
  /// would act on as a visible escape.
  DiagnosticText& append_path(std::string_view path) noexcept;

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
/// unit number and the full path, shown as append_path() shows it.
DiagnosticText channel_condition_text(Condition condition, int unit,
                                      std::string_view path) noexcept;
std::string channel_condition_line(Condition condition, int unit, std::string_view path);

/// The diagnostic of a failure on a channel: the system line when the failure has a system
/// error, or "vorda: <refusal text>\n" when it is a refusal of vorda's own, then the channel
/// condition line.
DiagnosticText failure_text(const ChannelFailure& failure) noexcept;
std::string failure_report(const ChannelFailure& failure);

/// "vorda: error (200): program aborting due to <event> event\n".
DiagnosticText event_text(std::string_view event_name) noexcept;
std::string event_line(std::string_view event_name);

/// The three-line math diagnostic: an empty line, "run-time error M<number>: MATH" and
/// "- <function>: <kind> error".
DiagnosticText math_text(std::string_view function, std::string_view kind, int number) noexcept;
std::string math_diagnostic(std::string_view function, std::string_view kind, int number);

/// "vorda: <what>\n": the diagnostic of a failure that no condition names.
DiagnosticText unexpected_failure_text(std::string_view what) noexcept;

}  // namespace vorda
