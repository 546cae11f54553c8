// SPDX-License-Identifier: MIT
#include "run/diagnostics.hpp"

#include <cstring>

namespace vorda {
namespace {

// "vorda: <severity> (<number>): ".
std::string head(std::string_view severity, unsigned number) {
  std::string line(diagnostic_tag);
  line += ": ";
  line += severity;
  line += " (";
  line += std::to_string(number);
  line += "): ";
  return line;
}

// Fills the catalogue text's "%d" with `number` and "%s" with `text`.
std::string fill(const char* format, int number, std::string_view text) {
  std::string out;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 'd') {
      out += std::to_string(number);
      ++p;
    } else if (p[0] == '%' && p[1] == 's') {
      out += text;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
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
  return "";
}

std::string system_line(int error) {
  std::string line(diagnostic_tag);
  line += ": ";
  line += std::strerror(error);
  line += '\n';
  return line;
}

std::string channel_condition_line(Condition condition, int unit, std::string_view path) {
  return head("severe", static_cast<unsigned>(condition)) +
         fill(catalogue_text(condition), unit, path) + '\n';
}

std::string failure_report(const ChannelFailure& failure) {
  std::string text;
  if (failure.system_error() != 0) text = system_line(failure.system_error());
  text +=
      channel_condition_line(failure.condition(), failure.channel().unit, failure.channel().path);
  return text;
}

std::string event_line(std::string_view event_name) {
  return head("error", console_event_message) + fill(console_event_text, 0, event_name) + '\n';
}

std::string math_diagnostic(std::string_view function, std::string_view kind, int number) {
  std::string text = "\nrun-time error M";
  text += std::to_string(number);
  text += ": MATH\n- ";
  text += function;
  text += ": ";
  text += kind;
  text += " error\n";
  return text;
}

}  // namespace vorda
