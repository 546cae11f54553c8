// Value to field text, for the integer and fixed-point fields of the grid record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "field_writer.hpp"

namespace {

std::string integer_text(int width, int min_digits, std::int32_t value) {
  std::string out(static_cast<std::size_t>(width), '?');
  vorda::write_integer_field(out.data(), width, min_digits, value);
  return out;
}

std::string fixed_text(int width, int decimals, double value) {
  std::string out(static_cast<std::size_t>(width), '?');
  vorda::write_fixed_field(out.data(), width, decimals, value);
  return out;
}

TEST(IntegerRendering, Table) {
  struct Row {
    int width;
    int min_digits;
    std::int32_t value;
    std::string text;
  };
  const Row rows[] = {
      {8, 1, 0, "       0"},
      {8, 1, 1, "       1"},
      {8, 1, 99999999, "99999999"},
      {8, 1, 100000000, "********"},
      {8, 1, -9999999, "-9999999"},
      {8, 1, -10000000, "********"},
      {8, 1, std::numeric_limits<std::int32_t>::min(), "********"},
      {3, 3, 0, "000"},
      {3, 3, 35, "035"},
      {3, 3, 999, "999"},
      {3, 3, 1000, "***"},
      {3, 3, -5, "***"},
      {12, 1, std::numeric_limits<std::int32_t>::min(), " -2147483648"},
      {6, 3, -5, "  -005"},
      {24, 21, 34801049, "   000000000000034801049"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(integer_text(r.width, r.min_digits, r.value), r.text);
  }
}

TEST(FixedRendering, Table) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    int width;
    int decimals;
    double value;
    std::string text;
  };
  const Row rows[] = {
      {10, 5, 39.1234, "  39.12340"},
      {10, 5, 0.0, "   0.00000"},
      {10, 5, -0.0, "   0.00000"},
      {10, 5, -0.000004, "   0.00000"},
      {10, 5, -0.000005, "  -0.00001"},  // -0.000005 is just above the tie: rounds up
      {10, 5, 0.015625, "   0.01563"},   // an exact tie rounds away from zero
      {10, 5, -0.015625, "  -0.01563"},
      {10, 5, 0.5, "   0.50000"},
      {10, 5, 9999.999994, "9999.99999"},
      {10, 5, 9999.999995, "**********"},
      {10, 5, -999.99999, "-999.99999"},
      {10, 5, -999.999995, "**********"},
      {10, 5, 1e300, "**********"},
      {10, 5, 4.9406564584124654e-324, "   0.00000"},
      {10, 5, nan, " NaN      "},
      {10, 5, inf, " Infinity "},
      {10, 5, -inf, " -Infinity"},
      {16, 3, 3946085.401, "     3946085.401"},
      {16, 3, -1626542.528, "    -1626542.528"},
      {16, 3, 999999999999.999, "999999999999.999"},
      {16, 3, 999999999999.9995, "****************"},
      {16, 3, -99999999999.999, "-99999999999.999"},
      {16, 3, 0.0005, "           0.001"},  // just above the tie in binary
      {16, 3, 0.0625, "           0.063"},  // exact tie
      {16, 3, 2.5e-4, "           0.000"},
      {16, 3, 1e15, "****************"},
      {16, 3, nan, " NaN            "},
      {3, 0, 2.5, "  3"},
      {3, 0, -0.5, " -1"},
      {3, 0, 0.49999999999999994, "  0"},
      {8, 5, -inf, "********"},
      // Wide fields hold magnitudes beyond 2^64.
      {22, 0, 1e20, " 100000000000000000000"},
      {20, 0, 18446744073709551616.0, "18446744073709551616"},
      {19, 0, 18446744073709551616.0, "*******************"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.value << " w" << r.width << " d" << r.decimals);
    EXPECT_EQ(fixed_text(r.width, r.decimals, r.value), r.text);
  }
}

TEST(FixedRendering, RoundsTheExactBinaryValue) {
  // 1.0049999999999999 is the double nearest 1.005 and lies below it; printf-style
  // rounding of the decimal literal would give 1.01.
  EXPECT_EQ(fixed_text(10, 2, 1.005), "      1.00");
  // 2.675 is stored as 2.67499999999999982236431605997495353221893310546875.
  EXPECT_EQ(fixed_text(10, 2, 2.675), "      2.67");
  // 0.125 is an exact tie: away from zero, where printf would round to even.
  EXPECT_EQ(fixed_text(10, 2, 0.125), "      0.13");
  EXPECT_EQ(fixed_text(10, 2, -0.125), "     -0.13");
  // Large integers keep every digit.
  EXPECT_EQ(fixed_text(24, 3, 9007199254740993.0), "    9007199254740992.000");
}

}  // namespace
