// SPDX-License-Identifier: MIT
// vorda-check on a million records: a bounded memory, a short report and a small map.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tool_run.hpp"

namespace {

using namespace vorda_tools_test;

const std::string kCheck = VORDA_CHECK_PROGRAM;
const std::string kTime = GNU_TIME;

// A million records of a survey 20 km across, whose five-digit point numbers repeat every
// 100,000 records, with one record a degree north of the rest.
void write_million(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  std::uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  };
  char line[96];
  for (int i = 0; i < 1000000; ++i) {
    const double lat_min = 30.0 + 10.0 * next(), lon_min = 40.0 + 12.0 * next();
    const int n = std::snprintf(line, sizeof line, "%6d             N%2d%8.4f E139%8.4f\nP%d\n",
                                i % 100000, i == 500000 ? 36 : 35, lat_min, lon_min, i);
    out.write(line, n);
  }
  if (!out) throw std::runtime_error("cannot write the survey");
}

TEST(CheckScale, MillionRecordsInBoundedMemory) {
  TempDir dir;
  write_million(dir.path() / "vorda.txt");
  const ToolRun run = run_tool(kTime, {"-v", kCheck, "--map", "map.svg"}, dir.path(), {},
                               std::chrono::seconds(240));
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << run.err;

  // At most 64 MiB, the map included.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.err, m,
                                std::regex("Maximum resident set size \\(kbytes\\): ([0-9]+)")));
  EXPECT_LE(std::stol(m[1]), 64L * 1024) << "kilobytes";

  // Twenty repeated numbers listed and the rest counted; the far record found among them.
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 23u) << run.out.substr(0, 2000);
  EXPECT_EQ(lines[0], "vorda.txt:200001:2: warning: point number 0 occurs already at line 1");
  EXPECT_NE(run.out.find("vorda.txt:1000001:20: warning: position "), std::string::npos);
  EXPECT_EQ(lines[21],
            "vorda.txt: 899980 more repeated point numbers not listed (--all lists every one)");
  EXPECT_EQ(lines[22], "vorda.txt: 1000000 records, 0 errors, 900001 warnings");

  // The map: at most 5 MB, binned, the far record's mark with its title.
  const auto size = fs::file_size(dir.path() / "map.svg");
  EXPECT_LE(size, 5u * 1000 * 1000);
  const std::string svg = read_file(dir.path() / "map.svg");
  EXPECT_NE(svg.find("<title>point 0, line 1000001, "), std::string::npos);
}

}  // namespace
