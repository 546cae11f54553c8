// SPDX-License-Identifier: MIT
#include "png_image.hpp"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vorda_tools_test {
namespace {

// Reads four bytes at `at` as an unsigned big-endian number; `at()` throws std::out_of_range if
// fewer than four bytes remain.
std::uint32_t big_endian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k)
    value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + k));
  return value;
}

// Paeth predictor of the PNG filter: picks whichever of left, up and up-left lies nearest to
// left+up-upleft, with ties going first to a, then b. Example: a=10, b=20, c=15 gives p=15, pa=5,
// pb=5, pc=0, so c=15.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

// Drops alpha. Example: width 4, pixel (1,2) starts at byte (2*4+1)*4 = 36.
Rgb Image::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("pixel outside");
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

Image decode_png(std::string_view bytes) {
  if (bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8))
    throw std::runtime_error("not a PNG");
  Image image;
  int colour_type = -1;
  std::string compressed;
  // Each chunk needs 8 bytes of length and type; a tail shorter than that ends the loop.
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = big_endian(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::string_view data = bytes.substr(at + 8, length);
    // substr clamps at the end of the input, so a declared length past the end shows up as a
    // shorter view.
    if (data.size() != length) throw std::runtime_error("PNG chunk cut short");
    if (type == "IHDR") {
      image.width = static_cast<int>(big_endian(data, 0));
      image.height = static_cast<int>(big_endian(data, 4));
      const int depth = static_cast<std::uint8_t>(data.at(8));
      colour_type = static_cast<std::uint8_t>(data.at(9));
      const int interlace = static_cast<std::uint8_t>(data.at(12));
      if (depth != 8 || (colour_type != 2 && colour_type != 6) || interlace != 0)
        throw std::runtime_error("PNG format not read here");
    } else if (type == "IDAT") {
      // Image data may be split over several IDAT chunks, forming one zlib stream only when
      // joined.
      compressed.append(data);
    } else if (type == "IEND") {
      break;
    }
    // Steps over the length, type, data and 4-byte CRC.
    at += 12 + length;
  }
  if (colour_type < 0) throw std::runtime_error("PNG without a header");

  const std::size_t channels = colour_type == 6 ? 4 : 3;
  const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
  // Each row is preceded by one filter byte, so width 3 RGBA gives 12 pixel bytes plus 1 per row.
  std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(image.height));
  // The buffer holds exactly the expected size; output of any other size is rejected below.
  uLongf raw_size = static_cast<uLongf>(raw.size());
  if (::uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
      raw_size != raw.size())
    throw std::runtime_error("PNG data damaged");

  // Undo the row filters into plain rows.
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* out = &rows[y * stride];
    // Filters predict from the previous row after it has been unfiltered; the first row uses zero.
    const std::uint8_t* up = y > 0 ? &rows[(y - 1) * stride] : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // a is the same channel of the pixel to the left, c that of the pixel above-left; both are
      // zero in the first pixel.
      const int a = i >= channels ? out[i - channels] : 0;
      const int b = up ? up[i] : 0;
      const int c = (up && i >= channels) ? up[i - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 0:
          predicted = 0;
          break;
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = paeth(a, b, c);
          break;
        default:
          throw std::runtime_error("PNG row filter unknown");
      }
      // Wraps modulo 256, so 200 plus a prediction of 100 stores 44.
      out[i] = static_cast<std::uint8_t>(in[i] + predicted);
    }
  }
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                    4);
  for (std::size_t p = 0; p < image.rgba.size() / 4; ++p) {
    for (std::size_t k = 0; k < 3; ++k) image.rgba[p * 4 + k] = rows[p * channels + k];
    // RGB input becomes opaque with alpha 255.
    image.rgba[p * 4 + 3] = channels == 4 ? rows[p * channels + 3] : 255;
  }
  return image;
}

}  // namespace vorda_tools_test
