// SPDX-License-Identifier: MIT
#include "run/diagnostics.hpp"

#include <algorithm>
#include <cstring>

#include "run/visible_path.hpp"

namespace vorda {
namespace {

// Appends "vorda: <severity> (<number>): ".
void append_head(DiagnosticText& line, std::string_view severity, unsigned number) noexcept {
  line += diagnostic_tag;
  line += ": ";
  line += severity;
  line += " (";
  line.append_number(number);
  line += "): ";
}

// Appends the catalogue text `format` with its "%d" filled with `number` and "%s" with `text`,
// shown as a path is (an event name shows as it is).
void fill(DiagnosticText& out, const char* format, int number, std::string_view text) noexcept {
  // Each "%d" or "%s" appends its value and skips the letter, since the loop's own step passes the
  // '%'. A '%' followed by any other character, or by the terminating NUL, is copied as it stands.
  // For example, "unit %d, file %s" with 7 and "a.dat" gives "unit 7, file a.dat".
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 'd') {
      out.append_number(number);
      ++p;
    } else if (p[0] == '%' && p[1] == 's') {
      out.append_path(text);
      ++p;
    } else {
      out += *p;
    }
  }
}

// The lines are built in place, in one buffer: a diagnostic of the working thread may be
// formatted on a small stack.

// "vorda: <reason>\n": the line of a reason without a message number.
void append_reason_line(DiagnosticText& line, std::string_view reason) noexcept {
  line += diagnostic_tag;
  line += ": ";
  line += reason;
  line += '\n';
}

void append_condition_line(DiagnosticText& line, Condition condition, int unit,
                           std::string_view path) noexcept {
  // The condition's own value is the message number in the head. The unit number fills "%d" and
  // the path fills "%s".
  append_head(line, "severe", static_cast<unsigned>(condition));
  fill(line, catalogue_text(condition), unit, path);
  line += '\n';
}

}  // namespace

const char* catalogue_text(Condition condition) noexcept {
  switch (condition) {
    case Condition::permission_denied:
      return "permission to access file denied, unit %d, file %s";
    case Condition::record_too_long:
      return "input record too long, unit %d, file %s";
    case Condition::end_of_file:
      return "end-of-file during read, unit %d, file %s";
    case Condition::file_not_found:
      return "file not found, unit %d, file %s";
    case Condition::open_failure:
      return "open failure, unit %d, file %s";
    case Condition::write_error:
      return "error during write, unit %d, file %s";
    case Condition::read_error:
      return "error during read, unit %d, file %s";
    case Condition::no_such_device:
      return "no such device, unit %d, file %s";
    case Condition::file_name_error:
      return "file name specification error, unit %d, file %s";
    case Condition::write_to_read_only:
      return "write to READONLY file, unit %d, file %s";
    case Condition::conversion_error:
      return "input conversion error, unit %d, file %s";
  }
  // A value outside the named conditions gets an empty text, so its line holds only the head and
  // the line end.
  return "";
}

const char* refusal_text(Refusal refusal) noexcept {
  switch (refusal) {
    case Refusal::none:
      return "";
    case Refusal::foreign_link:
      return "symbolic link of another user in a shared directory not followed";
  }
  return "";
}

DiagnosticText& DiagnosticText::operator+=(std::string_view text) noexcept {
  // Bytes past the capacity are dropped, so size_ never exceeds capacity. Once the buffer is full,
  // every later append adds nothing.
  const std::size_t n = std::min(text.size(), capacity - size_);
  std::memcpy(text_ + size_, text.data(), n);
  size_ += n;
  return *this;
}

DiagnosticText& DiagnosticText::append_number(long long number) noexcept {
  // 24 bytes hold the 20 digits of the largest unsigned long long plus a sign.
  char digits[24];
  std::size_t at = sizeof digits;
  // The magnitude as unsigned, so that the most negative value has one too.
  unsigned long long magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                            : static_cast<unsigned long long>(number);
  // A do-while writes at least one digit, so zero prints as "0". Digits fill from the end of the
  // buffer backwards; for example, -205 yields '5', '0', '2', then '-', and the text starts at
  // `at`.
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) digits[--at] = '-';
  return *this += std::string_view(digits + at, sizeof digits - at);
}

DiagnosticText& DiagnosticText::append_path(std::string_view path) noexcept {
  // show_path is given only the room left and its result is added to size_. The buffer stays
  // within capacity only while that result does not exceed the room given.
  size_ += show_path(path, text_ + size_, capacity - size_);
  return *this;
}

DiagnosticText system_text(int error) noexcept {
  DiagnosticText line;
  append_reason_line(line, std::strerror(error));
  return line;
}

std::string system_line(int error) {
  // The std::string forms format into a DiagnosticText first and then copy its view, so only this
  // copy allocates.
  return std::string(system_text(error).view());
}

DiagnosticText channel_condition_text(Condition condition, int unit,
                                      std::string_view path) noexcept {
  DiagnosticText line;
  append_condition_line(line, condition, unit, path);
  return line;
}

std::string channel_condition_line(Condition condition, int unit, std::string_view path) {
  return std::string(channel_condition_text(condition, unit, path).view());
}

DiagnosticText failure_text(const ChannelFailure& failure) noexcept {
  DiagnosticText text;
  // A refusal takes precedence over a system error, so a failure with both shows only the refusal.
  // A failure with neither gets just the condition line.
  if (failure.refusal() != Refusal::none)
    append_reason_line(text, refusal_text(failure.refusal()));
  else if (failure.system_error() != 0)
    append_reason_line(text, std::strerror(failure.system_error()));
  append_condition_line(text, failure.condition(), failure.channel().unit, failure.channel().path);
  return text;
}

std::string failure_report(const ChannelFailure& failure) {
  return std::string(failure_text(failure).view());
}

DiagnosticText event_text(std::string_view event_name) noexcept {
  DiagnosticText line;
  append_head(line, "error", console_event_message);
  // The event catalogue text has no "%d", so the 0 passed for the number never appears.
  fill(line, console_event_text, 0, event_name);
  line += '\n';
  return line;
}

std::string event_line(std::string_view event_name) {
  return std::string(event_text(event_name).view());
}

DiagnosticText math_text(std::string_view function, std::string_view kind, int number) noexcept {
  DiagnosticText text;
  // The leading line end gives the math diagnostic its empty first line. For example, number 2
  // produces "run-time error M2: MATH" on the next line.
  text += "\nrun-time error M";
  text.append_number(number);
  text += ": MATH\n- ";
  text += function;
  text += ": ";
  text += kind;
  text += " error\n";
  return text;
}

std::string math_diagnostic(std::string_view function, std::string_view kind, int number) {
  return std::string(math_text(function, kind, number).view());
}

DiagnosticText unexpected_failure_text(std::string_view what) noexcept {
  DiagnosticText line;
  // Unlike the other reason lines, `what` comes from the caller and is appended without path
  // escaping.
  append_reason_line(line, what);
  return line;
}

}  // namespace vorda
