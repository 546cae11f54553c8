// SPDX-License-Identifier: MIT
#include "visible_text.hpp"

#include <cstdint>
#include <cstdio>

namespace vorda_grid {
namespace {

struct Named {
  std::uint32_t code;
  const char* name;     // in brackets, inside the text
  const char* article;  // "a" or "an"
};

// The invisible characters that turn up in survey files: from spreadsheets, word processors
// and web pages.
constexpr Named kNamed[] = {
    {0x09, "tab", "a"},
    {0x0A, "line feed", "a"},
    {0x0D, "carriage return", "a"},
    {0x00, "null byte", "a"},
    {0x1A, "end-of-file character (Ctrl-Z)", "an"},
    {0xA0, "no-break space", "a"},
    {0xAD, "soft hyphen", "a"},
    {0x2007, "figure space", "a"},
    {0x2009, "thin space", "a"},
    {0x200B, "zero-width space", "a"},
    {0x200C, "zero-width non-joiner", "a"},
    {0x200D, "zero-width joiner", "a"},
    {0x200E, "left-to-right mark", "a"},
    {0x200F, "right-to-left mark", "a"},
    {0x202F, "narrow no-break space", "a"},
    {0x2060, "word joiner", "a"},
    {0xFEFF, "byte-order mark", "a"},
};

const Named* find_named(std::uint32_t code) {
  for (const Named& n : kNamed)
    if (n.code == code) return &n;
  return nullptr;
}

// Whether a character (other than those named) is unseen: C0 and C1 controls, DEL, and the
// format characters of general punctuation and the specials.
bool is_unseen(std::uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0x2000 && code <= 0x200F) ||
         (code >= 0x2028 && code <= 0x202F) || (code >= 0x205F && code <= 0x206F) ||
         (code >= 0xFFF0 && code <= 0xFFFB);
}

// Decodes the UTF-8 sequence at `text[i]`: its code and length; length 0 for a byte that
// starts no valid sequence.
std::size_t decode(std::string_view text, std::size_t i, std::uint32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string visible(std::string_view text, std::string& first) {
  first.clear();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::uint32_t code = 0;
    const std::size_t length = decode(text, i, code);
    char buffer[64];
    if (length == 0) {
      std::snprintf(buffer, sizeof buffer, "<byte 0x%02X>", static_cast<unsigned char>(text[i]));
      out += buffer;
      if (first.empty()) {
        std::snprintf(buffer, sizeof buffer, "a byte that is not UTF-8, 0x%02X",
                      static_cast<unsigned char>(text[i]));
        first = buffer;
      }
      ++i;
      continue;
    }
    if (const Named* named = find_named(code)) {
      out += '<';
      out += named->name;
      out += '>';
      if (first.empty()) {
        std::snprintf(buffer, sizeof buffer, ", U+%04X", static_cast<unsigned>(code));
        first = std::string(named->article) + " " + named->name + buffer;
      }
    } else if (is_unseen(code)) {
      std::snprintf(buffer, sizeof buffer, "<U+%04X>", static_cast<unsigned>(code));
      out += buffer;
      if (first.empty()) first = std::string("an invisible character, ") + (buffer + 1);
      if (first.back() == '>') first.pop_back();
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

}  // namespace vorda_grid
