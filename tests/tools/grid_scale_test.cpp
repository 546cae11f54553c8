// SPDX-License-Identifier: MIT
// vorda-grid on a line of 200 MB through a pipe: an error line in bounded memory, and the
// lines after it converted.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tool_run.hpp"

namespace {

using namespace vorda_tools_test;

const std::string kGrid = VORDA_GRID_PROGRAM;
const std::string kTime = GNU_TIME;

TEST(GridScale, LongLineInBoundedMemory) {
  TempDir dir;
  constexpr std::size_t kLength = 200u * 1000 * 1000;
  std::string input(kLength, '9');
  input += "\n0 0\n";
  const ToolRun run = run_tool(kTime, {"-v", kGrid}, dir.path(), input, std::chrono::seconds(240));
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "error: a line of 200000000 bytes, longer than the 65536 a line may hold: " +
                         std::string(40, '9') + "...\n0.000 1166021.443\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.err, m,
                                std::regex("Maximum resident set size \\(kbytes\\): ([0-9]+)")));
  EXPECT_LE(std::stol(m[1]), 64L * 1024) << "kilobytes";
}

}  // namespace
