// Whole runs that end normally: every position record becomes its grid record, byte for byte,
// with nothing on either output stream and status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples.hpp"
#include "run_case.hpp"

namespace vorda_e2e {
namespace {

// A run that converts `input` into exactly `records`.
Case converts(const char* name, std::string input, std::string records) {
  return {.name = name, .input = std::move(input), .output = std::move(records)};
}

// A run of one position record and its text line.
Case converts_one(const char* name, std::string_view position, std::string_view grid) {
  return converts(name, pair({position, grid}), grid_records({grid}));
}

std::vector<Case> record_cases() {
  return {
      converts_one("ReferencePosition", kTokyo.position, kTokyo.grid),
      converts_one("ZoneChosenFromLongitude", kZone24.position, kZone24.grid),
      converts_one("SouthAndWest", kLima.position, kLima.grid),
      converts_one("LowerCaseLettersAreNorthAndEast", kLowerCase.position, kLowerCase.grid),
      converts_one("BlankLettersAreNorthAndEast", "     9              14 42.7500   75 15.0000",
                   "       9  014  42.75000  075  15.00000       1626542.528    13526912.516"),
      converts_one("WestZeroIsZone61", kWestZero.position, kWestZero.grid),
      converts_one("EastZeroIsZone1", kEastZero.position, kEastZero.grid),
      converts_one("ZoneBoundaryFallsWest", kZoneBoundary.position, kZoneBoundary.grid),
      converts_one("ImpliedDecimals", "     1             N35  391234 E139  445678", kTokyo.grid),
      converts_one("InnerBlanksAndExponents", "     1             N353 9.1234 E139445678d0",
                   kTokyo.grid),
      converts_one("TieRoundsAwayFromZeroAndNoNegativeZero",
                   "    12             N350.015625 E139-.000004",
                   "      12 N035   0.01563 E139   0.00000       3874899.520    24317484.479"),
      converts_one("ShortLineReadsBlanks", "     7             S 5",
                   "       7 S005   0.00000  000   0.00000       -553423.987     1167286.201"),
      converts_one("EmptyLineIsAPositionRecord", "",
                   "       0  000   0.00000  000   0.00000             0.000     1166021.443"),
      // Degrees and minutes are added: -5 degrees and 30 minutes is -4.5 degrees, and a
      // negative value does not fit the three digits of the degrees field.
      converts_one("NegativeDegreesPrintAsAsterisks", "     3             N-5 30.0000 E 10  0.0000",
                   "       3 N***  30.00000 E010   0.00000       -497471.429     2610939.826"),
      converts_one("SouthernFourAndAHalfDegrees", "     8             S 4 30.0000 E 10  0.0000",
                   "       8 S004  30.00000 E010   0.00000       -497471.429     2610939.826"),
      converts_one("ColumnOneNeverRead", "123456             N35 39.1234 E139 44.5678",
                   "   23456 N035  39.12340 E139  44.56780       3946085.401    24386192.661"),
      converts_one("CommaEndsNumberField", "  1,9              N35 39.1234 E139 44.5678",
                   kTokyo.grid),
      converts_one("CommaEndsDegreesInPlace", "     7             S5,",
                   "       7 S005   0.00000  000   0.00000       -553423.987     1167286.201"),
      // "," in column 21: degrees 0, and minutes, letter, degrees and minutes of the
      // longitude all start one column further left.
      converts_one("CommaMovesLaterFieldsLeft", "     6             N,  0.0000 E 30  0.0000",
                   kZoneBoundary.grid),
      converts_one("CommaInMinutesMovesLaterFields", "     3             N-530.,xE 10",
                   "       3 N***  30.00000 E010   0.00000       -497471.429     2610939.826"),
      // A NaN longitude reaches no elementary function: it is carried into X and Y.
      converts_one("NaNLongitudeIsCarriedThrough", "     2             N35 39.1234 E139     NaN",
                   "       2 N035  39.12340 E139 NaN         NaN             NaN            "),
      // Minutes far too large for the fields they reach: asterisks, and the zone
      // arithmetic out of range gives a NaN northing and an infinite easting, silently.
      converts_one("HugeLongitudeMinutes", "     2             N35 39.1234 E139    9E99",
                   "       2 N035  39.12340 E139**********   NaN             -Infinity      "),
  };
}

class RecordConversion : public ::testing::TestWithParam<Case> {};
TEST_P(RecordConversion, WritesTheGridRecord) {
  run_case(GetParam());
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, RecordConversion, ::testing::ValuesIn(record_cases()),
                         CaseName());

// The reference positions, cycled, each followed by a text line of a length that changes from
// pair to pair, so that line ends fall at every place of the 8192-byte read blocks.
Case many_pairs(const char* name, std::string_view line_end, std::size_t count) {
  const Example cycle[] = {kTokyo, kZone24, kLima, kLowerCase, kWestZero, kEastZero, kZoneBoundary};
  std::string input;
  std::string records;
  for (std::size_t i = 0; i < count; ++i) {
    const Example& example = cycle[i % std::size(cycle)];
    input += example.position;
    input += std::string((i * 13) % 29, ' ');  // columns behind the layout are not read
    input += line_end;
    input += std::string((i * 97) % 611, 't');
    input += line_end;
    records += grid_records({example.grid});
  }
  return converts(name, std::move(input), std::move(records));
}

std::vector<Case> framing_cases() {
  const std::string long_text(20000, 'x');
  const std::string long_position = std::string(kTokyo.position) + std::string(30000, '9');
  return {
      many_pairs("LineFeedEndsLines", "\n", 400),
      many_pairs("CarriageReturnLineFeedEndsLines", "\r\n", 400),
      converts(
          "MixedLineEnds",
          std::string(kTokyo.position) + "\r\ntext\n" + std::string(kLima.position) + "\ntext\r\n",
          grid_records({kTokyo.grid, kLima.grid})),
      converts("LinesLongerThanTheBuffer",
               pair(kTokyo, long_text) + long_position + "\n" + long_text + long_text + "\n" +
                   pair(kLima),
               grid_records({kTokyo.grid, kTokyo.grid, kLima.grid})),
      // Even places hold text lines: whatever they hold, they are never interpreted.
      converts("TextLineNeverInterpreted",
               pair(kTokyo, "     9             N3512a.9,, E1x9 4\t.5678") +
                   pair(kLima, std::string(kLowerCase.position)),
               grid_records({kTokyo.grid, kLima.grid})),
      converts("EmptyInput", std::string(), std::string()),
  };
}

class LineFraming : public ::testing::TestWithParam<Case> {};
TEST_P(LineFraming, ConvertsEveryPair) {
  run_case(GetParam());
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, LineFraming, ::testing::ValuesIn(framing_cases()), CaseName());

}  // namespace
}  // namespace vorda_e2e
