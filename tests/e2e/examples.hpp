// Reference conversions: position records and the grid records they must give, digit for
// digit. Shared by the end-to-end tables.
#pragma once

#include <string>
#include <string_view>

namespace vorda_e2e {

struct Example {
  std::string_view position;  // a position record, without line end
  std::string_view grid;      // its grid record, 72 characters, without line end
};

// Columns:        "1234567890123456789012345678901234567890123"
inline constexpr Example kTokyo = {
    "     1             N35 39.1234 E139 44.5678",
    "       1 N035  39.12340 E139  44.56780       3946085.401    24386192.661"};
inline constexpr Example kZone24 = {
    "     1             N35 39.5000 E139 44.2500",
    "       1 N035  39.50000 E139  44.25000       3946787.736    24385722.103"};
// Upper-case S and W: southern latitude, western longitude as 360 - w degrees.
inline constexpr Example kLima = {
    "     2             S14 42.7500 W 75 15.0000",
    "       2 S014  42.75000 W075  15.00000      -1626542.528    48473087.484"};
// Lower-case letters count as north and east, and are written back as read.
inline constexpr Example kLowerCase = {
    "     3             s14 42.7500 w 75 15.0000",
    "       3 s014  42.75000 w075  15.00000       1626542.528    13526912.516"};
// "W" with 0 degrees is a longitude of 360 degrees: zone 61.
inline constexpr Example kWestZero = {
    "     4             N 0  0.0000 W  0  0.0000",
    "       4 N000   0.00000 W000   0.00000             0.000    61166021.443"};
inline constexpr Example kEastZero = {
    "     5             N 0  0.0000 E  0  0.0000",
    "       5 N000   0.00000 E000   0.00000             0.000     1166021.443"};
// 30 degrees east comes back as 29.999999999999996 degrees: zone 5, not 6.
inline constexpr Example kZoneBoundary = {
    "     6             N 0  0.0000 E 30  0.0000",
    "       6 N000   0.00000 E030   0.00000             0.000     5833978.557"};

/// The position record followed by a text line, both ended by LF.
inline std::string pair(const Example& example, std::string_view text = "text") {
  std::string bytes(example.position);
  bytes += '\n';
  bytes += text;
  bytes += '\n';
  return bytes;
}

}  // namespace vorda_e2e
