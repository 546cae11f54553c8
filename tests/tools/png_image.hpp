// SPDX-License-Identifier: MIT
// Reads a PNG image, as rsvg-convert writes it, into its pixels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vorda_tools_test {

struct Rgb {
  int r, g, b;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  ///< 4 bytes per pixel, row by row

  Rgb at(int x, int y) const;
};

/// Decodes an 8-bit RGB or RGBA PNG without interlacing; throws for anything else or for a
/// damaged file.
Image decode_png(std::string_view bytes);

}  // namespace vorda_tools_test
