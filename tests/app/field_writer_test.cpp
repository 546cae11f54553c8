// Value to field text, for the integer and fixed-point fields of the grid record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The writers take a fast path of 64-bit arithmetic and digit pairs for every value that
// allows it. Checked here against plain references, field by field, at every width and
// number of decimals, over values that sit on every boundary the digit count, the sign and
// the rounding can cross.

// The integer field as the rule states it, built from the decimal digits one by one.
std::string reference_integer(int width, int min_digits, std::int32_t value) {
  const std::int64_t wide = value;
  std::string digits = std::to_string(wide < 0 ? -wide : wide);
  if (digits.size() < static_cast<std::size_t>(min_digits))
    digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
  if (value < 0) digits.insert(0, 1, '-');
  if (digits.size() > static_cast<std::size_t>(width))
    return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

// The fixed-point field from the general writer, which rounds in 128-bit arithmetic and
// writes one digit at a time.
std::string reference_fixed(int width, int decimals, double value) {
  std::string out(static_cast<std::size_t>(width), '?');
  vorda::field_writer_detail::write_fixed_outside_range(out.data(), width, decimals, value);
  return out;
}

std::vector<std::int32_t> integer_samples() {
  std::vector<std::int32_t> values = {0, std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::min() + 1};
  for (std::int64_t p = 1; p <= 1000000000; p *= 10) {
    for (const std::int64_t v : {p - 1, p, p + 1}) {
      values.push_back(static_cast<std::int32_t>(v));
      values.push_back(static_cast<std::int32_t>(-v));
    }
  }
  std::mt19937_64 random(7);
  for (int i = 0; i < 2000; ++i) {
    // Magnitudes spread over every digit count.
    const int digits = static_cast<int>(random() % 10);
    const auto bound = static_cast<std::int64_t>(std::pow(10.0, digits + 1));
    const auto v = static_cast<std::int32_t>(static_cast<std::int64_t>(random() % bound) %
                                             (std::int64_t{1} << 31));
    values.push_back(random() % 2 != 0 ? v : -v);
  }
  return values;
}

std::vector<double> fixed_samples() {
  std::vector<double> values = {0.0, -0.0, 5e-324, -5e-324, 1e-300, 0.5, -0.5, 0.0625};
  for (double p = 1e-10; p < 1e19; p *= 10) {
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p / 2,
                           std::nextafter(p / 2, 0.0), std::nextafter(p / 2, 1e300)}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  // Exact ties at every number of decimals: (2j + 1) / 2^(d + 1) scaled by 10^-d is not a
  // double, but (2j + 1) / 2^k is, and for k >= d + 1 a multiple of 5^d numerator gives one.
  for (int k = 1; k <= 12; ++k) {
    for (int j = 0; j < 40; ++j) values.push_back(std::ldexp(2 * j + 1, -k));
  }
  std::mt19937_64 random(11);
  for (int i = 0; i < 4000; ++i) {
    // Grid coordinates, minutes and every other magnitude up to 10^18.
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 18)(random));
    values.push_back(random() % 2 != 0 ? magnitude : -magnitude);
  }
  return values;
}

TEST(IntegerRendering, AgreesWithTheRuleAtEveryWidth) {
  const std::vector<std::int32_t> values = integer_samples();
  for (int width = 1; width <= vorda::max_field_width; ++width) {
    for (int min_digits = 1; min_digits <= width; ++min_digits) {
      for (const std::int32_t value : values) {
        ASSERT_EQ(integer_text(width, min_digits, value),
                  reference_integer(width, min_digits, value))
            << "width " << width << ", digits " << min_digits << ", value " << value;
      }
    }
  }
}

TEST(FixedRendering, AgreesWithTheGeneralWriterAtEveryWidth) {
  const std::vector<double> values = fixed_samples();
  for (int width = 1; width <= vorda::max_field_width; ++width) {
    for (int decimals = 0; decimals <= 9; ++decimals) {
      for (const double value : values) {
        ASSERT_EQ(fixed_text(width, decimals, value), reference_fixed(width, decimals, value))
            << "width " << width << ", decimals " << decimals << ", value "
            << testing::PrintToString(value);
      }
    }
  }
}

// The grid record's own layouts, with the widths known when compiled.
TEST(FixedRendering, GridLayoutsAgreeWithTheGeneralWriter) {
  for (const double value : fixed_samples()) {
    char minutes[10];
    vorda::write_fixed_field<10, 5>(minutes, value);
    ASSERT_EQ(std::string(minutes, 10), reference_fixed(10, 5, value)) << value;
    char coordinate[16];
    vorda::write_fixed_field<16, 3>(coordinate, value);
    ASSERT_EQ(std::string(coordinate, 16), reference_fixed(16, 3, value)) << value;
  }
  for (const std::int32_t value : integer_samples()) {
    char number[8];
    vorda::write_integer_field<8, 1>(number, value);
    ASSERT_EQ(std::string(number, 8), reference_integer(8, 1, value)) << value;
    char degrees[3];
    vorda::write_integer_field<3, 3>(degrees, value);
    ASSERT_EQ(std::string(degrees, 3), reference_integer(3, 3, value)) << value;
  }
}

}  // namespace

// Degrees with up to 15 decimals (vorda-grid's -p 9): the exact binary value rounded, halfway
// away from zero, as with fewer decimals.
TEST(FixedRendering, MoreThanNineDecimals) {
  struct Row {
    int width;
    int decimals;
    double value;
    std::string text;
  };
  const Row rows[] = {
      // 0.1 is 0.1000000000000000055511151231257827... as a double.
      {20, 15, 0.1, "   0.100000000000000"},
      {20, 15, -0.1, "  -0.100000000000000"},
      // 2/3 is 0.66666666666666662965...: up at the 15th decimal; 1/3 (0.33333333333333331483)
      // down.
      {20, 15, 2.0 / 3.0, "   0.666666666666667"},
      {20, 14, 2.0 / 3.0, "    0.66666666666667"},
      {20, 15, 1.0 / 3.0, "   0.333333333333333"},
      {20, 13, -359.5, "  -359.5000000000000"},
      // 2^-40 = 9.094947017729282379...e-13: halfway cases and the smallest values.
      {20, 15, 0x1p-40, "   0.000000000000909"},
      {20, 15, -0x1p-60, "   0.000000000000000"},
      {20, 15, 0x1p-50, "   0.000000000000001"},  // 8.88e-16 rounds up
      {20, 15, 0.0000000000000005, "   0.000000000000001"},
      // 10^9 with 15 decimals needs 26 columns: asterisks, not wrapped digits.
      {24, 15, 1e9, "************************"},
      {24, 15, 99999999.0, "99999999.000000000000000"},
      {24, 10, std::numeric_limits<double>::infinity(), " Infinity" + std::string(15, ' ')},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_EQ(fixed_text(r.width, r.decimals, r.value), r.text);
  }
}
