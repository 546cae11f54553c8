// SPDX-License-Identifier: MIT
#include "diagnostics.hpp"

#include <algorithm>
#include <cstring>

namespace vorda {
namespace {

DiagnosticText head(Condition condition) noexcept {
  DiagnosticText line;
  line += diagnostic_tag;
  line += is_severe(condition) ? ": severe (" : ": error (";
  line.append_number(static_cast<unsigned>(condition));
  line += "): ";
  return line;
}

// Appends the catalogue text `format` with its "%d" filled with `number` and "%s" with `text`.
void fill(DiagnosticText& out, const char* format, int number, std::string_view text) noexcept {
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 'd') {
      out.append_number(number);
      ++p;
    } else if (p[0] == '%' && p[1] == 's') {
      out += text;
      ++p;
    } else {
      out += *p;
    }
  }
}

}  // namespace

DiagnosticText& DiagnosticText::operator+=(std::string_view text) noexcept {
  const std::size_t n = std::min(text.size(), capacity - size_);
  std::memcpy(text_ + size_, text.data(), n);
  size_ += n;
  return *this;
}

DiagnosticText& DiagnosticText::append_number(long long number) noexcept {
  char digits[24];
  std::size_t at = sizeof digits;
  // The magnitude as unsigned, so that the most negative value has one too.
  unsigned long long magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                            : static_cast<unsigned long long>(number);
  do {
    digits[--at] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) digits[--at] = '-';
  return *this += std::string_view(digits + at, sizeof digits - at);
}

DiagnosticText system_text(int error) noexcept {
  DiagnosticText line;
  line += diagnostic_tag;
  line += ": ";
  line += std::strerror(error);
  line += '\n';
  return line;
}

std::string system_line(int error) {
  return std::string(system_text(error).view());
}

DiagnosticText channel_condition_text(Condition condition, int unit,
                                      std::string_view path) noexcept {
  DiagnosticText line = head(condition);
  fill(line, catalogue_text(condition), unit, path);
  line += '\n';
  return line;
}

std::string channel_condition_line(Condition condition, int unit, std::string_view path) {
  return std::string(channel_condition_text(condition, unit, path).view());
}

DiagnosticText failure_text(Condition condition, int unit, std::string_view path,
                            int system_error) noexcept {
  DiagnosticText text;
  if (system_error != 0) text = system_text(system_error);
  text += channel_condition_text(condition, unit, path);
  return text;
}

DiagnosticText failure_text(const ChannelFailure& failure) noexcept {
  return failure_text(failure.condition(), failure.channel().unit, failure.channel().path,
                      failure.system_error());
}

std::string failure_report(const ChannelFailure& failure) {
  return std::string(failure_text(failure).view());
}

DiagnosticText condition_text(Condition condition) noexcept {
  DiagnosticText line = head(condition);
  line += catalogue_text(condition);
  line += '\n';
  return line;
}

std::string condition_line(Condition condition) {
  return std::string(condition_text(condition).view());
}

DiagnosticText event_text(std::string_view event_name) noexcept {
  DiagnosticText line = head(Condition::console_event);
  fill(line, catalogue_text(Condition::console_event), 0, event_name);
  line += '\n';
  return line;
}

std::string event_line(std::string_view event_name) {
  return std::string(event_text(event_name).view());
}

DiagnosticText math_text(std::string_view function, std::string_view kind, int number) noexcept {
  DiagnosticText text;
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

}  // namespace vorda
