// SPDX-License-Identifier: MIT
// Checks of the geographic arguments of the grid classes, with messages that name the
// argument and its value.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "geodesy/errors.hpp"

namespace geodesy::argument {

/// The shortest text that reads back as `value`: "91", "-0.5", "nan", "inf".
inline std::string text(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

/// The shortest text without exponent that reads back as `value`, as grid coordinates are
/// written: "1000000", "3946085.401"; `text` for a value too long for that.
inline std::string fixed_text(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return text(value);
  return std::string(buffer, result.ptr);
}

/// A length in metres rounded to the millimetre, as a result is shown: "1164326.520".
inline std::string metres_text(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  if (result.ec != std::errc()) return text(value);
  return std::string(buffer, result.ptr);
}

/// Throws ArgumentError unless `lat` is a latitude in degrees, -90 to 90.
inline void check_latitude(double lat) {
  if (!(lat >= -90.0 && lat <= 90.0))
    throw ArgumentError("latitude " + text(lat) + " outside -90 to 90 degrees");
}

/// Throws ArgumentError unless `value`, an angle in degrees named `name`, is finite.
inline void check_finite_degrees(const char* name, double value) {
  if (!std::isfinite(value))
    throw ArgumentError(std::string(name) + " " + text(value) +
                        " is not a finite number of degrees");
}

/// Throws GridCoordinateError unless `value`, a grid coordinate named `name`, is finite.
inline void check_finite_coordinate(const char* name, double value) {
  if (!std::isfinite(value))
    throw GridCoordinateError(std::string(name) + " " + text(value) + " is not a finite number");
}

/// Throws ArgumentError unless `zone` lies from `low` to `high`.
inline void check_zone(int zone, int low, int high) {
  if (zone < low || zone > high)
    throw ArgumentError("zone " + std::to_string(zone) + " outside " + std::to_string(low) +
                        " to " + std::to_string(high));
}

}  // namespace geodesy::argument
