// SPDX-License-Identifier: MIT
// One end-to-end case as a row of a table: the directory the program finds, how it is
// started, and everything it must leave behind.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness.hpp"

namespace vorda_test {

/// What a case may prepare beyond the two files: links, locks, modes, another directory.
struct Arrangement {
  explicit Arrangement(const Scratch& s) : scratch(s), directory(s.work()) {}
  Arrangement(const Arrangement&) = delete;
  Arrangement& operator=(const Arrangement&) = delete;
  ~Arrangement();

  const Scratch& scratch;
  /// The program's current directory; "{dir}" in the expected diagnostics stands for it.
  fs::path directory;
  /// Descriptors the test holds open while the program runs (locks), closed afterwards.
  std::vector<int> held;
  /// Non-empty when this machine cannot produce the case: the reason it is skipped.
  std::string skip;
};

struct Case {
  const char* name;
  /// "vorda.txt" as a regular file; nullopt: none (or one that `arrange` makes). The input
  /// is checked to be unchanged after the run.
  std::optional<std::string> input;
  /// An existing "vorda.xy"; nullopt: none.
  std::optional<std::string> old_output = std::nullopt;
  /// Runs after the two files are written.
  std::function<void(Arrangement&)> arrange = nullptr;
  RunOptions options = {};
  int status = 0;
  /// The standard error stream, line by line; "{dir}" is the current directory.
  std::vector<std::string> error_lines = {};
  /// "vorda.xy" afterwards, byte for byte; nullopt: it must not exist.
  std::optional<std::string> output = std::nullopt;
  /// Set when "vorda.xy" is no regular file (a device, a directory): its content is not read.
  bool output_not_a_file = false;
};

/// Prints the case name in gtest's messages.
inline void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

/// Runs the case in a fresh scratch tree and checks status, both streams and both files.
void run_case(const Case& c);

/// gtest parameter name: the case name.
struct CaseName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return info.param.name;
  }
};

}  // namespace vorda_test
