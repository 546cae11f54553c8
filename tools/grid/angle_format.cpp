// SPDX-License-Identifier: MIT
#include "angle_format.hpp"

#include <cmath>
#include <cstdint>

namespace vorda_grid {
namespace {

// The angle in -180 to 180 degrees for a longitude, as it is for a latitude.
double in_half_turn(double degrees, bool latitude) {
  if (latitude) return degrees;
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

std::uint64_t power_of_ten(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// |degrees| in units of 10^-decimals of the smallest part (`per_degree` parts a degree),
// rounded to the nearest, halfway away from zero; sets the hemisphere letter.
std::uint64_t rounded_units(double degrees, bool latitude, std::uint64_t per_degree, int decimals,
                            char& letter) {
  const double d = in_half_turn(degrees, latitude);
  const double units = std::round(std::fabs(d) * static_cast<double>(per_degree) *
                                  static_cast<double>(power_of_ten(decimals)));
  const auto whole = static_cast<std::uint64_t>(units);
  const bool negative = d < 0 && whole != 0;
  letter = latitude ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
  return whole;
}

// Appends `value` with at least `digits` digits, zeros before it.
void append_digits(std::string& out, std::uint64_t value, int digits) {
  char text[24];
  int n = 0;
  do {
    text[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 || n < digits);
  while (n > 0) out += text[--n];
}

// Appends the whole and the decimals of `units` (`scale` = 10^decimals units a whole).
void append_fixed(std::string& out, std::uint64_t units, std::uint64_t scale, int whole_digits,
                  int decimals) {
  append_digits(out, units / scale, whole_digits);
  if (decimals > 0) {
    out += '.';
    append_digits(out, units % scale, decimals);
  }
}

}  // namespace

void append_degrees_minutes(std::string& out, double degrees, bool latitude, int decimals) {
  if (!std::isfinite(degrees)) {
    out += "NaN";
    return;
  }
  char letter = 'N';
  const std::uint64_t scale = power_of_ten(decimals);
  const std::uint64_t units = rounded_units(degrees, latitude, 60, decimals, letter);
  const std::uint64_t per_degree = 60 * scale;
  out += letter;
  append_digits(out, units / per_degree, 3);
  std::string minutes;
  append_fixed(minutes, units % per_degree, scale, 1, decimals);
  const auto width = static_cast<std::size_t>(decimals + 5);
  if (minutes.size() < width) out.append(width - minutes.size(), ' ');
  out += minutes;
}

void append_degrees_minutes_seconds(std::string& out, double degrees, bool latitude, int decimals) {
  if (!std::isfinite(degrees)) {
    out += "NaN";
    return;
  }
  char letter = 'N';
  const std::uint64_t scale = power_of_ten(decimals);
  const std::uint64_t units = rounded_units(degrees, latitude, 3600, decimals, letter);
  const std::uint64_t per_minute = 60 * scale;
  const std::uint64_t per_degree = 60 * per_minute;
  append_digits(out, units / per_degree, 1);
  out += 'd';
  append_digits(out, units % per_degree / per_minute, 2);
  out += '\'';
  append_fixed(out, units % per_minute, scale, 2, decimals);
  out += '"';
  out += letter;
}

}  // namespace vorda_grid
