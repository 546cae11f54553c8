// SPDX-License-Identifier: MIT
#include "run/visible_path.hpp"

#include <cstring>

namespace vorda {
namespace {

unsigned char byte_at(std::string_view bytes, std::size_t i) noexcept {
  return static_cast<unsigned char>(bytes[i]);
}

// The length of the well-formed UTF-8 character at the start of `bytes`, 0 when they begin
// with none: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t utf8_length(std::string_view bytes) noexcept {
  const unsigned char lead = byte_at(bytes, 0);
  std::size_t length = 0;
  unsigned char second_low = 0x80;
  unsigned char second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;   // shorter forms are overlong
    if (lead == 0xED) second_high = 0x9F;  // U+D800 to U+DFFF are surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;   // shorter forms are overlong
    if (lead == 0xF4) second_high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  const unsigned char second = byte_at(bytes, 1);
  if (second < second_low || second > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte_at(bytes, i) & 0xC0u) != 0x80u) return 0;
  return length;
}

// The escape of a byte below 32 that has a letter of its own, or null.
const char* named_escape(unsigned char byte) noexcept {
  switch (byte) {
    case 7:
      return "\\a";
    case 8:
      return "\\b";
    case 9:
      return "\\t";
    case 10:
      return "\\n";
    case 11:
      return "\\v";
    case 12:
      return "\\f";
    case 13:
      return "\\r";
    case 27:
      return "\\e";
    default:
      return nullptr;
  }
}

// Appends `form` to `out` at `used` when it fits whole; whether it did.
bool put(std::string_view form, char* out, std::size_t room, std::size_t& used) noexcept {
  if (form.size() > room - used) return false;
  std::memcpy(out + used, form.data(), form.size());
  used += form.size();
  return true;
}

bool put_hex(unsigned char byte, char* out, std::size_t room, std::size_t& used) noexcept {
  constexpr char digits[] = "0123456789abcdef";
  const char form[] = {'\\', 'x', digits[byte >> 4], digits[byte & 0x0Fu]};
  return put({form, sizeof form}, out, room, used);
}

}  // namespace

std::size_t show_path(std::string_view path, char* out, std::size_t room) noexcept {
  std::size_t used = 0;
  for (std::size_t i = 0; i < path.size();) {
    const unsigned char byte = byte_at(path, i);
    if (byte == '\\') {
      if (!put("\\\\", out, room, used)) break;
      ++i;
    } else if (byte >= 0x20 && byte < 0x7F) {
      if (!put(path.substr(i, 1), out, room, used)) break;
      ++i;
    } else if (byte < 0x80) {
      const char* const named = named_escape(byte);
      if (!(named != nullptr ? put(named, out, room, used) : put_hex(byte, out, room, used))) break;
      ++i;
    } else if (const std::size_t length = utf8_length(path.substr(i));
               length != 0 && !(byte == 0xC2 && byte_at(path, i + 1) < 0xA0)) {
      if (!put(path.substr(i, length), out, room, used)) break;
      i += length;
    } else {
      // Not UTF-8, or a C1 control character, which a terminal takes as the escape of a
      // control sequence: each byte as an escape.
      const std::size_t escaped = length != 0 ? length : 1;
      if (escaped * max_shown_byte_length > room - used) break;
      for (std::size_t k = 0; k < escaped; ++k) put_hex(byte_at(path, i + k), out, room, used);
      i += escaped;
    }
  }
  return used;
}

}  // namespace vorda
