// SPDX-License-Identifier: MIT
// Writes a seeded benchmark input for the converter, and optionally the same positions as
// input for PROJ's `proj`.
//
//   vorda_bench_input [--count N] [--seed S] [--proj FILE] OUTPUT
//
// OUTPUT receives N pairs of lines (default one million), a position record and a text line
// each, ended by CR LF. The same seed and count always give the same bytes.
//
// FILE receives one line per position, "longitude latitude" in decimal degrees, for
// `proj +proj=tmerc +lon_0=0 +k=0.9996 +x_0=500000 +ellps=GRS80`: `proj` projects a whole
// file in one zone, whereas the converter picks each position's 6-degree zone, so the
// longitude is given relative to the central meridian of the zone the converter picks for it
// (within +-3 degrees). `proj` then does the same projection work per position and its
// northing and easting equal the converter's, less the zone prefix of the easting. Lower-case
// hemisphere letters count as north and east, as they do for the converter.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "input_model.hpp"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void usage() {
  std::fputs("usage: vorda_bench_input [--count N] [--seed S] [--proj FILE] OUTPUT\n", stderr);
  std::exit(2);
}

std::uint64_t parse_number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) usage();
  return value;
}

File open_for_writing(const char* path) {
  File file(std::fopen(path, "wb"));
  if (!file) {
    std::fprintf(stderr, "vorda_bench_input: cannot create %s: %s\n", path, std::strerror(errno));
    std::exit(1);
  }
  std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 20);
  return file;
}

void put(std::FILE* file, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), file);
}

bool finish(File& file, const char* path) {
  const bool ok = std::ferror(file.get()) == 0;
  const bool closed = std::fclose(file.release()) == 0;
  if (!ok || !closed) {
    std::fprintf(stderr, "vorda_bench_input: error writing %s\n", path);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t count = 1000000;
  std::uint64_t seed = 20240601;
  const char* proj_path = nullptr;
  const char* output_path = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--count" && i + 1 < argc) {
      count = parse_number(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = parse_number(argv[++i]);
    } else if (arg == "--proj" && i + 1 < argc) {
      proj_path = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && output_path == nullptr) {
      output_path = argv[i];
    } else {
      usage();
    }
  }
  if (output_path == nullptr) usage();

  File output = open_for_writing(output_path);
  File proj;
  if (proj_path != nullptr) proj = open_for_writing(proj_path);

  vorda_bench::InputModel model(seed);
  for (std::uint64_t i = 0; i < count; ++i) {
    const vorda_bench::Position p = model.next_position();
    put(output.get(), model.position_record(p));
    put(output.get(), "\r\n");
    put(output.get(), model.text_line());
    put(output.get(), "\r\n");
    if (proj) {
      std::fprintf(proj.get(), "%.10f %.10f\n", vorda_bench::longitude_from_central_meridian(p),
                   vorda_bench::latitude_degrees(p));
    }
  }

  bool ok = finish(output, output_path);
  if (proj) ok = finish(proj, proj_path) && ok;
  return ok ? 0 : 1;
}
