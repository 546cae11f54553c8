// SPDX-License-Identifier: MIT
// Reference records: position records and the grid records they must give, digit for digit.
// One table for the unit, end-to-end and robustness tests and the fuzz checks.
#pragma once

#include <string>
#include <string_view>

namespace vorda_reference {

struct ReferenceRecord {
  const char* name;           // what the record shows, as a test name
  std::string_view position;  // a position record, without line end
  std::string_view grid;      // its grid record, 72 characters, without line end
};

// Columns:                                   "1234567890123456789012345678901234567890123"
inline constexpr ReferenceRecord kTokyo = {
    "ReferencePosition", "     1             N35 39.1234 E139 44.5678",
    "       1 N035  39.12340 E139  44.56780       3946085.401    24386192.661"};
inline constexpr ReferenceRecord kZone24 = {
    "ZoneChosenFromLongitude", "     1             N35 39.5000 E139 44.2500",
    "       1 N035  39.50000 E139  44.25000       3946787.736    24385722.103"};
// Upper-case S and W: southern latitude, western longitude as 360 - w degrees.
inline constexpr ReferenceRecord kLima = {
    "SouthAndWest", "     2             S14 42.7500 W 75 15.0000",
    "       2 S014  42.75000 W075  15.00000      -1626542.528    48473087.484"};
// Lower-case letters count as north and east, and are written back as read.
inline constexpr ReferenceRecord kLowerCase = {
    "LowerCaseLettersAreNorthAndEast", "     3             s14 42.7500 w 75 15.0000",
    "       3 s014  42.75000 w075  15.00000       1626542.528    13526912.516"};
inline constexpr ReferenceRecord kBlankLetters = {
    "BlankLettersAreNorthAndEast", "     9              14 42.7500   75 15.0000",
    "       9  014  42.75000  075  15.00000       1626542.528    13526912.516"};
// "W" with 0 degrees is a longitude of 360 degrees: zone 61.
inline constexpr ReferenceRecord kWestZero = {
    "WestZeroIsZone61", "     4             N 0  0.0000 W  0  0.0000",
    "       4 N000   0.00000 W000   0.00000             0.000    61166021.443"};
inline constexpr ReferenceRecord kEastZero = {
    "EastZeroIsZone1", "     5             N 0  0.0000 E  0  0.0000",
    "       5 N000   0.00000 E000   0.00000             0.000     1166021.443"};
// 30 degrees east comes back as 29.999999999999996 degrees: zone 5, not 6.
inline constexpr ReferenceRecord kZoneBoundary = {
    "ZoneBoundaryFallsWest", "     6             N 0  0.0000 E 30  0.0000",
    "       6 N000   0.00000 E030   0.00000             0.000     5833978.557"};
inline constexpr ReferenceRecord kImpliedDecimals = {
    "ImpliedDecimals", "     1             N35  391234 E139  445678", kTokyo.grid};
inline constexpr ReferenceRecord kInnerBlanksAndExponents = {
    "InnerBlanksAndExponents", "     1             N353 9.1234 E139445678d0", kTokyo.grid};
// 0.015625 minutes is a tie at five decimals, rounded away from zero; -0.000004 rounds to
// zero, written without a sign.
inline constexpr ReferenceRecord kRoundingTie = {
    "TieRoundsAwayFromZeroAndNoNegativeZero", "    12             N350.015625 E139-.000004",
    "      12 N035   0.01563 E139   0.00000       3874899.520    24317484.479"};
inline constexpr ReferenceRecord kShortLine = {
    "ShortLineReadsBlanks", "     7             S 5",
    "       7 S005   0.00000  000   0.00000       -553423.987     1167286.201"};
inline constexpr ReferenceRecord kEmptyLine = {
    "EmptyLineIsAPositionRecord", "",
    "       0  000   0.00000  000   0.00000             0.000     1166021.443"};
// Degrees and minutes are added: -5 degrees and 30 minutes is -4.5 degrees, and a negative
// value does not fit the three digits of the degrees field.
inline constexpr ReferenceRecord kNegativeDegrees = {
    "NegativeDegreesPrintAsAsterisks", "     3             N-5 30.0000 E 10  0.0000",
    "       3 N***  30.00000 E010   0.00000       -497471.429     2610939.826"};
inline constexpr ReferenceRecord kSouthFourAndAHalf = {
    "SouthernFourAndAHalfDegrees", "     8             S 4 30.0000 E 10  0.0000",
    "       8 S004  30.00000 E010   0.00000       -497471.429     2610939.826"};
inline constexpr ReferenceRecord kColumnOne = {
    "ColumnOneNeverRead", "123456             N35 39.1234 E139 44.5678",
    "   23456 N035  39.12340 E139  44.56780       3946085.401    24386192.661"};
inline constexpr ReferenceRecord kCommaInNumber = {
    "CommaEndsNumberField", "  1,9              N35 39.1234 E139 44.5678", kTokyo.grid};
inline constexpr ReferenceRecord kCommaAfterDegrees = {"CommaEndsDegreesInPlace",
                                                       "     7             S5,", kShortLine.grid};
// "," in column 21: degrees 0, and minutes, letter, degrees and minutes of the longitude all
// start one column further left.
inline constexpr ReferenceRecord kCommaMovesLaterFields = {
    "CommaMovesLaterFieldsLeft", "     6             N,  0.0000 E 30  0.0000", kZoneBoundary.grid};
inline constexpr ReferenceRecord kCommaInMinutes = {
    "CommaInMinutesMovesLaterFields", "     3             N-530.,xE 10", kNegativeDegrees.grid};
// A NaN longitude reaches no elementary function: it is carried into X and Y.
inline constexpr ReferenceRecord kNaNLongitude = {
    "NaNLongitudeIsCarriedThrough", "     2             N35 39.1234 E139     NaN",
    "       2 N035  39.12340 E139 NaN         NaN             NaN            "};
// Minutes far too large for the fields they reach: asterisks, and the zone arithmetic out of
// range gives a NaN northing and an infinite easting, silently.
inline constexpr ReferenceRecord kHugeLongitudeMinutes = {
    "HugeLongitudeMinutes", "     2             N35 39.1234 E139    9E99",
    "       2 N035  39.12340 E139**********   NaN             -Infinity      "};

/// Every reference record.
inline constexpr ReferenceRecord kReferenceRecords[] = {
    kTokyo,
    kZone24,
    kLima,
    kLowerCase,
    kBlankLetters,
    kWestZero,
    kEastZero,
    kZoneBoundary,
    kImpliedDecimals,
    kInnerBlanksAndExponents,
    kRoundingTie,
    kShortLine,
    kEmptyLine,
    kNegativeDegrees,
    kSouthFourAndAHalf,
    kColumnOne,
    kCommaInNumber,
    kCommaAfterDegrees,
    kCommaMovesLaterFields,
    kCommaInMinutes,
    kNaNLongitude,
    kHugeLongitudeMinutes,
};

/// A position record whose latitude degrees field is rejected: input conversion error.
inline constexpr std::string_view kRejectedPosition = "     2             N3512a.00 E139 44.5678";

/// A position record with a latitude that is not a number: a math error in "tan".
inline constexpr std::string_view kNaNLatitudePosition =
    "     2             N35     NaN E139 44.5678";

/// The position record followed by a text line, both ended by LF.
inline std::string pair(std::string_view position, std::string_view text = "text") {
  std::string bytes(position);
  bytes += '\n';
  bytes += text;
  bytes += '\n';
  return bytes;
}
inline std::string pair(const ReferenceRecord& record, std::string_view text = "text") {
  return pair(record.position, text);
}

}  // namespace vorda_reference
