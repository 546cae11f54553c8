// SPDX-License-Identifier: MIT
// vorda-grid's reading of lines, of angles and of its command line, and its writing of
// degrees and minutes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "angle_format.hpp"
#include "grid_options.hpp"
#include "line_columns.hpp"
#include "line_numbers.hpp"
#include "position_reading.hpp"
#include "visible_text.hpp"

namespace {

using vorda_grid::Angle;
using vorda_grid::Axis;

// Each row gives a text and either the double that read_number must store or the exact message it
// must leave in `error`; the call must return true exactly when that message is empty. The rows
// cover signs, exponents, malformed numbers, infinity, overflow, an empty column and invisible
// characters. Each invisible character is written in the message as a name in angle brackets and
// named again with its code point; a byte that is not UTF-8 is shown by its hex value.
TEST(GridLines, Numbers) {
  struct Row {
    std::string text;
    double value;       // when `error` is empty
    std::string error;  // empty: the text is a number
  };
  const std::vector<Row> rows = {
      {"35.5", 35.5, ""},
      {"-75.25", -75.25, ""},
      {"+1e3", 1000.0, ""},
      {"-0.5E-1", -0.05, ""},
      {"E139", 0, "not a number: E139"},
      {"139.2.5", 0, "not a number: 139.2.5"},
      {"++1", 0, "not a number: ++1"},
      {"+-1", 0, "not a number: +-1"},
      {"inf", 0, "not a finite number: inf"},
      {"1e400", 0, "number out of range: 1e400"},
      {"", 0, "empty column where a number belongs"},
      // Invisible characters are named, never echoed as they are.
      {"35.6\xC2\xA0"
       "139",
       0, "not a number: 35.6<no-break space>139 (it holds a no-break space, U+00A0)"},
      {"\t139.7", 0, "not a number: <tab>139.7 (it holds a tab, U+0009)"},
      {"139.7\r", 0, "not a number: 139.7<carriage return> (it holds a carriage return, U+000D)"},
      {"1\xE2\x80\x8B"
       "2",
       0, "not a number: 1<zero-width space>2 (it holds a zero-width space, U+200B)"},
      {"7\xFF", 0, "not a number: 7<byte 0xFF> (it holds a byte that is not UTF-8, 0xFF)"},
      {"7\x7F", 0, "not a number: 7<U+007F> (it holds an invisible character, U+007F)"},
  };
  // One row per trace, so a failure names the text that caused it.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // The value starts at -1, which no successful row expects, so a call that returned true
    // without storing anything still fails the comparison below.
    double value = -1;
    std::string error;
    // `error` starts empty, so a row that succeeds also checks that read_number wrote no message.
    EXPECT_EQ(vorda_grid::read_number(r.text, value, error), r.error.empty());
    EXPECT_EQ(error, r.error);
    if (r.error.empty()) {
      // Exact equality: "-0.5E-1" must give the very double that the literal -0.05 gives, not just
      // a close one.
      EXPECT_EQ(value, r.value);
    }
  }
}

// read_angle turns one column into an Angle: signed degrees plus the axis that a hemisphere letter
// names. N and E keep the sign, S and W negate it, and without a letter the axis is none. Degree,
// minute and second marks may be the degree sign, primes, d or D, apostrophes and quotes, or
// colons. Each rejected text has its own message naming the rule it breaks.
TEST(GridLines, Angles) {
  struct Row {
    std::string text;
    double degrees;  // when `error` is empty
    Axis axis;
    std::string error;  // empty: the text is an angle
  };
  // Degrees and minutes join as vorda joins them: degrees + minutes / 60.
  const double dm = 35 + 39.1234 / 60;
  // Seconds go into minutes before minutes go into degrees, the same order the reader uses.
  // Because the rows below are compared with EXPECT_EQ, an expected value summed in another order
  // could differ in its last bit.
  const double dms = 35 + (39 + 29.1 / 60) / 60;
  // "1e3" reads as 1000 because an e followed by digits is an exponent, not the hemisphere E. "W0"
  // must give -0.0, which the sign check below tells apart from 0.0.
  const std::vector<Row> rows = {
      {"35.652", 35.652, Axis::none, ""},
      {"-14.7125", -14.7125, Axis::none, ""},
      {"35\xC2\xB0"
       "39'29.1\"N",
       dms, Axis::latitude, ""},
      {"35\xC2\xB0"
       "39\xE2\x80\xB2"
       "29.1\xE2\x80\xB3",
       dms, Axis::none, ""},
      {"35d39'29.1\"", dms, Axis::none, ""},
      {"35D39'29.1''", dms, Axis::none, ""},
      {"35d39'29.1", dms, Axis::none, ""},  // the last mark may be left out
      {"35:39:29.1", dms, Axis::none, ""},
      {"-35:39:29.1", -dms, Axis::none, ""},
      {"35d39.1234'", dm, Axis::none, ""},
      {"35:39.1234", dm, Axis::none, ""},
      {"35d39.1234", dm, Axis::none, ""},
      {"S35d39.1234", -dm, Axis::latitude, ""},
      {"35d39.1234's", -dm, Axis::latitude, ""},
      {"N35.5", 35.5, Axis::latitude, ""},
      {"139.745E", 139.745, Axis::longitude, ""},
      {"w75.25", -75.25, Axis::longitude, ""},
      {"W0", -0.0, Axis::longitude, ""},
      {"1e3", 1000.0, Axis::none, ""},  // an exponent, not a hemisphere
      {"35d", 35.0, Axis::none, ""},
      {"north", 0, Axis::none, "not a number: north"},
      {"N35.5S", 0, Axis::none, "not an angle: N35.5S: a hemisphere letter before and after it"},
      {"-35.5S", 0, Axis::none, "not an angle: -35.5S: a sign and a hemisphere letter"},
      {"35d75'", 0, Axis::none, "not an angle: 35d75': minutes not below 60"},
      {"35d39'60\"", 0, Axis::none, "not an angle: 35d39'60\": seconds not below 60"},
      {"35.5d30'", 0, Axis::none, "not an angle: 35.5d30': only the last part may have decimals"},
      {"35'39d", 0, Axis::none, "not an angle: 35'39d: degrees, minutes and seconds out of order"},
      {"35:39:", 0, Axis::none, "not an angle: 35:39:: a colon ends it"},
      {"35d39:29", 0, Axis::none,
       "not an angle: 35d39:29: colons and marks of degrees, minutes or seconds mixed"},
      {"35d-39'", 0, Axis::none, "not an angle: 35d-39': a number is expected at \"-39'\""},
      {std::string(400, '9') + "d", 0, Axis::none,
       "not an angle: " + std::string(400, '9') + "d: a number out of range"},
      {"35;39N", 0, Axis::none,
       "not an angle: 35;39N: \";39\" is no mark of degrees, minutes or seconds"},
  };
  // The Angle is left default-constructed; on success every field the test compares must have been
  // written by read_angle.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    Angle angle;
    std::string error;
    EXPECT_EQ(vorda_grid::read_angle(r.text, angle, error), r.error.empty());
    EXPECT_EQ(error, r.error);
    // When a row expects an error, the degrees and axis are not compared, because nothing requires
    // read_angle to leave them in any particular state.
    if (!r.error.empty()) continue;
    EXPECT_EQ(angle.degrees, r.degrees);
    // EXPECT_EQ(-0.0, 0.0) passes, so the sign bit is compared on its own. This is what makes "W0"
    // require a negative zero.
    EXPECT_EQ(std::signbit(angle.degrees), std::signbit(r.degrees));
    // The axis comes only from a hemisphere letter, so "35d39'29.1\"N" gives latitude while the
    // same angle written with primes stays none.
    EXPECT_EQ(angle.axis, r.axis);
  }
}

// pair_angles uses the axes of two angles to assign them to latitude and longitude. A
// longitude-then-latitude pair with letters is swapped, and an unlettered pair keeps its order. A
// letter on only one angle, two latitudes or two longitudes is refused. The third argument is
// false in every row.
TEST(GridLines, PairsOfAngles) {
  struct Row {
    Angle first, second;
    double lat, lon;
    std::string error;
  };
  const std::vector<Row> rows = {
      {{35, Axis::none}, {139, Axis::none}, 35, 139, ""},
      {{35, Axis::latitude}, {139, Axis::longitude}, 35, 139, ""},
      {{139, Axis::longitude}, {-35, Axis::latitude}, -35, 139, ""},  // longitude first
      {{35, Axis::latitude},
       {39, Axis::none},
       0,
       0,
       "a hemisphere letter on one coordinate only: give both a letter, or neither"},
      {{35, Axis::none},
       {139, Axis::longitude},
       0,
       0,
       "a hemisphere letter on one coordinate only: give both a letter, or neither"},
      {{35, Axis::latitude}, {36, Axis::latitude}, 0, 0, "two latitudes (N or S) and no longitude"},
      {{5, Axis::longitude}, {6, Axis::longitude}, 0, 0, "two longitudes (E or W) and no latitude"},
  };
  // lat and lon start at -1, so a successful call that left either unset fails the exact
  // comparison.
  for (const Row& r : rows) {
    double lat = -1, lon = -1;
    std::string error;
    EXPECT_EQ(vorda_grid::pair_angles(r.first, r.second, false, lat, lon, error), r.error.empty());
    EXPECT_EQ(error, r.error);
    if (r.error.empty()) {
      EXPECT_EQ(lat, r.lat);
      EXPECT_EQ(lon, r.lon);
    }
  }
}

// Degrees, minutes and seconds join as read_angle joins them.
double dms(double d, double m, double s) {
  // Same order of sums as the `dms` constant in the Angles test. Row values built with this helper
  // can therefore be compared exactly with what read_position returns.
  return d + (m + s / 60) / 60;
}

// read_position takes a LineColumns, the flag for longitude first, and 2. It either fills a
// Position or returns false with a message. On success the columns it did not use stay in
// `columns`, and rest() must give exactly the row's `rest`.
TEST(GridLines, Positions) {
  struct Row {
    std::string line;
    bool longitude_first;
    double lat, lon;    // when `error` is empty
    std::string rest;   // the text copied after the results
    std::string error;  // empty: the line gives a position
  };
  // 31d30'15.2" and 139d44'34.068" are the position most rows write in different spellings;
  // tower_lat is the latitude of the rows with a leading zero in the seconds.
  const double lat = dms(31, 30, 15.2), lon = dms(139, 44, 34.068);
  const double tower_lat = dms(35, 39, 7.404);
  // The one-letter message quotes the whole line between these two halves. The example spelling in
  // give_both is fixed and does not follow the line.
  const std::string one_letter = "a hemisphere letter on one coordinate only: \"";
  const std::string give_both = "\"; give both a letter (31 30 15.2 N 139 44 34.068 E), or neither";
  // A row is refused when its numbers could split into coordinates in more than one way. The
  // message counts the readings, lists each one, and gives for each a spelling that names it
  // alone. A decimal point, minutes of 60 or more, a signed third number or a word cuts the
  // choices down to one. The unread numbers are then kept as text after the position.
  const std::vector<Row> rows = {
      // One column each, as before; the text after them copied.
      {"35.5 139.5", false, 35.5, 139.5, "", ""},
      {"35.5 139.5 100 South gate", false, 35.5, 139.5, "100 South gate", ""},
      {"139.5 35.5", true, 35.5, 139.5, "", ""},       // -w
      {"E139.5 N35.5", false, 35.5, 139.5, "", ""},    // letters decide
      {"N35.5 E139.5 x", true, 35.5, 139.5, "x", ""},  // with -w too
      {"31d30'15.2\"N 139d44'34.068\"E", false, lat, lon, "", ""},
      // Degrees, minutes and seconds over several columns, told apart by letters.
      {"31 30 15.2 N 139 44 34.068 E", false, lat, lon, "", ""},
      {"31 30 15.2 N 139 44 34.068 E Tower 12", false, lat, lon, "Tower 12", ""},
      {"31\xC2\xB0 30' 15.2\" N 139\xC2\xB0 44' 34.068\" E", false, lat, lon, "", ""},
      {"31\xC2\xB0 30\xE2\x80\xB2 15.2\xE2\x80\xB3 N 139\xC2\xB0 44\xE2\x80\xB2 34.068\xE2\x80\xB3 "
       "E",
       false, lat, lon, "", ""},
      {"31 30.2533 N 139 44.5678 E", false, 31 + 30.2533 / 60, 139 + 44.5678 / 60, "", ""},
      {"35 39' 07.404\"N 139 44' 34.068\"E", false, tower_lat, lon, "", ""},
      {"31 30 15.2n 139 44 34.068e", false, lat, lon, "", ""},
      {"N 31 30 15.2 E 139 44 34.068", false, lat, lon, "", ""},
      {"n31 30 15.2 e139 44 34.068 100", false, lat, lon, "100", ""},
      {"E 139 44 34.068 S 31 30 15.2", false, -lat, lon, "", ""},
      {"31 30 15.2 S 139 44 34.068 W", true, -lat, -lon, "", ""},
      {"N 31 30 15.2 139 44 34.068 E", false, lat, lon, "", ""},  // the decimals end the first
      {"N 31 30 15.2 139 44 34.068 E x", false, lat, lon, "x", ""},
      // ... unless a number follows the second letter, which may then begin its coordinate.
      {"N 35.5 30 E 139", false, 0, 0, "",
       "\"N 35.5 30 E 139\": the letter E may end the longitude 30 or begin the longitude 139, "
       "as N begins the latitude; write every letter before its coordinate's numbers, or every "
       "letter after them"},
      {"N 35 30 15 2 E 139 44", false, 0, 0, "",
       "\"N 35 30 15 2 E 139\": the letter E may end the longitude 2 or begin the longitude 139, "
       "as N begins the latitude; write every letter before its coordinate's numbers, or every "
       "letter after them"},
      {"N 35 39 E 139", false, dms(35, 39, 0), 139, "", ""},
      {"N 35.5 E 139.5 100", false, 35.5, 139.5, "100", ""},
      {"31\t30\t15.2\tN\t139\t44\t34.068\tE", false, lat, lon, "", ""},
      {"31,30,15.2,N,139,44,34.068,E,Tower", false, lat, lon, "Tower", ""},
      // ... or by the marks of minutes and seconds.
      {"31 30' 15.2\" 139 44' 34.068\" x", false, lat, lon, "x", ""},
      {"31\xC2\xB0 30' 139\xC2\xB0 44.5'", false, 31.5, 139 + 44.5 / 60, "", ""},
      // A letter on one coordinate only.
      {"31 30 15.2N 139 44 34.068", false, 0, 0, "",
       one_letter + "31 30 15.2N 139 44 34.068" + give_both},
      {"N35.5 139", false, 0, 0, "", one_letter + "N35.5 139" + give_both},
      {"35.5 139E", false, 0, 0, "", one_letter + "35.5 139E" + give_both},
      {"35 39 139 44 E", false, 0, 0, "", one_letter + "35 39 139 44 E" + give_both},
      // Numbers that read two ways.
      {"31 30 15.2 139 44 34.068", false, 0, 0, "",
       "\"31 30 15.2 139 44 34.068\" reads six ways: as degrees, minutes and seconds 31d30'15.2\" "
       "139d44'34.068\", as the latitude 31d30'15.2\" and the longitude 139d44' with text after "
       "them, as the latitude 31d30'15.2\" and the longitude 139 with text after them, as the "
       "latitude 31d30' and the longitude 15.2 with text after them, as the latitude 31 and the "
       "longitude 30d15.2' with text after them, or as the latitude 31 and the longitude 30 with "
       "text after them; write 31d30'15.2\" 139d44'34.068\" or 31 30 15.2 N 139 44 34.068 E for "
       "the first, 31 30 15.2 N 139 44 E for the second, 31d30'15.2\" 139.0 or 31 30 15.2 N 139 E "
       "for the third, 31 30 N 15.2 E for the fourth, 31.0 30d15.2' or 31 N 30 15.2 E for the "
       "fifth, 31.0 30.0 for the sixth"},
      {"-35 39 139 44 Tower", false, 0, 0, "",
       "\"-35 39 139 44\" reads three ways: as degrees and minutes -35d39' 139d44', as the "
       "latitude -35d39' and the longitude 139 with text after them, or as the latitude -35 and "
       "the longitude 39 with text after them; write -35d39' 139d44' or 35 39 S 139 44 E for the "
       "first, 35 39 S 139 E for the second, -35.0 39.0 for the third"},
      {"139 44 35 39", true, 0, 0, "",
       "\"139 44 35 39\" reads six ways: as degrees and minutes 139d44' 35d39', as the longitude "
       "139d44'35\" and the latitude 39, as the longitude 139 and the latitude 44d35'39\", as the "
       "longitude 139d44' and the latitude 35 with text after them, as the longitude 139 and the "
       "latitude 44d35' with text after them, or as the longitude 139 and the latitude 44 with "
       "text after them; write 139d44' 35d39' or 139 44 E 35 39 N for the first, 139d44'35\" 39.0 "
       "or 139 44 35 E 39 N for the second, 139.0 44d35'39\" or 139 E 44 35 39 N for the third, "
       "139 44 E 35 N for the fourth, 139 E 44 35 N for the fifth, 139.0 44.0 for the sixth"},
      {"31 30' 139 44", false, 0, 0, "",
       "\"31 30' 139 44\" reads two ways: as degrees and minutes 31d30' 139d44', or as the "
       "latitude 31d30' and the longitude 139 with text after them; write 31d30' 139d44' or 31 30' "
       "N 139 44 E for the one, 31 30' N 139 E for the other"},
      {"31,30,15,139,44,34", false, 0, 0, "",
       "\"31,30,15,139,44,34\" reads six ways: as degrees, minutes and seconds 31d30'15\" "
       "139d44'34\", as the latitude 31d30'15\" and the longitude 139d44' with text after them, as "
       "the latitude 31d30'15\" and the longitude 139 with text after them, as the latitude 31d30' "
       "and the longitude 15 with text after them, as the latitude 31 and the longitude 30d15' "
       "with text after them, or as the latitude 31 and the longitude 30 with text after them; "
       "write 31d30'15\" 139d44'34\" or 31 30 15 N 139 44 34 E for the first, 31 30 15 N 139 44 E "
       "for the second, 31d30'15\" 139.0 or 31 30 15 N 139 E for the third, 31 30 N 15 E for the "
       "fourth, 31 N 30 15 E for the fifth, 31.0 30.0 for the sixth"},
      // Mixed: one coordinate in degrees and minutes, the other in degrees, or text after.
      {"35 39.5 139.5", false, 0, 0, "",
       "\"35 39.5 139.5\" reads two ways: as the latitude 35d39.5' and the longitude 139.5, or as "
       "the latitude 35 and the longitude 39.5 with text after them; write 35d39.5' 139.5 or 35 "
       "39.5 N 139.5 E for the one, 35.0 39.5 for the other"},
      {"35 139 12.5", false, 0, 0, "",
       "\"35 139 12.5\" reads two ways: as the latitude 35 and the longitude 139d12.5', or as the "
       "latitude 35 and the longitude 139 with text after them; write 35.0 139d12.5' or 35 N 139 "
       "12.5 E for the one, 35.0 139.0 for the other"},
      {"35.5 139 30", false, 0, 0, "",
       "\"35.5 139 30\" reads two ways: as the latitude 35.5 and the longitude 139d30', or as the "
       "latitude 35.5 and the longitude 139 with text after them; write 35.5 139d30' or 35.5 N 139 "
       "30 E for the one, 35.5 139.0 for the other"},
      {"35 39 12.5", false, 0, 0, "",
       "\"35 39 12.5\" reads three ways: as the latitude 35d39' and the longitude 12.5, as the "
       "latitude 35 and the longitude 39d12.5', or as the latitude 35 and the longitude 39 with "
       "text after them; write 35 39 N 12.5 E for the first, 35.0 39d12.5' or 35 N 39 12.5 E for "
       "the second, 35.0 39.0 for the third"},
      {"35 39 100 Tower", false, 0, 0, "",
       "\"35 39 100\" reads two ways: as the latitude 35d39' and the longitude 100, or as the "
       "latitude 35 and the longitude 39 with text after them; write 35 39 N 100 E for the one, "
       "35.0 39.0 for the other"},
      {"35d39' 12.5 139.5", false, 0, 0, "",
       "\"35d39' 12.5 139.5\" reads two ways: as the latitude 35d39'12.5\" and the longitude "
       "139.5, or as the latitude 35d39' and the longitude 12.5 with text after them; write "
       "35d39'12.5\" 139.5 or 35d39' 12.5 N 139.5 E for the one, 35d39' N 12.5 E for the other"},
      {"35:39 12.5 139.5", false, 0, 0, "",
       "\"35:39 12.5 139.5\" reads two ways: as the latitude 35:39 12.5 and the longitude 139.5, "
       "or as the latitude 35:39 and the longitude 12.5 with text after them; write 35:39 12.5 N "
       "139.5 E for the one, 35:39 N 12.5 E for the other"},
      {"139 44.5 35.5", true, 0, 0, "",
       "\"139 44.5 35.5\" reads two ways: as the longitude 139d44.5' and the latitude 35.5, or as "
       "the longitude 139 and the latitude 44.5 with text after them; write 139d44.5' 35.5 or 139 "
       "44.5 E 35.5 N for the one, 139.0 44.5 for the other"},
      {"35,39.5,139.5,Tower", false, 0, 0, "",
       "\"35,39.5,139.5\" reads two ways: as the latitude 35d39.5' and the longitude 139.5, or as "
       "the latitude 35 and the longitude 39.5 with text after them; write 35d39.5' 139.5 or 35 "
       "39.5 N 139.5 E for the one, 35.0 39.5 for the other"},
      {"35\t139\t12", false, 0, 0, "",
       "\"35<tab>139<tab>12\" reads two ways: as the latitude 35 and the longitude 139d12', or as "
       "the latitude 35 and the longitude 139 with text after them; write 35.0 139d12' or 35 N 139 "
       "12 E for the one, 35.0 139.0 for the other"},
      // Not two ways: a decimal point, minutes of 60 or more, a sign on minutes, a latitude
      // beyond 90 degrees, a word, a mark that closes the coordinate.
      {"35.0 39 139 44", false, 35, 39, "139 44", ""},
      {"35 139.0 12", false, 35, 139, "12", ""},
      {"35.5 139.5 12 30", false, 35.5, 139.5, "12 30", ""},
      {"35 139 100 200", false, 35, 139, "100 200", ""},
      {"35 139 -44", false, 35, 139, "-44", ""},
      {"139 35 100", true, 35, 139, "100", ""},
      {"35 139 Tower 12", false, 35, 139, "Tower 12", ""},
      {"35 139", false, 35, 139, "", ""},
      {"35\xC2\xB0"
       "39.5 139.5 12",
       false, 35 + 39.5 / 60, 139.5, "12", ""},
      {"35 39' 12.5\" 139.5 12", false, dms(35, 39, 12.5), 139.5, "12", ""},
      {"N 35 39 E 139 44 10", false, 0, 0, "",
       "\"N 35 39 E 139 44 10\": the longitude has more numbers than the latitude, so whether its "
       "last ones belong to it or to the text after it is a guess; write the letter after each "
       "coordinate (35 39 N 139 44 10 E) or the marks of degrees, minutes and seconds"},
      // A hemisphere letter in the text after the coordinates.
      {"35.5 139.5 E139", false, 0, 0, "",
       "the text after the position, \"E139\", has the hemisphere letter E139 after nothing but "
       "numbers: put a letter on both coordinates (35 39 N 139 44 E) or on neither, and write "
       "the text after them without one"},
      {"31 30 15.2,N,139 Tower", false, 0, 0, "",
       "the text after the position, \"15.2,N,139\", has the hemisphere letter N after nothing "
       "but numbers: put a letter on both coordinates (35 39 N 139 44 E) or on neither, and "
       "write the text after them without one"},
      // A comma or semicolon before a number after the position, on a blank-separated line.
      {"35 39 ,139 44", false, 0, 0, "",
       "the text after the position, \",139 44\", starts with a comma before a number, as if it "
       "were a separator between coordinates: separate the coordinates by blanks only, or every "
       "column by a comma"},
      {"35.5 139.5 ; 12", false, 0, 0, "",
       "the text after the position, \"; 12\", starts with a semicolon before a number, as if it "
       "were a separator between coordinates: separate the coordinates by blanks only, or every "
       "column by a comma"},
      {"35.5 139.5 ,Tower", false, 35.5, 139.5, ",Tower", ""},
      // What each part may hold.
      {"31 75 15.2 N 139 44 34.068 E", false, 0, 0, "",
       "not an angle: 31 75 15.2 N: minutes not below 60 (with hemisphere letters, the numbers "
       "before or after each letter are the degrees, minutes and seconds of one coordinate)"},
      {"31 30.5 15 N 139 44 E", false, 0, 0, "",
       "the text after the position, \"15 N\", has the hemisphere letter N after nothing but "
       "numbers: put a letter on both coordinates (35 39 N 139 44 E) or on neither, and write "
       "the text after them without one"},
      {"35 139 10 N 139 44 E", false, 0, 0, "",
       "not an angle: 35 139 10 N: minutes not below 60 (with hemisphere letters, the numbers "
       "before or after each letter are the degrees, minutes and seconds of one coordinate)"},
      {"-31 30 15.2 N 139 44 34.068 E", false, 0, 0, "",
       "not an angle: -31 30 15.2 N: a sign and a hemisphere letter"},
      {"N E 139", false, 0, 0, "", "the hemisphere letter N has no degrees with it"},
      {"S 31 30 N 139 44", false, 0, 0, "", "two latitudes (N or S) and no longitude"},
      // Empty cells, too few columns.
      {"35.5\t\t139.5", false, 0, 0, "", "empty column 2 where the longitude belongs"},
      {"\t35.5\t139.5", true, 0, 0, "", "empty column 1 where the longitude belongs"},
      {"35.5,,139.5", false, 0, 0, "", "empty column 2 where the longitude belongs"},
      {"35 N", false, 0, 0, "", "too few numbers: 2 needed, 1 found"},
      {"north 139", false, 0, 0, "", "not a number: north"},
      {"35,5 139,5", false, 0, 0, "",
       "not a number: 5 139 (on a line with a comma, commas separate columns and are never a "
       "decimal point: write 35.5, not 35,5)"},
  };
  // Each row builds a fresh LineColumns, because read_position consumes columns from it and rest()
  // is read from the same object afterwards.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    vorda_grid::LineColumns columns(r.line);
    vorda_grid::Position position;
    std::string error;
    // The 2 is passed unchanged in every row; only the line and the longitude-first flag vary.
    EXPECT_EQ(vorda_grid::read_position(columns, r.longitude_first, 2, position, error),
              r.error.empty());
    EXPECT_EQ(error, r.error);
    // Rows that expect an error skip the position and rest checks; the message alone is compared.
    if (!r.error.empty()) continue;
    EXPECT_EQ(position.lat, r.lat);
    EXPECT_EQ(position.lon, r.lon);
    std::string_view rest;
    // When rest() returns false the result is compared as an empty string. A row with an empty
    // `rest` therefore passes both when no text is left and when an empty remainder is reported.
    EXPECT_EQ(columns.rest(rest) ? std::string(rest) : std::string(), r.rest);
  }
}

// LineColumns splits one line. next() yields columns one at a time, rest() gives everything after
// the columns already read, and separator() reports whether the line was split at commas or at
// blanks. Each tab ends a cell, so two tabs in a row make an empty cell, while a run of spaces
// counts as one separator. Once a line is split at commas, blanks and tabs inside a column belong
// to it.
TEST(GridLines, Columns) {
  struct Row {
    std::string line;
    int read;  // columns read before rest()
    std::vector<std::string> columns;
    bool has_rest;
    std::string rest;
    char separator;
  };
  const std::vector<Row> rows = {
      {"35.5 139.25", 2, {"35.5", "139.25"}, false, "", ' '},
      // Each tab ends a cell, a run of blanks is one separator.
      {"\t-14.7  \t -75.25\t", 4, {"", "-14.7", "-75.25", ""}, false, "", ' '},
      {"T2\t35.5\t\t100.0", 4, {"T2", "35.5", "", "100.0"}, false, "", ' '},
      {"35.5 \t 139.5  x\t\ty", 2, {"35.5", "139.5"}, true, "x\t\ty", ' '},
      {"35.6 139.7 Tower  12.3 ", 2, {"35.6", "139.7"}, true, "Tower  12.3 ", ' '},
      {"35.6,139.7", 2, {"35.6", "139.7"}, false, "", ','},
      {" 35.6 , 139.7 ,Tower, 12.3", 2, {"35.6", "139.7"}, true, "Tower, 12.3", ','},
      {"T1,35.6,,139.7", 4, {"T1", "35.6", "", "139.7"}, false, "", ','},
      {"35.6,139.7,", 2, {"35.6", "139.7"}, true, "", ','},  // an empty last column
      {"35,5 139,7", 2, {"35", "5 139"}, true, "7", ','},    // commas separate
      {"35.6,\t139.7", 2, {"35.6", "\t139.7"}, false, "", ','},
      // A comma in a note after blank-separated columns.
      {"35.6 139.7 Tower, east", 2, {"35.6", "139.7"}, true, "Tower, east", ' '},
      // A first column of words before the comma: a comma-separated line all the same.
      {"T 1,35.6,139.7", 1, {"T 1"}, true, "35.6,139.7", ','},
      {"35.6 139.7, Tower", 1, {"35.6"}, true, "139.7, Tower", ' '},
      {"", 0, {}, false, "", ' '},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    vorda_grid::LineColumns columns(r.line);
    std::vector<std::string> read;
    std::string_view column;
    // The loop stops after `read` columns or as soon as next() returns false, so the empty line
    // yields no column with a read count of 0.
    for (int i = 0; i < r.read && columns.next(column); ++i) read.emplace_back(column);
    EXPECT_EQ(read, r.columns);
    // rest starts as "unset" and is compared only when rest() is expected to return true, so its
    // contents after a false return are left unchecked.
    std::string_view rest = "unset";
    EXPECT_EQ(columns.rest(rest), r.has_rest);
    if (r.has_rest) {
      EXPECT_EQ(rest, r.rest);
    }
    // The separator is asked for after reading, so it must reflect the whole line: "35,5 139,7" is
    // split at commas despite its blanks.
    EXPECT_EQ(columns.separator(), r.separator);
  }
}

// read_grid_record takes a fixed-width line of 72 characters. It returns true when the line has
// that shape and stores the northing in x and the easting in y. The true return means the line is
// a grid record, not that its numbers are good. A record whose fields are NaN or asterisks still
// returns true, with the reason in `error`.
TEST(GridLines, GridRecords) {
  // x, y and error are reused across the calls below. Only the first call's empty error and the
  // later calls' messages are checked.
  double x = 0, y = 0;
  std::string error;
  EXPECT_TRUE(vorda_grid::read_grid_record(
      "       1 N035  39.12340 E139  44.56780       3946085.401    24386192.661", x, y, error));
  EXPECT_EQ(error, "");
  // The fields are compared exactly with their decimal literals, so the reader must convert the
  // text the same way the compiler converts those literals.
  EXPECT_EQ(x, 3946085.401);
  EXPECT_EQ(y, 24386192.661);
  // Fields that fill their whole width touch their neighbours.
  EXPECT_TRUE(vorda_grid::read_grid_record(
      "       1 N035  39.12340 E139  44.56780  -99999999999.999999999999999.999", x, y, error));
  // Here the easting field is full and touches the northing field with no blank between them. The
  // two can be told apart only by their positions in the line, not by splitting at blanks.
  EXPECT_EQ(x, -99999999999.999);
  EXPECT_EQ(y, 999999999999.999);
  // A record of a position vorda could not project, and one whose easting did not fit.
  EXPECT_TRUE(vorda_grid::read_grid_record(
      "       1 N035  20.00000 E139 NaN         NaN             NaN            ", x, y, error));
  // The NaN case returns true, so a caller can tell a record of an unprojected position apart from
  // a line that is no record at all.
  EXPECT_EQ(error, "grid record: the northing is NaN: vorda could not project this position");
  EXPECT_TRUE(vorda_grid::read_grid_record(
      "       1 N035  39.12340 E139  44.56780       3946085.401****************", x, y, error));
  // Asterisks fill a field whose number did not fit its width; the message quotes the field as it
  // is.
  EXPECT_EQ(error, "grid record: easting not a number: ****************");
  // Not grid records: a line of another length, or without the blank columns.
  EXPECT_FALSE(vorda_grid::read_grid_record("3946085.401 24386192.661", x, y, error));
  // Seventy-two characters is the length of the records above. This line has that length but not
  // their blank columns, so length alone does not make a record.
  EXPECT_FALSE(vorda_grid::read_grid_record(std::string(72, '1'), x, y, error));
}

// append_degrees_minutes writes a hemisphere letter, three-digit degrees and padded minutes;
// append_degrees_minutes_seconds writes d, ' and " marks with two-digit seconds. Longitudes are
// brought into -180 to 180 first, so 284.75 becomes W075 and 363.5 becomes E003. Rounding may
// carry into the degrees. A value that rounds to zero is written north or east, and NaN is written
// as "NaN".
TEST(GridLines, DegreesAndMinutesWritten) {
  struct Row {
    double degrees;
    bool latitude;
    int decimals;
    std::string dm, dms;
  };
  const std::vector<Row> rows = {
      {35.652056669, true, 3, "N035  39.12340", "35d39'07.4040\"N"},
      {-14.7125, true, 3, "S014  42.75000", "14d42'45.0000\"S"},
      {284.75, false, 3, "W075  15.00000", "75d15'00.0000\"W"},  // east of 180: west
      {-75.25, false, 3, "W075  15.00000", "75d15'00.0000\"W"},
      {363.5, false, 3, "E003  30.00000", "3d30'00.0000\"E"},  // zone 61 reaches past 360
      {180.0, false, 3, "E180   0.00000", "180d00'00.0000\"E"},
      // Rounding carries into the degrees; a value that rounds to zero is north or east.
      {29.9999999999, true, 3, "N030   0.00000", "30d00'00.0000\"N"},
      {-0.0000000001, true, 3, "N000   0.00000", "0d00'00.0000\"N"},
      {-0.0000000001, false, 3, "E000   0.00000", "0d00'00.0000\"E"},
      {35.652056669, true, 0, "N035  39.12", "35d39'07.4\"N"},
      {std::nan(""), true, 3, "NaN", "NaN"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.degrees);
    std::string dm, dms;
    // The last arguments are r.decimals + 2 for minutes and r.decimals + 1 for seconds. With 3
    // they give 5 decimals of minutes and 4 of seconds. For example, 35.652056669 has 0.652056669
    // * 60 = 39.1234001 minutes, written 39.12340, and 0.1234001 * 60 = 7.404008 seconds, written
    // 07.4040.
    vorda_grid::append_degrees_minutes(dm, r.degrees, r.latitude, r.decimals + 2);
    vorda_grid::append_degrees_minutes_seconds(dms, r.degrees, r.latitude, r.decimals + 1);
    EXPECT_EQ(dm, r.dm);
    EXPECT_EQ(dms, r.dms);
    // What --dms writes reads back as the same angle, to its last decimal.
    Angle angle;
    std::string error;
    // The read-back is done for finite values only; the NaN row checks just the written text.
    if (std::isfinite(r.degrees)) {
      // What the seconds writer produces must be an angle that read_angle accepts, so the two
      // formats stay in step.
      ASSERT_TRUE(vorda_grid::read_angle(dms, angle, error)) << error;
      // Longitudes are compared after std::remainder by 360, which maps 284.75 to -75.25 and 363.5
      // to 3.5 and leaves 180 as 180. Latitudes are compared as given.
      const double expected = r.latitude ? r.degrees : std::remainder(r.degrees, 360.0);
      // The tolerance is half a unit of the last decimal of seconds, in degrees. With 4 decimals
      // that is 0.00005 / 3600, about 1.4e-8 degrees, which also covers 29.9999999999 reading back
      // as 30.
      EXPECT_NEAR(angle.degrees, expected, 0.5 * std::pow(10.0, -(r.decimals + 1)) / 3600);
    }
  }
}

// parse_grid_options fills a GridOptions from the arguments, or returns false with the reason in
// `why`. With no arguments the zone is 0, the precision 3 and there are no files. Short options
// may be grouped ("-rc") or take their value attached ("-z24"). Operands may sit between options,
// "-" is kept as a file name, and "--" makes every later argument a file.
TEST(GridOptions, CommandLines) {
  struct Row {
    std::vector<std::string> arguments;
    bool reverse, geocentric, utm, convergence;
    int zone, precision;
    std::vector<std::string> files;
  };
  const std::vector<Row> rows = {
      {{}, false, false, false, false, 0, 3, {}},
      {{"-r", "-z", "54", "a.xy"}, true, false, false, false, 54, 3, {"a.xy"}},
      {{"-g", "-r", "-p", "0", "-", "b"}, true, true, false, false, 0, 0, {"-", "b"}},
      {{"--", "-r"}, false, false, false, false, 0, 3, {"-r"}},
      {{"-rc", "-z24", "-p9"}, true, false, false, true, 24, 9, {}},
      {{"a", "-u", "b", "-z", "60"}, false, false, true, false, 60, 3, {"a", "b"}},
      {{"-z", "61"}, false, false, false, false, 61, 3, {}},
  };
  for (const Row& r : rows) {
    // The trace shows only the first argument, or nothing for the empty command line.
    SCOPED_TRACE(r.arguments.empty() ? "" : r.arguments.front());
    vorda_grid::GridOptions options;
    std::string why;
    // A refused line stops this row at once, since every later field would be meaningless.
    ASSERT_TRUE(vorda_grid::parse_grid_options(r.arguments, options, why)) << why;
    EXPECT_EQ(options.reverse, r.reverse);
    EXPECT_EQ(options.geocentric, r.geocentric);
    EXPECT_EQ(options.utm, r.utm);
    EXPECT_EQ(options.convergence, r.convergence);
    // Zone 61 is accepted here without -u; only the UTM check below limits the zone to 60.
    EXPECT_EQ(options.zone, r.zone);
    EXPECT_EQ(options.precision, r.precision);
    EXPECT_EQ(options.files, r.files);
  }
  // Each argument list that must be refused, with the exact reason expected in `why`.
  struct Wrong {
    std::vector<std::string> arguments;
    std::string why;
  };
  // The reasons fall into three groups: values out of range or badly formed, options missing their
  // value or not known, and options that contradict each other, such as -z, -c, -u or --accurate
  // with -g, or --dm without -r.
  const std::vector<Wrong> wrong = {
      {{"-p", "-1"}, "the decimals of -p must be a whole number from 0 to 9, not \"-1\""},
      {{"-z", "0"}, "the zone of -z must be a whole number from 1 to 61, not \"0\""},
      {{"-z", "24x"}, "the zone of -z must be a whole number from 1 to 61, not \"24x\""},
      {{"-u", "-z", "61"}, "the UTM zone of -z must be a whole number from 1 to 60, not 61"},
      {{"-p"}, "option -p needs a number"},
      {{"--ellipsoid"}, "option --ellipsoid needs a name"},
      {{"-rx"}, "unknown option -x"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"-g", "-z", "3"}, "-z has no meaning with -g"},
      {{"-g", "-c"}, "-c has no meaning with -g"},
      {{"-g", "-u"}, "-u has no meaning with -g"},
      {{"-g", "--accurate"}, "--accurate has no meaning with -g"},
      {{"--dm"},
       "--dm has no meaning without -r: it writes the latitudes and longitudes that -r gives"},
      {{"-r", "--dm", "--dms"}, "--dm and --dms cannot be given together"},
      {{"-u", "-r", "-z", "30"}, "-z has no meaning with -u -r: each line names its UTM zone"},
  };
  for (const Wrong& r : wrong) {
    SCOPED_TRACE(r.arguments.front());
    vorda_grid::GridOptions options;
    std::string why;
    // Only the return value and the reason are checked; the state of `options` after a refusal is
    // not.
    EXPECT_FALSE(vorda_grid::parse_grid_options(r.arguments, options, why));
    EXPECT_EQ(why, r.why);
  }
  // The long options, abbreviated where that is unambiguous.
  vorda_grid::GridOptions options;
  std::string why;
  ASSERT_TRUE(vorda_grid::parse_grid_options(
      {"-r", "--dms", "--id", "--acc", "--ellipsoid=wgs84", "--line-buffered"}, options, why))
      << why;
  // --dms sets the degree format, and -r must come with it, as the refusal of --dm without -r
  // shows.
  EXPECT_EQ(options.degrees, vorda_grid::DegreeFormat::dms);
  EXPECT_TRUE(options.id && options.accurate && options.line_buffered);
  // -w was not given on this line, so longitude_first must still be false.
  EXPECT_FALSE(options.longitude_first);
  EXPECT_EQ(options.ellipsoid, "wgs84");
  // The same options object is parsed again. Only the two flags of the grouped "-wr" are checked,
  // not whether the earlier settings were kept or reset.
  ASSERT_TRUE(vorda_grid::parse_grid_options({"-wr"}, options, why)) << why;
  EXPECT_TRUE(options.longitude_first && options.reverse);
}

}  // namespace
