// SPDX-License-Identifier: MIT
// The ellipsoid: its derived quantities and its domain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "geodesy/geodesy.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Ellipsoid, DerivedQuantities) {
  // GRS80 gives the semi-minor axis and eccentricities that UBLXY works out from
  // A = 6378137, B = 0, F = 298.257222101, to the bit.
  const geodesy::Ellipsoid grs80 = geodesy::Ellipsoid::grs80();
  EXPECT_EQ(grs80.a(), 6378137.0);
  EXPECT_EQ(grs80.inverse_flattening(), 298.257222101);
  EXPECT_EQ(grs80.b(), 6356752.314140356);
  EXPECT_EQ(grs80.e2(), 0.006694380022900686);
  EXPECT_EQ(grs80.ep2(), 0.006739496775478856);
  // WGS84, against the published derived constants (NIMA TR8350.2, table 3.3).
  const geodesy::Ellipsoid wgs84 = geodesy::Ellipsoid::wgs84();
  EXPECT_NEAR(wgs84.b(), 6356752.3142, 5e-5);
  EXPECT_NEAR(wgs84.e2(), 6.69437999014e-3, 5e-15);
  EXPECT_NEAR(wgs84.ep2(), 6.73949674228e-3, 5e-15);
}

TEST(Ellipsoid, Domain) {
  struct Row {
    double a, inverse_flattening;
  };
  const Row rows[] = {{0.0, 298.0},
                      {-6378137.0, 298.0},
                      {kNaN, 298.0},
                      {kInf, 298.0},
                      {6378137.0, 1.0},
                      {6378137.0, 0.5},
                      {6378137.0, -298.0},
                      {6378137.0, kNaN},
                      {6378137.0, kInf},
                      // 1/f so close to 1 that b^2 vanishes beside a^2 and e^2 rounds to 1.
                      {31.96875, 1.0000000000000007},
                      {6378137.0, 1.0 + 1e-9}};
  for (const auto& r : rows) {
    EXPECT_THROW(geodesy::Ellipsoid(r.a, r.inverse_flattening), geodesy::InvalidEllipsoid)
        << r.a << " " << r.inverse_flattening;
  }
  EXPECT_NO_THROW(geodesy::Ellipsoid(1.0, 1.5));
  EXPECT_NO_THROW(geodesy::Ellipsoid(6378137.0, 1.0 + 1e-7));
}

// The named ellipsoids: their defining constants, and for Clarke 1866 (defined by its axes)
// the semi-minor axis exactly as given and the inverse flattening a / (a - b).
TEST(Ellipsoid, Named) {
  struct Row {
    const char* name;
    geodesy::Ellipsoid (*make)();
    double a, inverse_flattening, b;  // b: 0 where it is derived from 1/f
  };
  const Row rows[] = {
      {"grs80", &geodesy::Ellipsoid::grs80, 6378137.0, 298.257222101, 0.0},
      {"wgs84", &geodesy::Ellipsoid::wgs84, 6378137.0, 298.257223563, 0.0},
      {"bessel1841", &geodesy::Ellipsoid::bessel1841, 6377397.155, 299.1528128, 0.0},
      {"clarke1866", &geodesy::Ellipsoid::clarke1866, 6378206.4,
       6378206.4 / (6378206.4 - 6356583.8), 6356583.8},
      {"intl1924", &geodesy::Ellipsoid::intl1924, 6378388.0, 297.0, 0.0},
      {"krassovsky1940", &geodesy::Ellipsoid::krassovsky1940, 6378245.0, 298.3, 0.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (const geodesy::Ellipsoid& e : {r.make(), geodesy::Ellipsoid::named(r.name)}) {
      EXPECT_EQ(e.a(), r.a);
      EXPECT_EQ(e.inverse_flattening(), r.inverse_flattening);
      if (r.b != 0.0) {
        EXPECT_EQ(e.b(), r.b);
      } else {
        EXPECT_EQ(e.b(), ((r.inverse_flattening - 1.0) * r.a) / r.inverse_flattening);
      }
      // The eccentricities against the flattening, to their last digits.
      const double f = 1.0 / r.inverse_flattening;
      EXPECT_NEAR(e.e2(), f * (2.0 - f), 1e-14);
      EXPECT_NEAR(e.ep2(), f * (2.0 - f) / ((1.0 - f) * (1.0 - f)), 1e-14);
    }
  }
  // Clarke 1866's 1/f as published with its axes (EPSG 7008: 294.9786982).
  EXPECT_NEAR(geodesy::Ellipsoid::clarke1866().inverse_flattening(), 294.9786982, 5e-8);
}

TEST(Ellipsoid, UnknownNamesAreRefusedByName) {
  struct Row {
    std::string_view name;
    const char* message;
  };
  const char* const known =
      "not one of grs80, wgs84, bessel1841, clarke1866, intl1924, krassovsky1940";
  const Row rows[] = {
      {"GRS80", "\"GRS80\""},
      {"", "\"\""},
      {"grs80 ", "\"grs80 \""},
      {std::string_view("grs80\0x", 7), "\"grs80\\x00x\""},
      // Terminal control bytes, quotes and backslashes never reach a message as they are.
      {"\x1b[2J\"\\\xff", "\"\\x1b[2J\\x22\\x5c\\xff\""},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
       "\"abcdefghijklmnopqrstuvwxyzabcdefghijklmn...\""},
  };
  for (const Row& r : rows) {
    try {
      geodesy::Ellipsoid::named(r.name);
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const geodesy::ArgumentError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("ellipsoid ") + r.message + " " + known);
    }
  }
}

TEST(Ellipsoid, FromAxes) {
  // b is kept as given; 1/f and the eccentricities come from a and b.
  const geodesy::Ellipsoid e = geodesy::Ellipsoid::from_axes(6378137.0, 6356752.314140356);
  EXPECT_EQ(e.b(), 6356752.314140356);
  EXPECT_NEAR(e.inverse_flattening(), 298.257222101, 1e-8);
  EXPECT_NEAR(e.e2(), geodesy::Ellipsoid::grs80().e2(), 1e-15);
  struct Row {
    double a, b;
  };
  const Row refused[] = {{0.0, 0.0},  {-1.0, -2.0},      {kNaN, 1.0},    {kInf, 1.0},
                         {2.0, kNaN}, {2.0, 0.0},        {2.0, -1.0},    {2.0, 2.0},
                         {2.0, 3.0},  {6378137.0, kInf}, {1e200, 1e199}, {1e-200, 1e-201}};
  for (const Row& r : refused) {
    EXPECT_THROW(geodesy::Ellipsoid::from_axes(r.a, r.b), geodesy::InvalidEllipsoid)
        << r.a << " " << r.b;
  }
  EXPECT_NO_THROW(geodesy::Ellipsoid::from_axes(2.0, 1.0));
}

#ifdef VORDA_PROJ_PROGRAM
// PROJ's list of ellipsoids (`proj -le`) as an independent source of the defining constants.
TEST(Ellipsoid, NamedAgreeWithProj) {
  FILE* pipe = popen(VORDA_PROJ_PROGRAM " -le", "r");
  ASSERT_NE(pipe, nullptr);
  std::map<std::string, std::map<std::string, double>> list;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::istringstream words(line);
    std::string id, word;
    words >> id;
    while (words >> word) {
      const auto equals = word.find('=');
      if (equals == std::string::npos) break;
      list[id][word.substr(0, equals)] = std::stod(word.substr(equals + 1));
    }
  }
  ASSERT_EQ(pclose(pipe), 0);
  struct Row {
    const char* ours;
    const char* proj;
  };
  const Row rows[] = {{"grs80", "GRS80"},       {"wgs84", "WGS84"},   {"bessel1841", "bessel"},
                      {"clarke1866", "clrk66"}, {"intl1924", "intl"}, {"krassovsky1940", "krass"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ours);
    ASSERT_TRUE(list.count(r.proj));
    const auto& constants = list[r.proj];
    const geodesy::Ellipsoid e = geodesy::Ellipsoid::named(r.ours);
    EXPECT_EQ(e.a(), constants.at("a"));
    if (constants.count("rf")) {
      EXPECT_EQ(e.inverse_flattening(), constants.at("rf"));
    } else {
      EXPECT_EQ(e.b(), constants.at("b"));
    }
  }
}
#endif

}  // namespace
