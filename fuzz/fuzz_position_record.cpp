// SPDX-License-Identifier: MIT
// Fuzz target: the position record reader and the grid record renderer.
//
// The input is one line. Checked beyond the absence of crashes:
// - the reader looks at nothing past column 43: the line cut or blank-padded to 43 columns,
//   and the same 43 columns followed by other bytes, read as the line itself does (the same
//   record, or the same rejection);
// - a record that is read renders into exactly 72 characters and CR LF, every byte written
//   and none beyond, with the blank columns blank and the letters as read;
// - the function from position record to grid record gives the record rendered from the
//   position joined and projected here with UBLXY, and refuses the same latitudes;
// - at every numeric field of the layout, the plain readers that ordinary text takes agree
//   with the readers by the whole rule wherever they give a value;
// - every rendered field is asterisks exactly when its value does not fit, and otherwise
//   reads back: an integer exactly, a fixed-point value to within half a unit in the last
//   decimal shown. Besides the record's own values, every 9 bytes of the input give a double
//   and a field shape (width 1 to 24, 0 to 9 decimals) for the same check.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "field_checks.hpp"
#include "fuzz_check.hpp"
#include "geodesy/errors.hpp"
#include "geodesy/transverse_mercator.hpp"
#include "records/field_writer.hpp"
#include "records/grid_record.hpp"
#include "records/plain_fields.hpp"
#include "records/position_record.hpp"
#include "records/position_to_grid.hpp"

namespace {

using vorda::PositionRecord;
using vorda::fuzz::check_fixed_field;
using vorda::fuzz::check_integer_field;

// Last column of the position record layout.
constexpr std::size_t kLayoutColumns = 43;

bool same_double(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool same_record(const std::optional<PositionRecord>& a, const std::optional<PositionRecord>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->no == b->no && a->ns == b->ns && a->latdeg == b->latdeg &&
         same_double(a->latmin, b->latmin) && a->ew == b->ew && a->londeg == b->londeg &&
         same_double(a->lonmin, b->lonmin);
}

void check_layout_bound(std::string_view line, const std::optional<PositionRecord>& record) {
  std::string layout(line.substr(0, kLayoutColumns));
  layout.resize(kLayoutColumns, ' ');
  FUZZ_CHECK(same_record(record, vorda::parse_position_record(layout)), line);

  // The same 43 columns followed by other bytes: the input's own bytes, reversed.
  std::string longer = layout;
  longer.append(line.rbegin(), line.rend());
  longer += ",\r\x1a";
  FUZZ_CHECK(same_record(record, vorda::parse_position_record(longer)), line);
}

// The northing and easting as the conversion run computes them, or NaN where the
// projection refuses the latitude. Returns whether it projected.
bool project(const PositionRecord& p, double& x, double& y) {
  const double rho = 180.0 / std::atan2(0.0, -1.0);
  double phi = (static_cast<double>(p.latdeg) + p.latmin / 60.0) / rho;
  double lam = (static_cast<double>(p.londeg) + p.lonmin / 60.0) / rho;
  if (p.ew == 'W') lam = 360.0 / rho - lam;
  if (p.ns == 'S') phi = -phi;
  try {
    geodesy::UBLXY(6378137.0, 0.0, 298.257222101, phi, 0, lam, x, y);
  } catch (const geodesy::MathError&) {
    x = y = std::nan("");
    return false;
  }
  return true;
}

// The one function from position record to grid record gives the bytes rendered from the
// position projected above, and refuses the latitude exactly where that projection does.
void check_grid_record_for(std::string_view line, const PositionRecord& p, bool projected, double x,
                           double y) {
  char written[vorda::grid_record_size];
  bool refused = false;
  try {
    vorda::grid_record_for(p, written);
  } catch (const geodesy::MathError&) {
    refused = true;
  }
  FUZZ_CHECK(refused == !projected, line);
  if (refused) return;
  char rendered[vorda::grid_record_size];
  vorda::render_grid_record(p, x, y, rendered);
  FUZZ_CHECK(std::memcmp(written, rendered, vorda::grid_record_size) == 0,
             std::string_view(written, vorda::grid_record_size));
}

void check_grid_record(std::string_view line, const PositionRecord& p, double x, double y) {
  // Rendered over two different fillings, the bytes must agree: every byte is written.
  // The guard bytes behind the record must stay as they were.
  constexpr std::size_t kGuard = 16;
  char zeros[vorda::grid_record_size + kGuard];
  char ones[vorda::grid_record_size + kGuard];
  std::memset(zeros, 0x00, sizeof zeros);
  std::memset(ones, 0xFF, sizeof ones);
  vorda::render_grid_record(p, x, y, zeros);
  vorda::render_grid_record(p, x, y, ones);
  FUZZ_CHECK(std::memcmp(zeros, ones, vorda::grid_record_size) == 0, line);
  for (std::size_t k = vorda::grid_record_size; k < sizeof zeros; ++k) {
    FUZZ_CHECK(zeros[k] == 0x00, line);
    FUZZ_CHECK(static_cast<unsigned char>(ones[k]) == 0xFF, line);
  }

  const std::string_view r(zeros, vorda::grid_record_size);
  FUZZ_CHECK(r.substr(72) == "\r\n", r);
  FUZZ_CHECK(r[8] == ' ' && r[23] == ' ' && r[38] == ' ' && r[39] == ' ', r);
  FUZZ_CHECK(r[9] == p.ns && r[24] == p.ew, r);
  check_integer_field(r.substr(0, 8), 1, p.no);
  check_integer_field(r.substr(10, 3), 3, p.latdeg);
  check_fixed_field(r.substr(13, 10), 5, p.latmin);
  check_integer_field(r.substr(25, 3), 3, p.londeg);
  check_fixed_field(r.substr(28, 10), 5, p.lonmin);
  check_fixed_field(r.substr(40, 16), 3, x);
  check_fixed_field(r.substr(56, 16), 3, y);
}

// One double and one field shape from 9 bytes.
void check_round_trip(const std::uint8_t* bytes) {
  double value;
  std::memcpy(&value, bytes, sizeof value);
  const int width = 1 + bytes[8] % vorda::max_field_width;
  const int decimals = (bytes[8] / vorda::max_field_width) % 10;

  char text[vorda::max_field_width];
  vorda::write_fixed_field(text, width, decimals, value);
  check_fixed_field(std::string_view(text, static_cast<std::size_t>(width)), decimals, value);

  // The same value in the shapes of the grid record.
  vorda::write_fixed_field(text, 10, 5, value);
  check_fixed_field(std::string_view(text, 10), 5, value);
  vorda::write_fixed_field(text, 16, 3, value);
  check_fixed_field(std::string_view(text, 16), 3, value);

  std::int32_t integer;
  std::memcpy(&integer, bytes, sizeof integer);
  const int min_digits = 1 + (bytes[8] % static_cast<unsigned>(width));
  vorda::write_integer_field(text, width, min_digits, integer);
  check_integer_field(std::string_view(text, static_cast<std::size_t>(width)), min_digits, integer);
}

}  // namespace

// The fast plain readers against the whole rule on each numeric field of the line, as the
// record reader cuts them when no comma moves them (blank past the end of the line).
void check_plain_readers(std::string_view line) {
  namespace layout = vorda::position_layout;
  std::string columns(line.substr(0, kLayoutColumns));
  columns.resize(kLayoutColumns, ' ');
  const std::string_view all(columns);
  for (const auto& place : {layout::no, layout::latdeg, layout::londeg}) {
    const std::string_view field = all.substr(place.first, place.width);
    if (const auto plain = vorda::plain_fields::read_integer(field)) {
      std::size_t rejected_at = 0;
      const auto rule = vorda::read_integer_field_by_rule(field, rejected_at);
      FUZZ_CHECK(rule.has_value() && *rule == *plain, field);
    }
  }
  for (const auto& place : {layout::latmin, layout::lonmin}) {
    const std::string_view field = all.substr(place.first, place.width);
    if (const auto plain = vorda::plain_fields::read_fixed(field, layout::implied_decimals)) {
      std::size_t rejected_at = 0;
      const auto rule =
          vorda::read_fixed_field_by_rule(field, layout::implied_decimals, rejected_at);
      FUZZ_CHECK(rule.has_value() && same_double(*rule, *plain), field);
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<PositionRecord> record = vorda::parse_position_record(line);
  check_layout_bound(line, record);
  check_plain_readers(line);
  if (record) {
    double x = 0.0;
    double y = 0.0;
    const bool projected = project(*record, x, y);
    check_grid_record(line, *record, x, y);
    check_grid_record_for(line, *record, projected, x, y);
  }
  for (std::size_t k = 0; k + 9 <= size; k += 9) check_round_trip(data + k);
  return 0;
}
