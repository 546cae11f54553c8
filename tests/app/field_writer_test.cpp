// SPDX-License-Identifier: MIT
// Value to field text, for the integer and fixed-point fields of the grid record.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "records/field_writer.hpp"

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

// A fixed-point field and the text it must give.
struct FixedRow {
  int width;
  int decimals;
  double value;
  std::string text;
};

TEST(FixedRendering, Table) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const FixedRow rows[] = {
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
// allows it. Checked here against references that share none of their code, field by field,
// at every width and number of decimals, over values that sit on every boundary the digit
// count, the sign and the rounding can cross.

// The integer field as the rule states it, built from the C library's decimal digits.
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

// The exact decimal value of a finite double's magnitude, in schoolbook arithmetic on decimal
// digits: the integer significand m and exponent e with |value| = m * 2^e; for e >= 0 the
// integer m * 2^e, for e < 0 the integer m * 5^-e with the decimal point -e digits from its
// right end (m * 2^e = m * 5^-e / 10^-e). Every double has a finite decimal expansion.
struct ExactDecimal {
  std::string whole;     // integer digits, without leading zeros ("" for zero)
  std::string fraction;  // every fraction digit, to the last non-zero one
};

// `digits` (most significant first) times `factor`, below 10.
void multiply(std::string& digits, int factor) {
  int carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const int product = (*it - '0') * factor + carry;
    *it = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
}

ExactDecimal exact_decimal(double value) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1) or 0
  // 2^53 * fraction is the integer significand; below the normal range frexp still gives
  // an exact fraction, of fewer significant bits.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  std::string digits = std::to_string(significand);
  ExactDecimal exact;
  if (exponent >= 0) {
    for (int k = 0; k < exponent; ++k) multiply(digits, 2);
    exact.whole = digits;
  } else {
    for (int k = 0; k < -exponent; ++k) multiply(digits, 5);
    const auto point = static_cast<std::size_t>(-exponent);
    if (digits.size() < point) digits.insert(0, point - digits.size(), '0');
    exact.whole = digits.substr(0, digits.size() - point);
    exact.fraction = digits.substr(digits.size() - point);
  }
  exact.whole.erase(0, exact.whole.find_first_not_of('0') == std::string::npos
                           ? exact.whole.size()
                           : exact.whole.find_first_not_of('0'));
  exact.fraction.erase(exact.fraction.find_last_not_of('0') + 1);
  return exact;
}

// The fixed-point field from the exact decimal value: `decimals` digits kept, and one added at
// the last of them when the first digit dropped is 5 or more, which rounds every tie away
// from zero; a result of zero without a sign; asterisks when it does not fit.
std::string reference_fixed(int width, int decimals, const ExactDecimal& exact, bool negative) {
  std::string kept = exact.whole + exact.fraction.substr(0, static_cast<std::size_t>(decimals));
  kept.append(static_cast<std::size_t>(decimals) -
                  std::min<std::size_t>(exact.fraction.size(), static_cast<std::size_t>(decimals)),
              '0');
  if (exact.fraction.size() > static_cast<std::size_t>(decimals) &&
      exact.fraction[static_cast<std::size_t>(decimals)] >= '5') {
    // Add one at the last kept digit.
    std::size_t k = kept.size();
    while (k > 0 && kept[k - 1] == '9') kept[--k] = '0';
    if (k == 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[k - 1];
  }
  const std::size_t fraction_digits = static_cast<std::size_t>(decimals);
  if (kept.size() < fraction_digits + 1) kept.insert(0, fraction_digits + 1 - kept.size(), '0');
  std::string whole = kept.substr(0, kept.size() - fraction_digits);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  std::string text = whole;
  if (decimals > 0) {
    text += '.';
    text.append(kept, kept.size() - fraction_digits, fraction_digits);
  }
  if (negative && kept.find_first_not_of('0') != std::string::npos) text.insert(0, 1, '-');
  if (text.size() > static_cast<std::size_t>(width))
    return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string reference_fixed(int width, int decimals, double value) {
  return reference_fixed(width, decimals, exact_decimal(value), std::signbit(value));
}

TEST(FixedRendering, ExactDecimalReferenceWorkedByHand) {
  // The reference itself, on expansions worked out by hand: 0.1 is 3602879701896397 * 2^-55,
  // 2^-1074 is 5^1074 / 10^1074, and 2^70 is an integer beyond 64 bits.
  const ExactDecimal tenth = exact_decimal(0.1);
  EXPECT_EQ(tenth.whole, "");
  EXPECT_EQ(tenth.fraction, "1000000000000000055511151231257827021181583404541015625");
  const ExactDecimal smallest = exact_decimal(5e-324);
  EXPECT_EQ(smallest.fraction.size(), 1074u);
  EXPECT_EQ(smallest.fraction.substr(323, 5), "49406");  // 4.9406...e-324
  EXPECT_EQ(exact_decimal(std::ldexp(1.0, 70)).whole, "1180591620717411303424");
  EXPECT_EQ(exact_decimal(2.675).fraction, "67499999999999982236431605997495353221893310546875");

  // Ties and near-ties, each decided by hand from the exact expansion above or by the value
  // being a short binary fraction: 0.125 = 1/8, 0.0625 = 1/16, 2.5, 99.5 and -0.5 exactly
  // halfway.
  const FixedRow rows[] = {
      {6, 2, 0.125, "  0.13"},              // exact tie: away from zero
      {6, 2, -0.125, " -0.13"},             // the same below zero
      {8, 3, 0.0625, "   0.063"},           // exact tie
      {8, 2, 2.675, "    2.67"},            // just below the tie
      {4, 0, 2.5, "   3"},                  // exact tie at no decimals
      {4, 0, -0.5, "  -1"},                 // a tie that leaves zero keeps the sign
      {4, 0, 0.49999999999999994, "   0"},  // the double below 0.5: no tie
      {4, 1, -0.04, " 0.0"},                // rounds to zero: no sign
      {8, 1, 0.1, "     0.1"},
      {22, 0, std::ldexp(1.0, 70), "1180591620717411303424"},
      {21, 0, std::ldexp(1.0, 70), "*********************"},
      {4, 0, 99.5, " 100"},  // a tie whose carry makes a new digit
      {2, 0, 99.5, "**"},
      {6, 3, 9.9998779296875, "10.000"},  // 10 - 2^-13: the carry runs through the point
      {5, 3, 9.9998779296875, "*****"},
      {10, 5, 5e-324, "   0.00000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << testing::PrintToString(r.value) << " w" << r.width << " d" << r.decimals);
    EXPECT_EQ(reference_fixed(r.width, r.decimals, r.value), r.text);
    EXPECT_EQ(fixed_text(r.width, r.decimals, r.value), r.text);
  }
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
  for (int i = 0; i < 4000; ++i) {
    // Any double from 2^-70, far below the last decimal shown, to 2^90, wider than any
    // field, from its bits: every significand, every rounding.
    const std::uint64_t exponent = 1023 - 70 + random() % 160;
    const std::uint64_t bits = (exponent << 52) | (random() & ((std::uint64_t{1} << 52) - 1));
    const double magnitude = std::bit_cast<double>(bits);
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

TEST(FixedRendering, AgreesWithExactDecimalArithmeticAtEveryWidth) {
  for (const double value : fixed_samples()) {
    const ExactDecimal exact = exact_decimal(value);
    for (int width = 1; width <= vorda::max_field_width; ++width) {
      for (int decimals = 0; decimals <= 9; ++decimals) {
        ASSERT_EQ(fixed_text(width, decimals, value),
                  reference_fixed(width, decimals, exact, std::signbit(value)))
            << "width " << width << ", decimals " << decimals << ", value "
            << testing::PrintToString(value);
      }
    }
  }
}

// The grid record's own layouts, with the widths known when compiled.
TEST(FixedRendering, GridLayoutsAgreeWithExactDecimalArithmetic) {
  for (const double value : fixed_samples()) {
    const ExactDecimal exact = exact_decimal(value);
    char minutes[10];
    vorda::write_fixed_field<10, 5>(minutes, value);
    ASSERT_EQ(std::string(minutes, 10), reference_fixed(10, 5, exact, std::signbit(value)))
        << value;
    char coordinate[16];
    vorda::write_fixed_field<16, 3>(coordinate, value);
    ASSERT_EQ(std::string(coordinate, 16), reference_fixed(16, 3, exact, std::signbit(value)))
        << value;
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
