// SPDX-License-Identifier: MIT
#include "input_model.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace vorda_bench {
namespace {

// Words of the remarks a field crew writes beside a position.
constexpr std::array<std::string_view, 40> words = {
    "boundary",  "stone",   "corner", "fence",  "post",    "north",  "south",   "east",
    "west",      "of",      "the",    "parcel", "road",    "bridge", "culvert", "well",
    "benchmark", "bolt",    "in",     "rock",   "church",  "tower",  "oak",     "creek",
    "bank",      "marker",  "pipe",   "found",  "set",     "new",    "old",     "traverse",
    "station",   "control", "point",  "gate",   "hydrant", "pillar", "cairn",   "ridge"};

// Writes `value` (non-negative) in decimal at `out`, returns the number of digits.
std::size_t put_digits(char* out, std::int32_t value) {
  char tmp[12];
  std::size_t n = 0;
  // Digits are collected least significant first and then copied out in reverse, and the do-while
  // writes "0" for a zero value. Twelve places hold any non-negative int32, which has at most 10
  // digits.
  do {
    tmp[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  // For 391234, tmp holds "432193" and out receives "391234".
  for (std::size_t i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

// Writes `text` into the field [field, field + width): right-justified or left-justified,
// the rest blank (the caller's line is already blank).
void place(char* field, std::size_t width, std::string_view text, bool right) {
  // The text must fit within width. Right-justifying "123" in a width of 5 gives offset 2, so the
  // first two columns keep the caller's blanks.
  const std::size_t offset = right ? width - text.size() : 0;
  for (std::size_t i = 0; i < text.size(); ++i) field[offset + i] = text[i];
}

// Text of a minutes value in its notation, at most 8 characters.
std::string_view minutes_text(char (&buf)[16], std::int32_t minutes_e4, MinutesNotation notation) {
  std::size_t n = 0;
  // Implied notation writes the scaled value itself, so 391234 becomes "391234", at most six
  // digits.
  if (notation == MinutesNotation::implied) {
    n = put_digits(buf, minutes_e4);
    return {buf, n};
  }
  n = put_digits(buf, minutes_e4 / 10000);
  buf[n++] = '.';
  const std::int32_t fraction = minutes_e4 % 10000;
  // Decimals are taken from the fraction, starting at divisor 1000. short_left shows one decimal
  // when everything below the tenths is zero: 391000 gives "39.1" and 391200 gives "39.12". For
  // this notation draw_minutes only draws such values, so no digit is dropped.
  const int decimals = notation == MinutesNotation::short_left ? (fraction % 1000 == 0 ? 1 : 2) : 4;
  std::int32_t divisor = 1000;
  for (int i = 0; i < decimals; ++i) {
    buf[n++] = static_cast<char>('0' + (fraction / divisor) % 10);
    divisor /= 10;
  }
  return {buf, n};
}

void place_minutes(char* field, std::int32_t minutes_e4, MinutesNotation notation) {
  char buf[16];
  // The two left notations leave the unused columns blank at the end. "39.1234" has only 7
  // characters, so left notation always ends in a blank.
  const bool right = notation == MinutesNotation::point || notation == MinutesNotation::implied;
  place(field, 8, minutes_text(buf, minutes_e4, notation), right);
}

// Degrees right-justified in `width` columns; below 10 sometimes with a leading zero.
void place_degrees(char* field, std::size_t width, std::int32_t degrees, bool zero_padded) {
  char buf[12];
  std::size_t n = put_digits(buf, degrees);
  place(field, width, {buf, n}, true);
  // Zeros fill the columns before the digits: 5 degrees in width 2 becomes "05", and 45 in width 3
  // becomes "045".
  if (zero_padded) {
    for (std::size_t i = 0; i + n < width; ++i) field[i] = '0';
  }
}

}  // namespace

MinutesNotation InputModel::draw_notation() {
  // Per hundred draws this gives 50 point, 25 implied, 15 short_left and 10 left.
  const std::uint32_t r = random_.below(100);
  if (r < 50) return MinutesNotation::point;
  if (r < 75) return MinutesNotation::implied;
  if (r < 90) return MinutesNotation::short_left;
  return MinutesNotation::left;
}

std::int32_t InputModel::draw_minutes(MinutesNotation notation) {
  if (notation == MinutesNotation::short_left) {
    // One or two decimals: multiples of 0.1' or of 0.01'.
    if (random_.percent(50)) return static_cast<std::int32_t>(random_.below(600)) * 1000;
    return static_cast<std::int32_t>(random_.below(6000)) * 100;
  }
  return static_cast<std::int32_t>(random_.below(600000));
}

Position InputModel::next_position() {
  Position p{};
  p.no = next_no_;
  next_no_ = next_no_ == 99999 ? 1 : next_no_ + 1;

  // Every value comes from random_ in a fixed order, so reordering these draws changes the bytes
  // that a seed yields.
  const bool lower_ns = random_.percent(2);
  const bool south = random_.percent(50);
  p.ns = south ? (lower_ns ? 's' : 'S') : (lower_ns ? 'n' : 'N');
  p.latdeg = static_cast<std::int32_t>(random_.below(90));
  p.latmin_notation = draw_notation();
  p.latmin_e4 = draw_minutes(p.latmin_notation);

  const bool lower_ew = random_.percent(2);
  const bool west = random_.percent(50);
  p.ew = west ? (lower_ew ? 'w' : 'W') : (lower_ew ? 'e' : 'E');
  p.londeg = static_cast<std::int32_t>(random_.below(180));
  p.lonmin_notation = draw_notation();
  p.lonmin_e4 = draw_minutes(p.lonmin_notation);
  return p;
}

std::string InputModel::position_record(const Position& p) {
  // Columns 1-43; index = column - 1.
  std::string line(43, ' ');
  char buf[12];
  const std::size_t n = put_digits(buf, p.no);
  // Index 1 is column 2: the point number is right-justified in columns 2-6, and its hemisphere
  // letter sits in column 20.
  place(&line[1], 5, {buf, n}, true);
  line[19] = p.ns;
  // The padding choice also draws from random_. A seed therefore repeats its bytes only if
  // position_record is called in the same order relative to next_position and text_line.
  place_degrees(&line[20], 2, p.latdeg, random_.percent(50));
  place_minutes(&line[22], p.latmin_e4, p.latmin_notation);
  line[31] = p.ew;
  place_degrees(&line[32], 3, p.londeg, random_.percent(50));
  place_minutes(&line[35], p.lonmin_e4, p.lonmin_notation);
  return line;
}

std::string InputModel::text_line() {
  const std::size_t length = 20 + random_.below(41);
  std::string line;
  line.reserve(length + 16);
  // Words, or numbers 0 ... 999, are appended with single blanks until the line reaches length,
  // and the line is then cut. The 16 extra reserved bytes cover the longest word and its blank.
  while (line.size() < length) {
    if (!line.empty()) line += ' ';
    if (random_.percent(15)) {
      char buf[12];
      line.append(buf, put_digits(buf, static_cast<std::int32_t>(random_.below(1000))));
    } else {
      line += words[random_.below(words.size())];
    }
  }
  line.resize(length);
  // A cut just after a blank would leave a trailing blank, so that blank becomes a full stop.
  if (line.back() == ' ') line.back() = '.';
  return line;
}

double latitude_degrees(const Position& p) {
  // latdeg 39 with latmin_e4 391234 gives 39 + 39.1234 / 60 = 39.652057. A lower-case 's' stays
  // north.
  const double degrees = static_cast<double>(p.latdeg) + (p.latmin_e4 / 10000.0) / 60.0;
  return p.ns == 'S' ? -degrees : degrees;
}

double longitude_from_central_meridian(const Position& p) {
  const double rho = 180.0 / std::atan2(0.0, -1.0);
  double lam = (static_cast<double>(p.londeg) + (p.lonmin_e4 / 10000.0) / 60.0) / rho;
  // 10 degrees west becomes 350 degrees east.
  if (p.ew == 'W') lam = 360.0 / rho - lam;
  const double degrees = rho * lam;
  // Whole zone number: degrees / 6 + 1 lies in 1 ... 61, so the conversion is exact.
  const double zone = std::trunc(degrees / 6.0 + 1.0);
  // For 350 degrees the zone is 59, giving 350 - 354 + 3 = -1. For 10 degrees east the zone is 2,
  // giving 1. The result runs from -3 up to, but not including, 3.
  return (degrees - 6.0 * zone) + 3.0;
}

}  // namespace vorda_bench
