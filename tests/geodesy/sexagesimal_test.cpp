// SPDX-License-Identifier: MIT
// DSAPB: the reference splits, the ranges of the parts, and defined behaviour
// outside the domain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "geodesy/geodesy.hpp"
#include "worked_examples.h"

namespace {

struct Split {
  std::int32_t ideg;
  std::int32_t imin;
  double sec;
};

Split split(std::int32_t mode, double angle) {
  Split s{-7, -7, -7.0};
  geodesy::DSAPB(mode, angle, s.ideg, s.imin, s.sec);
  return s;
}

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

TEST(DSAPB, ConstantsOfTheExamples) {
  EXPECT_EQ(180.0 / std::atan2(0.0, -1.0), VORDA_EXAMPLE_RHO);
  // Seconds of arc per radian is the double nearest 648000 / pi, here worked out in the
  // wider long double and rounded once.
  const long double pi = 3.14159265358979323846264338327950288L;
  EXPECT_EQ(geodesy::seconds_of_arc_per_radian, static_cast<double>(648000.0L / pi));
}

TEST(DSAPB, WorkedExamples) {
  for (const auto& e : vorda_dsapb_examples) {
    SCOPED_TRACE(testing::Message() << "mode " << e.mode << " angle " << e.angle);
    const Split s = split(e.mode, e.angle);
    EXPECT_EQ(s.ideg, e.ideg);
    EXPECT_EQ(s.imin, e.imin);
    EXPECT_EQ(s.sec, e.sec);  // to the last bit
  }
}

TEST(DSAPB, ZeroAndNaNGiveThreeZerosForEveryMode) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double angle : {0.0, -0.0, nan, -nan}) {
    for (std::int32_t mode : {kInt32Min, -1, 0, 1, 2, 3, 4, 5, 6, 7, kInt32Max}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " angle " << angle);
      const Split s = split(mode, angle);
      EXPECT_EQ(s.ideg, 0);
      EXPECT_EQ(s.imin, 0);
      EXPECT_EQ(s.sec, 0.0);
      EXPECT_FALSE(std::signbit(s.sec));
    }
  }
}

TEST(DSAPB, ModesOutsideOneToSixFoldOntoOneAndFour) {
  for (double angle : {0.3, -2.5, 123.456}) {
    const Split hours = split(1, angle);
    const Split degrees = split(4, angle);
    for (std::int32_t mode : {kInt32Min, -100, -1, 0}) {
      const Split s = split(mode, angle);
      EXPECT_EQ(s.ideg, hours.ideg);
      EXPECT_EQ(s.imin, hours.imin);
      EXPECT_EQ(s.sec, hours.sec);
    }
    for (std::int32_t mode : {7, 8, 1000, kInt32Max}) {
      const Split s = split(mode, angle);
      EXPECT_EQ(s.ideg, degrees.ideg);
      EXPECT_EQ(s.imin, degrees.imin);
      EXPECT_EQ(s.sec, degrees.sec);
    }
  }
}

// Within the limit the parts keep their ranges, exactly one part carries the sign, and the
// parts put back together give the total seconds of MODE 3 and 6.
TEST(DSAPB, RangesAndSignWithinTheLimit) {
  std::mt19937_64 random(20240613);
  std::uniform_real_distribution<double> magnitude(-12.0, 4.0);  // 1e-12 to 1e4 radians
  for (int i = 0; i < 20000; ++i) {
    const double angle = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, magnitude(random));
    for (std::int32_t mode : {1, 2, 4, 5}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " angle " << angle);
      Split s = split(mode, angle);
      const Split total = split(mode < 4 ? 3 : 6, angle);
      if (angle < 0) {
        // Exactly one part is negative: the first that is not zero.
        if (s.ideg != 0) {
          ASSERT_LT(s.ideg, 0);
          ASSERT_GE(s.imin, 0);
          ASSERT_GE(s.sec, 0.0);
          s.ideg = -s.ideg;
        } else if (s.imin != 0) {
          ASSERT_LT(s.imin, 0);
          ASSERT_GE(s.sec, 0.0);
          s.imin = -s.imin;
        } else {
          ASSERT_LT(s.sec, 0.0);
          s.sec = -s.sec;
        }
      }
      ASSERT_GE(s.sec, 0.0);
      ASSERT_LT(s.sec, 60.0);
      ASSERT_GE(s.imin, 0);
      if (mode == 1 || mode == 4) {
        ASSERT_LT(s.imin, 60);
      } else {
        ASSERT_EQ(s.ideg, 0);
      }
      const double whole = 60.0 * (60.0 * s.ideg + s.imin);
      ASSERT_NEAR(whole + s.sec, std::fabs(total.sec), 1e-9 * std::fabs(total.sec) + 1e-12);
    }
  }
}

TEST(DSAPB, AtTheLimit) {
  // 35 791 394 whole minutes is the largest count whose product with 60 fits 32 bits.
  const double last_good = (2147483640.0 + 59.5) / geodesy::seconds_of_arc_per_radian;
  const Split s = split(5, last_good);
  EXPECT_EQ(s.imin, 35791394);
  EXPECT_GE(s.sec, 0.0);
  EXPECT_LT(s.sec, 60.0);
  const Split d = split(4, last_good);
  EXPECT_EQ(d.ideg, 596523);
  EXPECT_EQ(d.imin, 14);
}

// Outside the domain the result has no meaning, but it is defined: the 32-bit product wraps
// around as two's-complement arithmetic does, and a minute count out of range is
// -2147483648. These rows pin that down, so that the behaviour stays the same on every
// compiler (and the sanitizer build sees no undefined behaviour).
TEST(DSAPB, OutsideTheDomainIsDefined) {
  const double inf = std::numeric_limits<double>::infinity();

  // 10412 radians: 35 793 819 minutes, and 60 times that wraps to a negative number.
  {
    const Split s = split(5, 10412.0);
    const double total = 10412.0 * geodesy::seconds_of_arc_per_radian;
    EXPECT_EQ(s.imin, 35793819);
    EXPECT_EQ(s.imin, static_cast<std::int32_t>(total / 60.0));
    const std::int64_t wrapped = 60LL * 35793819 - (1LL << 32);
    EXPECT_LT(wrapped, 0);
    EXPECT_EQ(s.sec, total - static_cast<double>(wrapped));
    EXPECT_GT(s.sec, 4e9);
  }
  // Minute count beyond 32 bits: -2147483648, whose product with 60 wraps to 0.
  for (double angle : {1e7, 1e300, inf, -inf}) {
    SCOPED_TRACE(angle);
    const Split minutes = split(5, angle);
    const double total = std::fabs(angle) * geodesy::seconds_of_arc_per_radian;
    EXPECT_EQ(minutes.imin, kInt32Min);  // negating -2147483648 wraps to itself
    EXPECT_EQ(minutes.sec, total);
    const Split degrees = split(4, angle);
    EXPECT_EQ(degrees.ideg, angle < 0 ? 35791394 : -35791394);
    EXPECT_EQ(degrees.imin, -8);
    EXPECT_EQ(degrees.sec, total);
  }
  // MODE 3 and 6 have no limit.
  EXPECT_EQ(split(6, 1e300).sec, 1e300 * geodesy::seconds_of_arc_per_radian);
  EXPECT_EQ(split(3, -inf).sec, -inf);
}

TEST(DSAPB, OutputsMayAliasInputs) {
  // MODE and IDEG the same object, ANGLE and SEC the same object.
  std::int32_t mode_and_deg = 4;
  double angle_and_sec = 1.0;
  std::int32_t imin = 0;
  geodesy::DSAPB(mode_and_deg, angle_and_sec, mode_and_deg, imin, angle_and_sec);
  EXPECT_EQ(mode_and_deg, 57);
  EXPECT_EQ(imin, 17);
  EXPECT_EQ(angle_and_sec, 44.80624709636322);
}

}  // namespace
