// SPDX-License-Identifier: MIT
// Seeded model of a field-position input file, for benchmarks.
//
// Produces the pairs of lines a converter input holds: a position record (point number in
// columns 2-6, hemisphere letters in columns 20 and 32, degrees and minutes in their fixed
// columns) and a text line of ordinary length. The positions cover the whole world in both
// hemispheres; the minutes come in the notations surveyors' files use: with a decimal point
// (" 39.1234"), with four implied decimals ("  391234"), with fewer decimals left-justified
// ("39.1    "), or left-justified with a trailing blank ("39.1234 "). A few hemisphere letters
// are lower case. The same seed always gives the same byte sequence on every platform: the
// generator uses its own random number generator and formats every field from integers.
#pragma once

#include <cstdint>
#include <string>

namespace vorda_bench {

/// SplitMix64: a small, fast generator whose sequence is fixed by its seed.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  /// Next 64 random bits.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  /// Uniform integer in 0 ... n - 1 (n > 0); the modulo bias is below 2^-40 for the small
  /// ranges used here.
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }

  /// True with probability percent / 100.
  bool percent(std::uint32_t percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

/// How a minutes field is written in its 8 columns.
enum class MinutesNotation {
  point,       ///< decimal point, four decimals, right-justified: " 39.1234"
  implied,     ///< digits only, the last four are decimals, right-justified: "  391234"
  short_left,  ///< one or two decimals, left-justified: "39.1    ", "39.12   "
  left,        ///< four decimals, left-justified with a trailing blank: "39.1234 "
};

/// One generated position as the converter reads it.
struct Position {
  std::int32_t no;         ///< point number, 1 ... 99999
  char ns;                 ///< 'N', 'S', 'n' or 's'
  std::int32_t latdeg;     ///< whole degrees of latitude, 0 ... 89
  std::int32_t latmin_e4;  ///< minutes of latitude in units of 0.0001', 0 ... 599999
  MinutesNotation latmin_notation;
  char ew;                 ///< 'E', 'W', 'e' or 'w'
  std::int32_t londeg;     ///< whole degrees of longitude, 0 ... 179
  std::int32_t lonmin_e4;  ///< minutes of longitude in units of 0.0001', 0 ... 599999
  MinutesNotation lonmin_notation;
};

/// Generator of position records and text lines.
class InputModel {
 public:
  explicit InputModel(std::uint64_t seed) : random_(seed) {}

  /// Draws the next position with the notations of its minutes; a minutes value written
  /// with fewer decimals is drawn with no more decimals than its notation shows. Point numbers
  /// run 1, 2, ... and start again after 99999.
  Position next_position();

  /// Renders `p` as a position record of 43 characters, without line end. Degrees below 10
  /// are written with a leading blank or a leading zero, at random. A converter reads back
  /// exactly the values of `p`; its minutes are `latmin_e4` / 10000 and `lonmin_e4` / 10000.
  std::string position_record(const Position& p);

  /// A text line of 20 to 60 characters of ordinary words and numbers, without line end.
  std::string text_line();

 private:
  MinutesNotation draw_notation();
  std::int32_t draw_minutes(MinutesNotation notation);

  Random random_;
  std::int32_t next_no_ = 1;
};

/// Latitude of `p` in degrees as the converter forms it: degrees + (minutes / 60); only an
/// upper-case 'S' makes it southern.
double latitude_degrees(const Position& p);

/// Longitude of `p` in degrees from the central meridian of the 6-degree zone the converter
/// projects it in, -3 up to 3. Follows the converter's own arithmetic (degrees to radians
/// through 180 / atan2(0, -1), a western longitude w as 360 - w, the zone from the longitude
/// recovered in degrees), so that a position on a zone boundary lands in the same zone.
double longitude_from_central_meridian(const Position& p);

}  // namespace vorda_bench
