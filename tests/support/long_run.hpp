// SPDX-License-Identifier: MIT
// A long run for console events to meet: many positions spread over the globe, each with a
// grid record of its own, what a run that nothing interrupts writes for them, and the size of
// the output as it grows.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "harness.hpp"

namespace vorda_test {

/// A console event: the signal sent, and the status and notice name it must give.
struct Event {
  const char* name;
  int signal_number;
  int status;
  const char* notice;
};

inline void PrintTo(const Event& event, std::ostream* os) {
  *os << event.name;
}

/// What a run of `input` that nothing interrupts writes to "vorda.xy"; empty when that run
/// fails.
inline std::string complete_output(const std::string& input) {
  Scratch scratch;
  write_file(scratch.work() / "vorda.txt", input);
  const RunResult result = run_program(scratch);
  if (!result.exited || result.status != 0) return {};
  return read_file(scratch.work() / "vorda.xy");
}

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

/// The long input of `pairs` pairs and what a complete run of it writes, made once per
/// process and number of pairs; `complete_output` is empty when that run failed.
struct LongRun {
  std::string input;
  std::string complete_output;
};

inline const LongRun& long_run(int pairs) {
  static std::map<int, LongRun> runs;
  auto found = runs.find(pairs);
  if (found == runs.end()) {
    std::string input = long_input(pairs);
    std::string output = complete_output(input);
    found = runs.emplace(pairs, LongRun{std::move(input), std::move(output)}).first;
  }
  return found->second;
}

/// The size of a file, -1 when it is missing.
inline off_t size_of(const std::filesystem::path& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

}  // namespace vorda_test
