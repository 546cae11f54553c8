// SPDX-License-Identifier: MIT
// vorda-grid end to end: the built filter on standard input and files, against vorda's own
// grid records for the same positions, digit for digit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tool_expect.hpp"
#include "tool_run.hpp"

namespace {

using namespace vorda_tools_test;

const std::string kGrid = VORDA_GRID_PROGRAM;
const std::string kVorda = VORDA_PROGRAM;

struct Position {
  char ns;
  int latdeg;
  double latmin;
  char ew;
  int londeg;
  double lonmin;
};

// The position record of vorda: NO in 2-6, NS 20, LATDEG 21-22, LATMIN 23-30, EW 32,
// LONDEG 33-35, LONMIN 36-43.
std::string position_record(int no, const Position& p) {
  char line[64];
  std::snprintf(line, sizeof line, " %5d             %c%2d%8.4f %c%3d%8.4f\n", no, p.ns, p.latdeg,
                p.latmin, p.ew, p.londeg, p.lonmin);
  return line;
}

// The minutes as vorda reads them from the record: the field's text, read as a double.
double minutes_as_read(double minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4f", minutes);
  return std::strtod(text, nullptr);
}

// The same position as a line of decimal degrees, south and west negative: the degrees
// joined as vorda joins them (minutes / 60, plus degrees), printed with every digit of the
// double, so that vorda-grid reads the very value vorda computes.
std::string degrees_line(const Position& p) {
  const double lat = p.latdeg + minutes_as_read(p.latmin) / 60.0;
  const double lon = p.londeg + minutes_as_read(p.lonmin) / 60.0;
  char line[96];
  std::snprintf(line, sizeof line, "%.17g %.17g\n", p.ns == 'S' ? -lat : lat,
                p.ew == 'W' ? -lon : lon);
  return line;
}

// "X Y" of a grid record: its columns 41-56 and 57-72 without the blanks before them.
std::string grid_pair(const std::string& record) {
  auto trimmed = [](std::string field) { return field.substr(field.find_first_not_of(' ')); };
  return trimmed(record.substr(40, 16)) + " " + trimmed(record.substr(56, 16));
}

std::vector<Position> survey_positions() {
  // The worked examples, zone boundaries and both meridians 0 and 180, then random positions
  // all over the grid's latitudes and longitudes.
  std::vector<Position> positions = {
      {'N', 35, 39.1234, 'E', 139, 44.5678},
      {'S', 14, 42.75, 'W', 75, 15.0},
      {'N', 0, 0.0, 'W', 0, 0.0},
      {'N', 0, 0.0, 'E', 0, 0.0},
      {'N', 0, 0.0, 'E', 30, 0.0},
      {'N', 0, 0.0, 'E', 60, 0.0},
      {'N', 0, 0.0, 'E', 120, 0.0},
      {'S', 45, 0.0, 'W', 6, 0.0},
      {'S', 45, 0.0, 'W', 180, 0.0},
      {'N', 80, 0.0, 'E', 179, 59.9999},
      {'N', 35, 0.015625, 'E', 139, 0.0},
      {'S', 89, 59.9999, 'W', 90, 0.0},
  };
  std::mt19937_64 random(20261214);
  std::uniform_int_distribution<int> latdeg(0, 84);
  std::uniform_int_distribution<int> londeg(0, 179);
  std::uniform_int_distribution<int> minutes(0, 599999);
  std::bernoulli_distribution coin;
  for (int i = 0; i < 3000; ++i) {
    positions.push_back({coin(random) ? 'S' : 'N', latdeg(random), minutes(random) / 10000.0,
                         coin(random) ? 'W' : 'E', londeg(random), minutes(random) / 10000.0});
  }
  return positions;
}

TEST(GridForward, DigitForDigitVordasGridRecords) {
  const std::vector<Position> positions = survey_positions();
  TempDir dir;
  std::string survey;
  std::string degrees;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    survey += position_record(static_cast<int>(i % 100000), positions[i]);
    survey += "text\n";
    degrees += degrees_line(positions[i]);
  }
  write_file(dir.path() / "vorda.txt", survey);
  const ToolRun vorda = run_tool(kVorda, {}, dir.path());
  ASSERT_TRUE(vorda.exited);
  ASSERT_EQ(vorda.status, 0) << vorda.err;
  const std::vector<std::string> records = lines_of(read_file(dir.path() / "vorda.xy"));
  ASSERT_EQ(records.size(), positions.size());

  const ToolRun grid = run_tool(kGrid, {}, dir.path(), degrees);
  ASSERT_TRUE(grid.exited);
  EXPECT_EQ(grid.status, 0);
  EXPECT_EQ(grid.err, "");
  const std::vector<std::string> pairs = lines_of(grid.out);
  ASSERT_EQ(pairs.size(), positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    ASSERT_EQ(records[i].size(), 73u);  // with its CR
    std::string expected = grid_pair(records[i]);
    // A "W" 0-degree record is zone 61 in vorda; the library enters -0 as 0, zone 1, whose
    // easting is zone 61's less 60 000 000 m.
    const Position& p = positions[i];
    if (p.ew == 'W' && p.londeg == 0 && minutes_as_read(p.lonmin) == 0.0) {
      const std::size_t y = expected.find(' ') + 1;
      ASSERT_EQ(expected.substr(y, 2), "61");
      expected.erase(y, 1);
    }
    EXPECT_EQ(pairs[i], expected) << position_record(0, positions[i]);
  }
}

// A command line, its standard input and the whole standard output it must give.
struct Conversion {
  std::vector<std::string> arguments;
  std::string input;
  std::string output;
};

void expect_conversions(const std::vector<Conversion>& rows, int status) {
  for (const Conversion& r : rows) {
    SCOPED_TRACE(r.input);
    TempDir dir;
    const ToolRun run = run_tool(kGrid, r.arguments, dir.path(), r.input);
    expect_ended(run, status, r.output, "");
    EXPECT_EQ(run.out, r.output);
  }
}

TEST(GridForward, WorkedExamplesAndOptions) {
  expect_conversions(
      {
          {{}, "35.652056666666667 139.74279666666666\n", "3946085.401 24386192.661\n"},
          {{}, "-14.7125 -75.25\n", "-1626542.528 48473087.484\n"},
          {{}, "14.7125 75.25\n", "1626542.528 13526912.516\n"},
          {{}, "0 -0\n", "0.000 1166021.443\n"},            // -0 is 0: zone 1
          {{"-z", "61"}, "0 0\n", "0.000 61166021.443\n"},  // 0 as 360 east, vorda's "W" 0
          {{}, "0 0\n", "0.000 1166021.443\n"},
          {{}, "0 30\n", "0.000 5833978.557\n"},  // 29.999999999999996 degrees: zone 5
          {{"-z", "6"}, "0 30\n", "0.000 6166021.443\n"},
          {{"-p", "0"}, "-14.7125 -75.25\n", "-1626543 48473087\n"},
          {{"-p", "5"}, "0 0\r\n", "0.00000 1166021.44310\n"},
          {{}, "  +35.652056666666667\t139.74279666666666e0  \n", "3946085.401 24386192.661\n"},
          {{}, "\n \t\n", "\n\n"},             // blank lines stay blank
          {{}, "0 0", "0.000 1166021.443\n"},  // a last line without a line feed
      },
      0);
}

TEST(GridErrors, ErrorLinesInPlaceAndTheLinesAfterThemConverted) {
  expect_conversions(
      {
          {{}, "35\n0 0\n", "error: too few numbers: 2 needed, 1 found\n0.000 1166021.443\n"},
          {{}, "north 0\n0 0\n", "error: not a number: north\n0.000 1166021.443\n"},
          {{},
           "35,5 139\n",
           "error: not a number: 5 139 (on a line with a comma, commas separate columns and are "
           "never a decimal point: write 35.5, not 35,5)\n"},
          {{}, "nan 139\n", "error: not a finite number: nan\n"},
          {{}, "1e999 139\n", "error: number out of range: 1e999\n"},
          {{"-g"}, "35 139\n", "error: too few numbers: 3 needed, 2 found\n"},
          {{"-r"}, "3946085.401\n", "error: too few numbers: 2 needed, 1 found\n"},
          // An easting whose millions name no zone, or a zone beyond 61.
          {{"-r"},
           "3946085.401 386192.661\n0 1500000\n",
           "error: easting names no zone from 1 to 61\n0.000000000 3.000000000\n"},
          {{"-r"}, "0 99500000\n", "error: easting names no zone from 1 to 61\n"},
          // A grid record whose easting did not fit its field.
          {{"-r"},
           "       1 N035  39.12340 E139  44.56780       3946085.401****************\n",
           "error: grid record: easting not a number: ****************\n"},
      },
      1);
}

TEST(GridErrors, CommandLine) {
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string out_start;
    std::string err_start;
  };
  const Row rows[] = {
      {{"-x"}, 2, "", "vorda-grid: unknown option -x\nUsage: vorda-grid"},
      {{"-z"}, 2, "", "vorda-grid: option -z needs a number"},
      {{"-u", "-z61"}, 2, "", "vorda-grid: the UTM zone of -z must be a whole number from 1 to 60"},
      {{"--ellipsoid", "airy"}, 2, "", "vorda-grid: ellipsoid \"airy\" not one of grs80, wgs84"},
      {{"--ellipsoid", "6378137,x"},
       2,
       "",
       "vorda-grid: ellipsoid \"6378137,x\": the inverse flattening is not a number: x\n"},
      {{"--ellipsoid", "6378137,1"}, 2, "", "vorda-grid: ellipsoid \"6378137,1\": "},
      {{"-z", "1.5"}, 2, "", "vorda-grid: the zone of -z must be a whole number from 1 to 61"},
      {{"-z", "62"}, 2, "", "vorda-grid: the zone of -z must be a whole number from 1 to 61"},
      {{"-p", "10"}, 2, "", "vorda-grid: the decimals of -p must be a whole number from 0 to 9"},
      {{"-g", "-z", "3"}, 2, "", "vorda-grid: -z has no meaning with -g"},
      {{"missing.txt"}, 2, "", "vorda-grid: cannot open missing.txt: No such file"},
      {{"--help"}, 0, "Usage: vorda-grid [-r] [-u | -g]", ""},
      {{"--version"}, 0, "vorda-grid " VORDA_VERSION "\n", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arguments.front());
    TempDir dir;
    expect_ended(run_tool(kGrid, r.arguments, dir.path(), "0 0\n"), r.status, r.out_start,
                 r.err_start);
  }
}

TEST(GridReverse, VordaXyGivesBackThePositions) {
  // vorda's output read as it stands, and files named on the command line, in order.
  TempDir dir;
  const std::vector<Position> positions = {{'N', 35, 39.1234, 'E', 139, 44.5678},
                                           {'S', 14, 42.75, 'W', 75, 15.0},
                                           {'N', 60, 10.5, 'E', 5, 30.25}};
  std::string survey;
  for (const Position& p : positions) survey += position_record(1, p) + "text\n";
  write_file(dir.path() / "vorda.txt", survey);
  ASSERT_EQ(run_tool(kVorda, {}, dir.path()).status, 0);
  write_file(dir.path() / "more.txt", "3946085.401 24386192.661\n");
  const ToolRun run = run_tool(kGrid, {"-r", "vorda.xy", "more.txt"}, dir.path());
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 4u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Position& p = positions[i % 3];
    double lat = 0, lon = 0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lf %lf", &lat, &lon), 2) << lines[i];
    const double want_lat = (p.latdeg + p.latmin / 60.0) * (p.ns == 'S' ? -1 : 1);
    const double east = p.londeg + p.lonmin / 60.0;
    const double want_lon = p.ew == 'W' ? 360.0 - east : east;
    // A millimetre of the grid is about 1e-8 degrees.
    EXPECT_NEAR(lat, want_lat, 2e-8) << lines[i];
    EXPECT_NEAR(lon, want_lon, 3e-8) << lines[i];
  }
}

TEST(GridForward, DomainsAndForcedZones) {
  // A forced zone takes the longitude nearest its central meridian; longitudes are reduced by
  // whole turns; a latitude beyond 90 degrees is an error, never a number.
  expect_conversions(
      {
          {{"-z", "1"}, "51.5 -0.1\n", "5709986.341 1284844.064\n"},
          {{"-z", "1"}, "51.5 359.9\n", "5709986.341 1284844.064\n"},
          {{"-z1"}, "0 -1\n", "0.000 1054535.701\n"},
          {{"-z", "61"}, "51.5 0.1\n", "5709417.125 61298722.335\n"},
          {{}, "35 400\n35 40\n", "3873499.851 7591253.253\n3873499.851 7591253.253\n"},
          {{}, "35 720\n35 0\n", "3877156.692 1226201.904\n3877156.692 1226201.904\n"},
          {{}, "35 -400\n35 -40\n", "3873499.851 54408746.747\n3873499.851 54408746.747\n"},
      },
      0);
  expect_conversions(
      {
          {{},
           "139.745 35.658\n",
           "error: latitude 139.745 outside -90 to 90 degrees: LAT LON is the order, the "
           "latitude first\n"},
          {{}, "95 139\n", "error: latitude 95 outside -90 to 90 degrees\n"},
          {{"-u"},
           "85 10\n",
           "error: latitude 85 outside -80 to 84 degrees, where UTM zones are chosen; the polar "
           "grid covers it, or a zone can be given\n"},
      },
      1);
}

TEST(GridForward, WhatSurveyorsType) {
  const std::string tower = "3946085.401 24386192.661";
  const std::string tower_csv = "3946085.401,24386192.661";
  const std::string tower_at = "35.652056666666667 139.74279666666666";
  expect_conversions(
      {
          // Copied text after the numbers; a point id first with --id.
          {{}, tower_at + " Tower 12.3\n", tower + " Tower 12.3\n"},
          {{}, tower_at + " Tower, east side\n", tower + " Tower, east side\n"},
          {{"--id"}, "T12 " + tower_at + "\tTower\n", "T12 " + tower + " Tower\n"},
          {{"--id", "-c"},
           "T12 " + tower_at + " x\n",
           "T12 " + tower + " -0.732854093 0.999759605 x\n"},
          // Comments, blank lines and a header pass through; a header only as the first line.
          {{}, "# Tokyo\n\n" + tower_at + "\n", "# Tokyo\n\n" + tower + "\n"},
          {{},
           "lat,lon,name\n35.652056666666667,139.74279666666666,Tower\n",
           "lat,lon,name\n" + tower_csv + ",Tower\n"},
          // A spreadsheet's file: byte-order mark, CR LF, commas, an empty last column.
          {{"--id"},
           "\xEF\xBB\xBFid,lat,lon\r\nT1, 35.652056666666667 , 139.74279666666666,\r\n",
           "id,lat,lon\nT1," + tower_csv + ",\n"},
          // Degrees, minutes and seconds as GeoConvert reads them, letters before or after.
          {{}, "35\u00b039'7.404\"N 139\u00b044'34.068\"E\n", tower + "\n"},
          {{}, "35d39'7.404\" 139d44'34.068\"\n", tower + "\n"},
          {{}, "35:39:7.404 139:44:34.068\n", tower + "\n"},
          {{}, "N35:39:7.404 E139:44:34.068\n", tower + "\n"},
          {{}, "139d44'34.068\"E 35d39'7.404\"N\n", tower + "\n"},  // longitude first
          {{}, "S14d42.75' W75d15'\n", "-1626542.528 48473087.484\n"},
          {{}, "-14.7125,-75.25\n", "-1626542.528,48473087.484\n"},
          {{}, "E0 N0\n", "0.000 1166021.443\n"},
          // A file named "-" is the standard input.
          {{"-"}, tower_at + "\n", tower + "\n"},
      },
      0);
}

TEST(GridForward, NothingGuessed) {
  // Degrees, minutes and seconds in blank-separated columns, told apart by hemisphere letters
  // or marks: the positions GeoConvert gives for 31d30'15.2"N 139d44'34.068"E and the like.
  const std::string tower = "3946085.401 24386192.661";
  const std::string tower_at = "35.652056666666667 139.74279666666666";
  const std::vector<std::string> wgs84 = {"-u", "--ellipsoid", "wgs84"};
  expect_conversions(
      {
          {{}, "31 30 15.2 N 139 44 34.068 E\n", "3486169.146 24380611.523\n"},
          {wgs84, "31\u00b0 30' 15.2\" N 139\u00b0 44' 34.068\" E\n",
           "54 N 380611.523 3486169.146\n"},
          {wgs84, "31 30.2533 N 139 44.5678 E\n", "54 N 380611.522 3486169.085\n"},
          {wgs84, "n 31 30 15.2 w 139 44 34.068 South gate\n",
           "7 N 619388.477 3486169.146 South gate\n"},
          {{}, "35 39' 07.404\"N 139 44' 34.068\"E Tower\n", tower + " Tower\n"},
          // -w: the longitude first on input and, with -r, on output.
          {{"-w"}, "139.74279666666666 35.652056666666667\n", tower + "\n"},
          {{"-w", "-r"}, tower + "\n", "139.742796669 35.652056669\n"},
          {{"-w", "-r", "--dms"}, tower + "\n", "139d44'34.0680\"E 35d39'07.4040\"N\n"},
          {{"-w", "-g", "-p", "0"}, "139 35 100\n", "-3947515 3431522 3637924\n"},
          // Whole degrees followed by a number that cannot be their minutes, a word, or a
          // height: one reading only.
          {{"-g", "-p", "0"}, "35 39 100\n", "4064869 3291666 3637924\n"},
          {{},
           "35 139 Tower\n35 139 100\n",
           "3874870.635 24317483.906 Tower\n3874870.635 24317483.906 100\n"},
          // Tab-separated cells; a first line with a coordinate is no header.
          {{"--id"}, "T1\t" + tower_at + "\tTower\n", "T1 " + tower + " Tower\n"},
          {{"--id"},
           "Tokyo tower,N35.652056666666667,E139.74279666666666\n",
           "Tokyo tower," + std::string("3946085.401,24386192.661\n")},
      },
      0);
  expect_conversions(
      {
          {{},
           "31 30 15.2N 139 44 34.068\n",
           "error: a hemisphere letter on one coordinate only: \"31 30 15.2N 139 44 34.068\"; "
           "give both a letter (31 30 15.2 N 139 44 34.068 E), or neither\n"},
          // A whole number of degrees followed by one that could be its minutes.
          {{},
           "35 39.5 139.5\n0 0\n",
           "error: \"35 39.5 139.5\" reads two ways: as the latitude 35d39.5' and the longitude "
           "139.5, or as the latitude 35 and the longitude 39.5 with text after them; write "
           "35d39.5' 139.5 or 35 39.5 N 139.5 E for the one, 35.0 39.5 for the other\n"
           "0.000 1166021.443\n"},
          {{"--id"},
           "T1\t35\t139\t12\n",
           "error: \"35<tab>139<tab>12\" reads two ways: as the latitude 35 and the longitude "
           "139d12', or as the latitude 35 and the longitude 139 with text after them; write 35.0 "
           "139d12' or 35 N 139 12 E for the one, 35.0 139.0 for the other\n"},
          {{"-w"},
           "139 35 30\n",
           "error: \"139 35 30\" reads three ways: as the longitude 139d35' and the latitude 30, "
           "as the longitude 139 and the latitude 35d30', or as the longitude 139 and the "
           "latitude 35 with text after them; write 139 35 E 30 N for the first, 139.0 35d30' or "
           "139 E 35 30 N for the second, 139.0 35.0 for the third\n"},
          // With -g the height is the third number.
          {{"-g", "-p", "0"},
           "35 39 12 100\n",
           "error: \"35 39 12\" reads three ways: as the latitude 35d39' and the longitude 12, as "
           "the latitude 35 and the longitude 39d12', or as the latitude 35 and the longitude 39 "
           "with text after them; write 35 39 N 12 E for the first, 35.0 39d12' or 35 N 39 12 E "
           "for the second, 35.0 39.0 for the third\n"},
          {{"--id"},
           "id,lat,lon\nT1,35,39.5,139.5\n",
           "id,lat,lon\nerror: \"35,39.5,139.5\" reads two ways: as the latitude 35d39.5' and the "
           "longitude 139.5, or as the latitude 35 and the longitude 39.5 with text after them; "
           "write 35d39.5' 139.5 or 35 39.5 N 139.5 E for the one, 35.0 39.5 for the other\n"},
          {{"--id"}, "T2\t35.5\t\t100.0\n", "error: empty column 3 where the longitude belongs\n"},
          {{}, "Tokyo tower,N35.5,E139.5\n", "error: not a number: Tokyo tower\n"},
          {{"-w"},
           "35.658 139.745\n",
           "error: latitude 139.745 outside -90 to 90 degrees: with -w LON LAT is the order, the "
           "longitude first\n"},
          // A line longer than any position needs: counted, not kept, and the next converted.
          {{},
           std::string(70000, '9') + "\r\n0 0\n",
           "error: a line of 70000 bytes, longer than the 65536 a line may hold: " +
               std::string(40, '9') + "...\n0.000 1166021.443\n"},
      },
      1);
}

TEST(GridErrors, InvisibleCharactersNamed) {
  expect_conversions(
      {
          {{},
           "0 0\n\xEF\xBB\xBF"
           "35.658 139.745\n",
           "0.000 1166021.443\nerror: the line starts with a byte-order mark (U+FEFF), which "
           "only the start of a file may hold: <byte-order mark>35.658 139.745\n"},
          {{},
           "35.658\xC2\xA0"
           "139.745\n",
           "error: not a number: 35.658<no-break space>139.745 (it holds a no-break space, "
           "U+00A0)\n"},
          {{},
           "35.658,\t139.745\n",
           "error: not a number: <tab>139.745 (it holds a tab, U+0009)\n"},
          {{},
           "35.658 139.745\r\r\n",
           "error: not a number: 139.745<carriage return> (it holds a carriage return, "
           "U+000D)\n"},
          // A file whose lines end in a carriage return alone is one line.
          {{},
           "35.6 139.7\r35.7 139.8\r",
           "error: not a number: 139.7<carriage return>35.7 (it holds a carriage return, "
           "U+000D)\n"},
          {{"-r"},
           "       1 N035  20.00000 E139 NaN         NaN             NaN            \r\n",
           "error: grid record: the northing is NaN: vorda could not project this position\n"},
      },
      1);
}

TEST(GridReverse, DegreesAndMinutesAsVordaWritesThem) {
  // vorda's own records, taken back with --dm, give the position columns of the same records.
  TempDir dir;
  const std::vector<Position> positions = {{'N', 35, 39.1234, 'E', 139, 44.5678},
                                           {'S', 14, 42.75, 'W', 75, 15.0},
                                           {'N', 60, 10.5, 'E', 5, 30.25},
                                           {'S', 0, 0.5, 'W', 179, 59.5}};
  std::string survey;
  for (std::size_t i = 0; i < positions.size(); ++i)
    survey += position_record(static_cast<int>(i + 1), positions[i]) + "text\n";
  write_file(dir.path() / "vorda.txt", survey);
  ASSERT_EQ(run_tool(kVorda, {}, dir.path()).status, 0);
  const std::vector<std::string> records = lines_of(read_file(dir.path() / "vorda.xy"));
  const ToolRun run = run_tool(kGrid, {"-r", "--dm", "--id", "vorda.xy"}, dir.path());
  expect_ended(run, 0, "", "");
  const std::vector<std::string> lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), positions.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& record = records[i];
    const std::string number =
        record.substr(record.find_first_not_of(' '), 8 - record.find_first_not_of(' '));
    EXPECT_EQ(lines[i], number + " " + record.substr(9, 29)) << record;
  }
  expect_conversions(
      {{{"-r", "--dms"}, "3946085.401 24386192.661\n", "35d39'07.4040\"N 139d44'34.0680\"E\n"},
       {{"-r", "--dms", "-p0"}, "-1626542.528 48473087.484\n", "14d42'45.0\"S 75d15'00.0\"W\n"}},
      0);
}

TEST(GridUtm, BothWaysAndTheEllipsoid) {
  expect_conversions(
      {
          {{"-u", "--ellipsoid", "wgs84"}, "51.5 -0.1\n", "30 N 701277.665 5709417.125\n"},
          {{"-u", "--ellipsoid", "6378137,298.257223563"},
           "51.5 -0.1\n",
           "30 N 701277.665 5709417.125\n"},
          {{"-u", "--ellipsoid", "wgs84", "-r", "-p", "2"},
           "30 N 701277.665 5709417.125\n30N 701277.665 5709417.125\n30n,701277.665,5709417.125\n",
           "51.50000000 -0.10000000\n51.50000000 -0.10000000\n51.50000000,-0.10000000\n"},
          // -z forces a UTM zone: UTM zone 31 is vorda's zone 1.
          {{"-u", "-z", "31"}, "51.5 -0.1\n", "31 N 284844.064 5709986.341\n"},
          // On the same ellipsoid vorda's grid with Krüger's series gives the same metres.
          {{"--accurate", "-z", "1"}, "51.5 -0.1\n", "5709986.341 1284844.064\n"},
      },
      0);
  expect_conversions(
      {
          {{"-u", "-r"}, "61 N 500000 0\n", "error: not a UTM zone from 1 to 60: 61\n"},
          {{"-u", "-r"}, "30 X 500000 0\n", "error: not a hemisphere N or S: X\n"},
          {{"-u", "-r"}, "30N 500000\n", "error: too few numbers: 2 needed, 1 found\n"},
      },
      1);
}

// A forced zone refuses what GeoConvert -z refuses (UTM) or what its series cannot project
// (vorda's grid), and UTM reverse refuses coordinates outside GeoConvert's ranges, each as an
// error line that names the value, the limit and what to write; the lines around them
// convert. Reference numbers: GeoConvert and TransverseMercatorProj, CartConvert for -g.
TEST(GridRefusals, ForcedZonesAndUtmRanges) {
  expect_conversions(
      {
          {{"-u", "-z", "24"},
           "35.5 139.5\n",
           "error: longitude 139.5 is 178.5 degrees from the central meridian -39 of UTM zone "
           "24, more than the 60 degrees a given zone takes; the longitude lies in zone 54\n"},
          {{"-z", "1"},
           "35.5 139.5\n",
           "error: longitude 139.5 is 136.5 degrees from the central meridian 3 of zone 1, more "
           "than the 9 degrees a given zone takes with the converter's series; the longitude "
           "lies in zone 24\n"},
          {{"--accurate", "-z", "1"},
           "35.5 139.5\n",
           "error: longitude 139.5 is 136.5 degrees from the central meridian 3 of zone 1, more "
           "than the 60 degrees a given zone takes with Krüger's series; the longitude lies in "
           "zone 24\n"},
          {{"-u", "-z", "31"},
           "0 9\n-81 3\n87 3\n",
           "error: latitude 0 and longitude 9 project to easting 1168881.689 in UTM zone 31, "
           "outside the UTM range 0 to 1000000 metres; the longitude lies in zone 32\n"
           "31 S 500000.000 1006795.648\n"
           "error: latitude 87 and longitude 3 project to northing 9663020.130 in UTM zone 31, "
           "outside the UTM range -9100000 to 9600000 metres of the northern hemisphere; the "
           "polar grid covers it\n"},
          {{"-u", "-r"},
           "54 N 3946085.401 386192.661\n54 N 5386192 3946085\n54 N -386192 3946085\n"
           "31 S 500000 899999.999\n",
           "error: easting 3946085.401 outside the UTM range 0 to 1000000 metres: ZONE "
           "HEMISPHERE EASTING NORTHING is the order, the easting first\n"
           "error: easting 5386192 outside the UTM range 0 to 1000000 metres\n"
           "error: easting -386192 outside the UTM range 0 to 1000000 metres\n"
           "error: northing 899999.999 outside the UTM range 900000 to 19600000 metres of the "
           "southern hemisphere\n"},
      },
      1);
  expect_conversions(
      {
          // The ends of the ranges are taken.
          {{"-u", "--ellipsoid", "wgs84", "-z", "31"}, "-81 3\n", "31 S 500000.000 1006795.648\n"},
          {{"-u", "-r", "--ellipsoid", "wgs84"},
           "31 S 500000 900000\n31 N 1000000 9600000\n",
           "-81.956740238 3.000000000\n84.281964921 54.529090335\n"},
          // Krüger's series takes a zone 60 degrees away.
          {{"--accurate", "-z", "24"}, "20 201\n", "4009837.341 31764249.106\n"},
          // Whole turns come off the longitude of a geocentric conversion.
          {{"-g"}, "10 3600000000000030 0\n", "5440261.454 3140936.415 1100248.548\n"},
      },
      0);
}

// Starts vorda-grid with `arguments`, its standard input a pipe that stays open and its
// standard output a pipe or a terminal, writes `line` and returns what comes back up to the
// first line feed, or what came within the wait. The program is then ended.
std::string answer_while_input_open(const std::vector<std::string>& arguments, bool terminal,
                                    const std::string& line) {
  int in[2];
  int out[2] = {-1, -1};  // read end, write end (for a terminal: master, slave)
  if (::pipe(in) != 0) return "pipe failed";
  if (terminal) {
    out[0] = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (out[0] < 0 || ::grantpt(out[0]) != 0 || ::unlockpt(out[0]) != 0) return "no terminal";
    out[1] = ::open(::ptsname(out[0]), O_RDWR | O_NOCTTY);
  } else if (::pipe(out) != 0) {
    return "pipe failed";
  }
  if (out[1] < 0) return "no terminal";
  std::vector<std::string> storage = {kGrid};
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  std::string answer;
  if (pid > 0 && ::write(in[1], line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answer.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd fd = {out[0], POLLIN, 0};
      if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      answer.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(in[1]);
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  ::close(out[0]);
  // A terminal turns a line feed into CR LF.
  if (terminal) {
    const std::size_t cr = answer.find("\r\n");
    if (cr != std::string::npos) answer.erase(cr, 1);
  }
  return answer;
}

TEST(GridLines, EachLineAnsweredAtOnce) {
  // At a terminal without asking, and in a pipeline with --line-buffered, as grep does: the
  // answer comes while the input is still open.
  EXPECT_EQ(answer_while_input_open({}, true, "0 0\n"), "0.000 1166021.443\n");
  EXPECT_EQ(answer_while_input_open({"--line-buffered"}, false, "0 0\n"), "0.000 1166021.443\n");
  EXPECT_EQ(answer_while_input_open({"--line-buffered", "-r"}, false, "0 1500000\n"),
            "0.000000000 3.000000000\n");
}

}  // namespace
