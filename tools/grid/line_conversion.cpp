// SPDX-License-Identifier: MIT
#include "line_conversion.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "angle_format.hpp"
#include "input_lines.hpp"
#include "line_numbers.hpp"
#include "position_reading.hpp"
#include "records/field_writer.hpp"
#include "visible_text.hpp"

namespace vorda_grid {
namespace {

// Degrees carry 6 decimals more than metres: 1e-6 degree is about 0.1 m on the ground.
constexpr int kDegreeDecimals = 6;
// Minutes carry 2 more than metres (5 by default, as vorda's grid record), seconds 1 more.
constexpr int kMinuteDecimals = 2;
// Each of these is added to options_.precision in append_angle: with a precision of 3, degrees get
// 9 decimals, minutes 5 and seconds 4.
constexpr int kSecondDecimals = 1;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Leading blanks and tabs are skipped and the first other character decides, so "  # note" is a
// comment. An empty or all-blank line is not, but convert handles those as blank lines before it
// asks.
bool starts_comment(std::string_view line) {
  for (const char c : line) {
    if (c == '#') return true;
    if (c != ' ' && c != '\t') return false;
  }
  return false;
}

// Whether no word of the line, between blanks, tabs and commas, reads as a coordinate or
// starts as a number does (a digit, a sign or a point): a header line, such as a spreadsheet
// writes first. Words are cut at every separator, so that a first line "Tokyo tower,N35.5,
// E139.5" is no header whichever way its columns are read.
bool holds_no_number(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size()) {
    // find_first_of gives npos after the last separator, and min turns that into the size, so the
    // last word runs to the end of the line and `at` then passes the size, ending the loop.
    // Separators in a row give empty words, which are skipped. Example: "Name,Lat,Lon" has no word
    // that starts like a number or that read_angle accepts, so it is a header; "N35.5" is a
    // lettered angle, so it is not.
    const std::size_t end = std::min(line.find_first_of(" \t,", at), line.size());
    const std::string_view word = line.substr(at, end - at);
    if (!word.empty() &&
        (std::string_view("0123456789+-.").find(word.front()) != std::string_view::npos ||
         holds_number(word)))
      return false;
    at = end + 1;
  }
  return true;
}

// A latitude as the library's messages write it: the shortest text that reads back the same.
std::string lat_text(double lat) {
  char text[32];
  // std::to_chars without a format writes the shortest text that reads back to the same double;
  // "?" stands in only if that text does not fit in the buffer.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, lat);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// The next column as a number, the `index`th of `needed`.
bool next_number(LineColumns& columns, int index, int needed, double& value, std::string& error) {
  // `index` is the 0-based count of numbers already read, so running out at index 1 of 3 gives
  // "too few numbers: 3 needed, 1 found". An empty column, left by two tabs or two commas, is
  // named by its 1-based column number.
  std::string_view text;
  if (!columns.next(text)) {
    error = too_few_numbers(needed, index);
    return false;
  }
  if (text.empty()) {
    error = empty_column(columns.count(), "a number");
    return false;
  }
  return read_number(text, value, error);
}

}  // namespace

geodesy::Ellipsoid chosen_ellipsoid(const std::string& text) {
  if (text.empty()) return geodesy::Ellipsoid::grs80();
  // The text is split at its first comma only, so "6378137,298.257222101" gives the two numbers,
  // while a second comma stays in the second part and fails there as "not a number".
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return geodesy::Ellipsoid::named(text);
  double values[2];
  const std::string_view parts[2] = {std::string_view(text).substr(0, comma),
                                     std::string_view(text).substr(comma + 1)};
  for (int i = 0; i < 2; ++i) {
    std::string error;
    if (!read_number(parts[i], values[i], error))
      throw geodesy::ArgumentError(
          "ellipsoid \"" + text +
          "\": " + (i == 0 ? "the semi-major axis " : "the inverse flattening ") + "is " + error);
  }
  // The constructor's own refusal is thrown again with the text given prefixed to it, so the
  // message shows what was typed.
  try {
    return geodesy::Ellipsoid(values[0], values[1]);
  } catch (const geodesy::InvalidEllipsoid& failure) {
    throw geodesy::InvalidEllipsoid("ellipsoid \"" + text + "\": " + failure.what());
  }
}

// The grid uses Krüger's series with --accurate and vorda's series otherwise. UTM and geocentric
// conversions share the same ellipsoid.
LineConverter::LineConverter(const GridOptions& options, const geodesy::Ellipsoid& ellipsoid)
    : options_(options),
      grid_(ellipsoid,
            options.accurate ? geodesy::GridSeries::accurate : geodesy::GridSeries::converter),
      utm_(ellipsoid),
      geocentric_(ellipsoid) {}

void LineConverter::append_number(Fields& fields, double value, int decimals) {
  // vorda's fixed-point field writer, in a field as wide as it goes, without the blanks that
  // right-justify the number.
  char field[vorda::max_field_width];
  // The writer right-justifies the number in the whole buffer. Leading blanks are dropped and the
  // rest is appended by its length, so an all-blank field adds an empty field.
  vorda::write_fixed_field(field, vorda::max_field_width, decimals, value);
  std::size_t first = 0;
  while (first < sizeof field && field[first] == ' ') ++first;
  fields.next().append(field + first, sizeof field - first);
}

void LineConverter::append_angle(Fields& fields, double degrees, bool latitude) const {
  // Only the decimals differ between the three formats. The `latitude` flag is passed on to the
  // minute and second formatters.
  const int precision = options_.precision;
  switch (options_.degrees) {
    case DegreeFormat::decimal:
      append_number(fields, degrees, precision + kDegreeDecimals);
      break;
    case DegreeFormat::dm:
      append_degrees_minutes(fields.next(), degrees, latitude, precision + kMinuteDecimals);
      break;
    case DegreeFormat::dms:
      append_degrees_minutes_seconds(fields.next(), degrees, latitude, precision + kSecondDecimals);
      break;
  }
}

void LineConverter::append_position(Fields& fields, double lat, double lon) const {
  // With -w the longitude goes first and is written with `latitude` false; without -w the latitude
  // goes first.
  append_angle(fields, options_.longitude_first ? lon : lat, !options_.longitude_first);
  append_angle(fields, options_.longitude_first ? lat : lon, options_.longitude_first);
}

bool LineConverter::forward(LineColumns& columns, Fields& fields, std::string& error) const {
  Position position;
  if (!read_position(columns, options_.longitude_first, 2, position, error)) return false;
  const double lat = position.lat;
  const double lon = position.lon;
  // Lettered positions skip this check, because their letters already fix which value is which.
  // Example: "139.7 35.6" without -w gives lat 139.7 and lon 35.6, so the hint says to put the
  // latitude first. When both values exceed 90 there is no hint, and the position goes on to the
  // projection.
  if (!position.lettered && std::fabs(lat) > 90 && std::fabs(lon) <= 90) {
    // The other order (PROJ's is longitude first, or the reverse with -w) is the likeliest
    // reason.
    error = "latitude " + std::string(lat_text(lat)) + " outside -90 to 90 degrees: " +
            (options_.longitude_first ? "with -w LON LAT is the order, the longitude first"
                                      : "LAT LON is the order, the latitude first");
    return false;
  }
  const int metres = options_.precision;
  // A UTM line is the zone, the hemisphere letter, the easting and the northing. Convergence and
  // scale follow them only with -c.
  if (options_.utm) {
    const geodesy::UtmPoint p = utm_.forward(lat, lon, options_.zone);
    fields.next() += std::to_string(p.zone);
    fields.next() += p.north ? 'N' : 'S';
    append_number(fields, p.easting, metres);
    append_number(fields, p.northing, metres);
    if (options_.convergence) {
      append_number(fields, p.convergence, metres + kDegreeDecimals);
      append_number(fields, p.scale, metres + kDegreeDecimals);
    }
    return true;
  }
  const geodesy::GridPoint p = grid_.forward(lat, lon, options_.zone);
  append_number(fields, p.x, metres);
  append_number(fields, p.y, metres);
  if (options_.convergence) {
    append_number(fields, p.convergence, metres + kDegreeDecimals);
    append_number(fields, p.scale, metres + kDegreeDecimals);
  }
  return true;
}

void LineConverter::reverse(double x, double y, Fields& fields) const {
  append_reverse(fields, grid_.reverse(x, y, options_.zone));
}

void LineConverter::append_reverse(Fields& fields, const geodesy::GeoPoint& p) const {
  append_position(fields, p.lat, p.lon);
  if (options_.convergence) {
    append_number(fields, p.convergence, options_.precision + kDegreeDecimals);
    append_number(fields, p.scale, options_.precision + kDegreeDecimals);
  }
}

bool LineConverter::geocentric(LineColumns& columns, Fields& fields, std::string& error) const {
  const int metres = options_.precision;
  if (options_.reverse) {
    // Reverse geocentric input is three plain numbers X Y Z, so no hemisphere letters or degree
    // marks are accepted here.
    double v[3];
    for (int i = 0; i < 3; ++i)
      if (!next_number(columns, i, 3, v[i], error)) return false;
    const geodesy::Geodetic p = geocentric_.reverse(v[0], v[1], v[2]);
    append_position(fields, p.lat, p.lon);
    append_number(fields, p.h, metres);
    return true;
  }
  // The position is read as the first two of three numbers, and then the height is read as number
  // index 2. This way a missing height is reported as "3 needed, 2 found".
  Position position;
  double h = 0;
  if (!read_position(columns, options_.longitude_first, 3, position, error) ||
      !next_number(columns, 2, 3, h, error))
    return false;
  const geodesy::Cartesian p = geocentric_.forward(position.lat, position.lon, h);
  append_number(fields, p.x, metres);
  append_number(fields, p.y, metres);
  append_number(fields, p.z, metres);
  return true;
}

bool LineConverter::utm_reverse(LineColumns& columns, Fields& fields, std::string& error) const {
  // "ZONE HEMISPHERE EASTING NORTHING", the hemisphere also joined to the zone ("30N", "30n").
  std::string_view zone_text;
  if (!columns.next(zone_text)) {
    error = "too few columns: a UTM zone, a hemisphere, an easting and a northing needed";
    return false;
  }
  std::string_view hemisphere_text;
  // "30N" splits at its first non-digit into zone "30" and hemisphere "N". A zone of bare digits
  // takes its hemisphere from the next column. "N30" leaves an empty zone, which the check below
  // refuses.
  const std::size_t digits = zone_text.find_first_not_of("0123456789");
  if (digits != std::string_view::npos) {
    hemisphere_text = zone_text.substr(digits);
    zone_text = zone_text.substr(0, digits);
  } else if (!columns.next(hemisphere_text)) {
    error = "too few columns: a UTM zone, a hemisphere, an easting and a northing needed";
    return false;
  }
  int zone = 0;
  // from_chars on an int accepts neither "+" nor a fraction. The end check refuses anything after
  // the digits, and together these keep the zone to a whole 1 to kMaxUtmZone.
  const auto [at, ec] =
      std::from_chars(zone_text.data(), zone_text.data() + zone_text.size(), zone);
  if (zone_text.empty() || ec != std::errc() || at != zone_text.data() + zone_text.size() ||
      zone < 1 || zone > kMaxUtmZone) {
    std::string first;
    error = "not a UTM zone from 1 to 60: " + visible(zone_text, first);
    return false;
  }
  bool north = false;
  // Only the single letters N, n, S and s are accepted, so "North" is refused.
  if (hemisphere_text == "N" || hemisphere_text == "n") {
    north = true;
  } else if (hemisphere_text != "S" && hemisphere_text != "s") {
    std::string first;
    error = "not a hemisphere N or S: " + visible(hemisphere_text, first);
    return false;
  }
  double v[2];
  for (int i = 0; i < 2; ++i)
    if (!next_number(columns, i, 2, v[i], error)) return false;
  try {
    append_reverse(fields, utm_.reverse(zone, north, v[0], v[1]));
  } catch (const geodesy::GridCoordinateError& failure) {
    // The in_range test is made with the pair swapped, northing as easting. The order hint is
    // appended only when that swapped pair would be accepted.
    error = failure.what();
    // Northing and easting swapped is the likeliest reason when the pair the other way round
    // lies in the ranges.
    if (geodesy::Utm::in_range(north, v[1], v[0]))
      error += ": ZONE HEMISPHERE EASTING NORTHING is the order, the easting first";
    return false;
  }
  return true;
}

bool LineConverter::convert_columns(LineColumns& columns, Fields& fields,
                                    std::string& error) const {
  // Geocentric mode takes precedence over both -u and -r. Forward UTM is handled inside forward(),
  // so only reverse UTM needs its own branch here.
  if (options_.geocentric) return geocentric(columns, fields, error);
  if (options_.utm && options_.reverse) return utm_reverse(columns, fields, error);
  if (!options_.reverse) return forward(columns, fields, error);
  double v[2];
  for (int i = 0; i < 2; ++i)
    if (!next_number(columns, i, 2, v[i], error)) return false;
  reverse(v[0], v[1], fields);
  return true;
}

bool LineConverter::refuse_long_line(std::string_view start, std::size_t length, std::string& out) {
  // The start of the line, cut before a character that would not fit whole.
  constexpr std::size_t kShown = 40;
  // Bytes of the form 10xxxxxx continue a UTF-8 character. While the byte just after the cut is
  // one of these, the cut moves back. Example: if byte 40 is the second byte of a two-byte
  // character, shown becomes 39 and that character is dropped whole.
  std::size_t shown = std::min(start.size(), kShown);
  while (shown > 0 && shown < start.size() &&
         (static_cast<unsigned char>(start[shown]) & 0xC0) == 0x80)
    --shown;
  std::string first;
  out += "error: a line of " + std::to_string(length) + " bytes, longer than the " +
         std::to_string(kMaxLineLength) +
         " a line may hold: " + visible(start.substr(0, shown), first) + "...\n";
  return false;
}

bool LineConverter::convert(std::string_view line, std::string& out, bool first_line) const {
  // The order matters: blank lines, then comments and the first line's header are copied before
  // any conversion is tried. Only the lines left after that reach the byte-order-mark check.
  if (is_blank_line(line)) {
    out += '\n';
    return true;
  }
  if (starts_comment(line) || (first_line && holds_no_number(line))) {
    out += line;
    out += '\n';
    return true;
  }
  // Fields are appended straight to `out`. `start` marks where this line began, so that a failure
  // can remove whatever partial fields were written.
  const std::size_t start = out.size();
  std::string error;
  bool converted = false;
  if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    std::string first;
    error =
        "the line starts with a byte-order mark (U+FEFF), which only the start of a file "
        "may hold: " +
        visible(line, first);
  } else {
    try {
      double x = 0, y = 0;
      // read_grid_record returning false means the line does not have the record's layout, and it
      // is read as columns instead. Returning true with an error set means a record whose number
      // failed to read, and the line becomes an error line.
      if (options_.reverse && !options_.geocentric && read_grid_record(line, x, y, error)) {
        // A grid record of vorda.xy: its point number is the id.
        if (error.empty()) {
          Fields fields{out, ' '};
          if (options_.id) {
            // The record's point number is its first 8 bytes, with leading blanks dropped.
            std::string_view number = line.substr(0, 8);
            while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
            fields.next() += number;
          }
          reverse(x, y, fields);
          converted = true;
        }
      } else {
        LineColumns columns(line);
        Fields fields{out, columns.separator()};
        std::string_view id;
        // With --id the first column is taken as it is, even if it looks like a number. The
        // numbers the mode needs come after it.
        if (options_.id && !columns.next(id)) {
          error = "no point id";
        } else {
          if (options_.id) fields.next() += id;
          converted = convert_columns(columns, fields, error);
          std::string_view rest;
          // The rest of the line is copied only after a successful conversion, joined with the
          // same separator as the results.
          if (converted && columns.rest(rest)) fields.next() += rest;
        }
      }
    } catch (const geodesy::Error& failure) {
      // The library refuses the position: the line is reported, the next ones go on.
      error = failure.what();
      converted = false;
    }
  }
  // The line's partial fields are removed and replaced by the error text, so the output keeps one
  // line for each input line.
  if (!converted) {
    out.resize(start);
    out += "error: ";
    out += error;
  }
  out += '\n';
  return converted;
}

}  // namespace vorda_grid
