// SPDX-License-Identifier: MIT
// vorda-grid's reading of lines and of its command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_options.hpp"
#include "line_numbers.hpp"

namespace {

using vorda_grid::read_grid_record;
using vorda_grid::read_numbers;

TEST(GridLines, Numbers) {
  struct Row {
    std::string line;
    std::size_t count;
    std::vector<double> values;  // empty: an error
    std::string error;
  };
  const std::vector<Row> rows = {
      {"35.5 139.25", 2, {35.5, 139.25}, ""},
      {"\t-14.7125   -75.25\t", 2, {-14.7125, -75.25}, ""},
      {"+1e3 -0.5E-1 7", 3, {1000.0, -0.05, 7.0}, ""},
      {"35.5", 2, {}, "too few numbers: 2 needed, 1 found"},
      {"", 2, {}, "too few numbers: 2 needed, 0 found"},
      {"35.5 139 0", 2, {}, "more than 2 numbers"},
      {"35.5 E139", 2, {}, "not a number: E139"},
      {"35.5 139.2.5", 2, {}, "not a number: 139.2.5"},
      {"++1 2", 2, {}, "not a number: ++1"},
      {"+-1 2", 2, {}, "not a number: +-1"},
      {"inf 2", 2, {}, "not a finite number: inf"},
      {"1 1e400", 2, {}, "number out of range: 1e400"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    const vorda_grid::LineNumbers numbers = read_numbers(r.line, r.count);
    EXPECT_EQ(numbers.error, r.error);
    for (std::size_t i = 0; i < r.values.size(); ++i) EXPECT_EQ(numbers.values[i], r.values[i]);
  }
}

TEST(GridLines, GridRecords) {
  vorda_grid::LineNumbers numbers;
  EXPECT_TRUE(read_grid_record(
      "       1 N035  39.12340 E139  44.56780       3946085.401    24386192.661", numbers));
  EXPECT_EQ(numbers.error, "");
  EXPECT_EQ(numbers.values[0], 3946085.401);
  EXPECT_EQ(numbers.values[1], 24386192.661);
  // Fields that fill their whole width touch their neighbours.
  EXPECT_TRUE(read_grid_record(
      "       1 N035  39.12340 E139  44.56780  -99999999999.999999999999999.999", numbers));
  EXPECT_EQ(numbers.values[0], -99999999999.999);
  EXPECT_EQ(numbers.values[1], 999999999999.999);
  // Not grid records: a line of another length, or without the blank columns.
  EXPECT_FALSE(read_grid_record("3946085.401 24386192.661", numbers));
  EXPECT_FALSE(read_grid_record(std::string(72, '1'), numbers));
}

TEST(GridOptions, CommandLines) {
  struct Row {
    std::vector<std::string> arguments;
    bool valid;
    bool reverse, geocentric;
    int zone, precision;
    std::vector<std::string> files;
  };
  const std::vector<Row> rows = {
      {{}, true, false, false, 0, 3, {}},
      {{"-r", "-z", "54", "a.xy"}, true, true, false, 54, 3, {"a.xy"}},
      {{"-g", "-r", "-p", "0", "-", "b"}, true, true, true, 0, 0, {"-", "b"}},
      {{"--", "-r"}, true, false, false, 0, 3, {"-r"}},
      {{"-p", "9"}, true, false, false, 0, 9, {}},
      {{"-p", "-1"}, false, false, false, 0, 0, {}},
      {{"-z", "0"}, false, false, false, 0, 0, {}},
      {{"-z", "61"}, true, false, false, 61, 3, {}},
      {{"-z", "24x"}, false, false, false, 0, 0, {}},
      {{"-rg"}, false, false, false, 0, 0, {}},
      {{"-p"}, false, false, false, 0, 0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arguments.empty() ? "" : r.arguments.front());
    vorda_grid::GridOptions options;
    std::string why;
    ASSERT_EQ(vorda_grid::parse_grid_options(r.arguments, options, why), r.valid) << why;
    if (!r.valid) {
      EXPECT_NE(why, "");
      continue;
    }
    EXPECT_EQ(options.reverse, r.reverse);
    EXPECT_EQ(options.geocentric, r.geocentric);
    EXPECT_EQ(options.zone, r.zone);
    EXPECT_EQ(options.precision, r.precision);
    EXPECT_EQ(options.files, r.files);
  }
}

}  // namespace
