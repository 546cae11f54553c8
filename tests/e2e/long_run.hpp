// A long run for console events to meet: many positions spread over the globe, each with a
// grid record of its own, and the size of the output as it grows.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace vorda_e2e {

/// `pairs` position records, each followed by a text line.
inline std::string long_input(int pairs) {
  std::string input;
  input.reserve(static_cast<std::size_t>(pairs) * 48);
  char line[64];
  for (int i = 0; i < pairs; ++i) {
    const int latitude = static_cast<int>((std::int64_t{i} * 7919) % 900000);
    const int longitude = static_cast<int>((std::int64_t{i} * 104729) % 1800000);
    std::snprintf(line, sizeof line, "%6d             %c%2d%8d %c%3d%8d\nt\n", i % 100000,
                  "NS"[i % 2], latitude / 10000, latitude % 600000, "EW"[i % 3 == 0],
                  longitude / 10000, longitude % 600000);
    input += line;
  }
  return input;
}

/// The size of a file, -1 when it is missing.
inline off_t size_of(const std::filesystem::path& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

}  // namespace vorda_e2e
