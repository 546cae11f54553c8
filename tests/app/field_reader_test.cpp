// SPDX-License-Identifier: MIT
// Field text to value or input conversion error, for the integer and fixed-point fields.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "records/field_reader.hpp"

namespace {

using vorda::read_fixed_field;
using vorda::read_integer_field;

struct IntegerRow {
  std::string text;
  std::optional<std::int32_t> value;  // nothing: input conversion error
};

TEST(IntegerField, TextToValue) {
  const IntegerRow rows[] = {
      {"    1", 1},
      {"  123", 123},
      {"123  ", 123},
      {"1 2 3", 123},
      {" - 3 ", -3},
      {"+  7 ", 7},
      {"     ", 0},
      {"  -  ", 0},
      {"+", 0},
      {"", 0},
      {"00042", 42},
      {"-0", 0},
      {"12-  ", std::nullopt},
      {"1.5  ", std::nullopt},
      {"\t1", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1a", std::nullopt},
      {"1,", std::nullopt},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("[" + r.text + "]");
    EXPECT_EQ(read_integer_field(r.text), r.value);
  }
}

struct FixedRow {
  std::string text;
  std::optional<double> value;  // nothing: input conversion error
};

TEST(FixedField, TextToValue) {
  const double inf = std::numeric_limits<double>::infinity();
  const FixedRow rows[] = {
      // Implied decimals, explicit point, blanks anywhere after the leading ones.
      {"  391234", 39.1234},
      {" 39.1234", 39.1234},
      {"39.1    ", 39.1},
      {"  -5    ", -0.0005},
      {" 3 9.1 2", 39.12},
      {"        ", 0.0},
      {"\t\n\v\f\r 12", 0.0012},
      {"0.015625", 0.015625},
      {"-.000004", -0.000004},
      {"   .    ", 0.0},
      {"+       ", 0.0},
      // Exponents: E, D, Q in either case, a bare sign, implied decimals still apply.
      {"1.5E2   ", 150.0},
      {"1.5+2   ", 150.0},
      {"1.5-2   ", 0.015},
      {"1E5     ", 10.0},
      {"1.5d2   ", 150.0},
      {"1.5Q+2  ", 150.0},
      {"1.5q-2  ", 0.015},
      {"1.5E    ", 1.5},
      {"1.5+    ", 1.5},
      {"1.5E + 2", 150.0},
      {"E5      ", 0.0},
      {"9E99    ", 9e95},
      {"1E-400  ", 0.0},
      {"1.E-330 ", 0.0},
      {"2.5E-324", 4.9406564584124654e-324},
      // Rejected characters.
      {"12a     ", std::nullopt},
      {"1.5.2   ", std::nullopt},
      {"1,5     ", std::nullopt},
      {"1\t5     ", std::nullopt},
      {"1.5E2E3 ", std::nullopt},
      {"1.5E2+3 ", std::nullopt},
      {"1.5E+-2 ", std::nullopt},
      {"1.5E2.  ", std::nullopt},
      {"--1     ", 0.0},  // the second sign starts an exponent: no mantissa digits
      {"1E999   ", std::nullopt},
      {"9E313   ", std::nullopt},
      // Special words end exactly at the end of the field; a leading part gives 0.
      {"Infinity", inf},
      {"-infinity", -inf},
      {"  +INFINITY", inf},
      {"     INF", 0.0},
      {"   -Infi", 0.0},
      {"      Na", 0.0},
      {"       n", 0.0},
      {"NaN     ", std::nullopt},
      {"  -NaN", std::nullopt},
      {"Infinity ", std::nullopt},
      {"  Infx  ", std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("[" + r.text + "]");
    const auto value = read_fixed_field(r.text, 4);
    ASSERT_EQ(value.has_value(), r.value.has_value());
    if (value) {
      EXPECT_EQ(*value, *r.value);
      EXPECT_EQ(std::signbit(*value), std::signbit(*r.value));
    }
  }
}

TEST(FixedField, SpecialWords) {
  EXPECT_TRUE(std::isnan(read_fixed_field("     NaN", 4).value()));
  EXPECT_TRUE(std::isnan(read_fixed_field("nan", 4).value()));
  EXPECT_TRUE(std::isnan(read_fixed_field("\tnAn", 4).value()));
}

TEST(FixedField, NoNegativeZero) {
  for (const char* text : {"-0      ", "-       ", "-0.0000 ", "-1E-400 ", "  -  0  "}) {
    SCOPED_TRACE(text);
    const auto value = read_fixed_field(text, 4);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 0.0);
    EXPECT_FALSE(std::signbit(*value));
  }
}

TEST(FixedField, NearestDouble) {
  // Values outside the exact fast path must still be the nearest double, not the result
  // of repeated multiplication.
  struct Row {
    std::string text;
    double value;
  };
  const Row rows[] = {
      {"1E-30", 1e-34},
      {"123456789012345678", 12345678901234.5678},
      {"9007199254740993", 900719925474.0993},
      {"1.7976931348623157E308", 1.7976931348623157e308},
      {"4.9406564584124654E-324", 4.9406564584124654e-324},
      {"0.1E-5", 1e-6},
      {"000000000000000000000000000000012345", 1.2345},
      {"1" + std::string(40, '0') + "E-40", 1e-4},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    const auto value = read_fixed_field(r.text, 4);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, r.value);
  }
}

}  // namespace

// Where a rejected field failed: the offset of the first character its number cannot hold.
TEST(RejectedField, FirstCharacterTheNumberCannotHold) {
  struct Row {
    bool fixed;
    std::string_view text;
    std::size_t offset;
  };
  const Row rows[] = {
      {false, "12-  ", 2},      // a sign behind the digits
      {false, " 1.5 ", 2},      // a decimal point
      {false, "+-3  ", 1},      // a second sign
      {false, "  \t1 ", 2},     // a tab
      {false, "12a", 2},        // a letter
      {true, "12a     ", 2},    // a letter outside the exponent letters
      {true, "1.5.2   ", 3},    // a second decimal point
      {true, " 39,1234", 3},    // a comma that did not end the field (read as text)
      {true, "1E5E2   ", 3},    // a second exponent
      {true, "1.5E+-2 ", 5},    // a second sign in the exponent
      {true, "NaN     ", 3},    // a word followed by blanks
      {true, "  -NaN  ", 3},    // NaN takes no sign
      {true, " Infinix", 7},    // not a leading part of the word: 'x' ends it
      {true, "Infinityx", 8},   // one character past the word
      {true, " 1 \x01 2 ", 3},  // a control character after the leading ones
      {true, "9E999999", 0},    // too large for a double: the whole number
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text));
    std::size_t offset = 999;
    if (r.fixed) {
      EXPECT_FALSE(vorda::read_fixed_field(r.text, 4, offset).has_value());
    } else {
      EXPECT_FALSE(vorda::read_integer_field(r.text, offset).has_value());
    }
    EXPECT_EQ(offset, r.offset);
  }
}
