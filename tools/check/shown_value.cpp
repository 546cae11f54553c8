// SPDX-License-Identifier: MIT
#include "shown_value.hpp"

#include <cstdio>

namespace vorda_check {

std::string shown_byte(char c) {
  const auto code = static_cast<unsigned char>(c);
  // Printable ASCII except the blank is shown in quotes; the blank and control bytes are named
  // below.
  if (code >= 0x21 && code < 0x7f) return std::string("'") + c + "'";
  switch (code) {
    case ' ':
      return "a blank";
    case 0:
      return "a NUL byte (byte 0)";
    case 9:
      return "a tab (byte 9)";
    case 11:
      return "a vertical tab (byte 11)";
    case 12:
      return "a form feed (byte 12)";
    case 13:
      return "a carriage return (byte 13)";
    case 26:
      return "the end mark (byte 26)";
    default:
      break;
  }
  char text[64];
  // Other bytes are named by number, those from 128 up as not ASCII.
  if (code >= 0x80)
    std::snprintf(text, sizeof text, "byte %u, which is not ASCII", code);
  else
    std::snprintf(text, sizeof text, "the control byte %u", code);
  return text;
}

std::string shown_number(double value) {
  char text[32];
  // %.6g keeps six significant digits and switches to exponent form for very large or small
  // values.
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace vorda_check
