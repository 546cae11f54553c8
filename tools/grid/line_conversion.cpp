// SPDX-License-Identifier: MIT
#include "line_conversion.hpp"

#include <exception>

#include "line_numbers.hpp"
#include "records/field_writer.hpp"

namespace vorda_grid {
namespace {

// Degrees carry 6 decimals more than metres: 1e-6 degree is about 0.1 m on the ground.
constexpr int kDegreeDecimals = 6;

}  // namespace

LineConverter::LineConverter(const GridOptions& options)
    : options_(options),
      grid_(geodesy::Ellipsoid::grs80()),
      geocentric_(geodesy::Ellipsoid::grs80()) {}

void LineConverter::append_numbers(std::string& out,
                                   std::initializer_list<std::pair<double, int>> numbers) {
  bool first_number = true;
  for (const auto& [value, decimals] : numbers) {
    if (!first_number) out += ' ';
    first_number = false;
    // vorda's fixed-point field writer, in a field as wide as it goes, without the blanks
    // that right-justify the number.
    char field[vorda::max_field_width];
    vorda::write_fixed_field(field, vorda::max_field_width, decimals, value);
    std::size_t first = 0;
    while (first < sizeof field && field[first] == ' ') ++first;
    out.append(field + first, sizeof field - first);
  }
}

bool LineConverter::convert_numbers(std::string_view line, std::string& out) const {
  const int metres = options_.precision;
  const int degrees = options_.precision + kDegreeDecimals;
  LineNumbers numbers;
  if (options_.reverse && !options_.geocentric) {
    if (!read_grid_record(line, numbers)) numbers = read_numbers(line, 2);
  } else {
    numbers = read_numbers(line, options_.geocentric ? 3 : 2);
  }
  if (!numbers.error.empty()) {
    out += "error: ";
    out += numbers.error;
    return false;
  }
  const double* v = numbers.values;
  if (options_.geocentric && options_.reverse) {
    const geodesy::Geodetic p = geocentric_.reverse(v[0], v[1], v[2]);
    append_numbers(out, {{p.lat, degrees}, {p.lon, degrees}, {p.h, metres}});
  } else if (options_.geocentric) {
    const geodesy::Cartesian p = geocentric_.forward(v[0], v[1], v[2]);
    append_numbers(out, {{p.x, metres}, {p.y, metres}, {p.z, metres}});
  } else if (options_.reverse) {
    const geodesy::GeoPoint p = grid_.reverse(v[0], v[1], options_.zone);
    append_numbers(out, {{p.lat, degrees}, {p.lon, degrees}});
  } else {
    const geodesy::GridPoint p = grid_.forward(v[0], v[1], options_.zone);
    append_numbers(out, {{p.x, metres}, {p.y, metres}});
  }
  return true;
}

bool LineConverter::convert(std::string_view line, std::string& out) const {
  bool converted = true;
  if (!is_blank_line(line)) {
    const std::size_t start = out.size();
    try {
      converted = convert_numbers(line, out);
    } catch (const geodesy::Error& error) {
      // The library refuses the position: the line is reported, the next ones go on.
      out.resize(start);
      out += "error: ";
      out += error.what();
      converted = false;
    }
  }
  out += '\n';
  return converted;
}

}  // namespace vorda_grid
