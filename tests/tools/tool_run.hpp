// SPDX-License-Identifier: MIT
// The tools' view of the test-support library (harness.hpp): runs a built program of vorda
// with arguments, standard input from a string, in a directory of its own, with a bounded
// wait.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "harness.hpp"

namespace vorda_tools_test {

namespace fs = std::filesystem;

/// A fresh temporary directory, removed with everything in it by the destructor.
class TempDir {
 public:
  TempDir() = default;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const noexcept { return scratch_.work(); }

 private:
  vorda_test::Scratch scratch_;
};

struct ToolRun {
  bool exited = false;  ///< false: killed by a signal, or by the test after the wait
  int status = -1;      ///< exit status when `exited`
  std::string out;      ///< standard output
  std::string err;      ///< standard error
};

/// Runs `program` with `arguments` in `directory`, `input` on its standard input. A program
/// still running after `limit` is killed and reported as not exited.
ToolRun run_tool(const std::string& program, const std::vector<std::string>& arguments,
                 const fs::path& directory, std::string_view input = {},
                 std::chrono::milliseconds limit = std::chrono::seconds(60));

using vorda_test::lines_of;
using vorda_test::read_file;
using vorda_test::write_file;

}  // namespace vorda_tools_test
