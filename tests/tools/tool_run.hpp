// SPDX-License-Identifier: MIT
// Runs a built program of vorda as a user would: with arguments, standard input from a
// string, in a directory of its own, with a bounded wait.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorda_tools_test {

namespace fs = std::filesystem;

/// A fresh temporary directory, removed with everything in it by the destructor.
class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const fs::path& path() const noexcept { return path_; }

 private:
  fs::path path_;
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

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, std::string_view bytes);

/// The text split at line feeds (the last piece too, when it has none).
std::vector<std::string> lines_of(std::string_view text);

}  // namespace vorda_tools_test
