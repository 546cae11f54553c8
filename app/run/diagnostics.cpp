// SPDX-License-Identifier: MIT
#include "diagnostics.hpp"

#include <cstring>

namespace vorda {
namespace {

std::string head(Condition condition) {
  std::string line(diagnostic_tag);
  line += is_severe(condition) ? ": severe (" : ": error (";
  line += std::to_string(static_cast<unsigned>(condition));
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

std::string system_line(int error) {
  std::string line(diagnostic_tag);
  line += ": ";
  line += std::strerror(error);
  line += '\n';
  return line;
}

std::string channel_condition_line(Condition condition, int unit, std::string_view path) {
  return head(condition) + fill(catalogue_text(condition), unit, path) + '\n';
}

std::string failure_report(const ChannelFailure& failure) {
  std::string text;
  if (failure.system_error() != 0) text = system_line(failure.system_error());
  text +=
      channel_condition_line(failure.condition(), failure.channel().unit, failure.channel().path);
  return text;
}

std::string condition_line(Condition condition) {
  return head(condition) + catalogue_text(condition) + '\n';
}

std::string event_line(std::string_view event_name) {
  return head(Condition::console_event) +
         fill(catalogue_text(Condition::console_event), 0, event_name) + '\n';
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
