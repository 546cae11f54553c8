// SPDX-License-Identifier: MIT
#include "line_numbers.hpp"

#include <charconv>
#include <cmath>

#include "visible_text.hpp"

namespace vorda_grid {
namespace {

// The record is 72 bytes long, and each field is 16 bytes wide: the northing field takes bytes 40
// to 55 and the easting field bytes 56 to 71, so the easting ends the record.
constexpr std::size_t kGridRecordLength = 72;
constexpr std::size_t kNorthingColumn = 40;  // 0-based
constexpr std::size_t kEastingColumn = 56;
constexpr std::size_t kFieldWidth = 16;

bool is_separator(char c) {
  return c == ' ' || c == '\t';
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// "WHAT: TEXT", invisible characters named, and the first of them said in words.
std::string describe(const char* what, std::string_view text) {
  std::string first;
  std::string message = std::string(what) + ": " + visible(text, first);
  if (!first.empty()) message += " (it holds " + first + ")";
  return message;
}

// The number that is all of `text`, as from_chars reads it after an optional "+".
// Returns the from_chars error, or invalid_argument when it stops before the end.
std::errc parse_whole(std::string_view text, double& value) {
  // from_chars takes a "-" but no "+"; a "+" before a digit or point is the same number.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+')
    text.remove_prefix(1);
  // "+5" becomes "5", while "++5", "+-5" and a lone "+" keep the plus and fail in from_chars.
  // from_chars also accepts exponents, "inf" and "nan", which read_number refuses afterwards as
  // not finite. A number followed by other text, such as "12abc", gives invalid_argument.
  const char* const end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc()) return ec;
  return at == end ? std::errc() : std::errc::invalid_argument;
}

// The first three values double as indexes into Sexagesimal's parts_ and given_ arrays. kColon and
// kNoMarker lie beyond kSeconds.
enum Part { kDegrees = 0, kMinutes = 1, kSeconds = 2, kColon = 3, kNoMarker = 4 };

// The marker at `text[i]`, if any, with its length in bytes.
Part marker(std::string_view text, std::size_t i, std::size_t& length) {
  const std::string_view s = text.substr(i);
  // Each try sets `length` whether or not it matches, so the value left is that of the matching
  // try, and it is reset to 0 when none matches.
  const auto starts = [&](std::string_view m) {
    length = m.size();
    return s.substr(0, m.size()) == m;
  };
  if (starts("d") || starts("D") || starts("\u00B0") || starts("\u00BA")) return kDegrees;
  // Two apostrophes are tried before one, so "''" is read as a seconds mark and not as a minutes
  // mark followed by a stray apostrophe.
  if (starts("''") || starts("\"") || starts("\u2033") || starts("\u201D")) return kSeconds;
  if (starts("'") || starts("\u2032") || starts("\u2019")) return kMinutes;
  if (starts(":")) return kColon;
  length = 0;
  return kNoMarker;
}

// Degrees, minutes and seconds without sign or hemisphere letter, read column after column:
// each number with an optional mark, the end of a column ending a number as a mark does.
class Sexagesimal {
 public:
  bool add(std::string_view text, std::string& why) {
    std::size_t i = 0;
    while (i < text.size()) {
      const std::size_t start = i;
      int points = 0;
      while (i < text.size() && (is_digit(text[i]) || text[i] == '.')) points += text[i++] == '.';
      if (i == start || points > 1 || (i - start == 1 && points == 1)) {
        why.assign("a number is expected at \"").append(text.substr(start)).append(1, '"');
        return false;
      }
      // Once a number with a point has been read, any later number is refused, so "35.5d30'" fails
      // while "35d30.5'" passes.
      if (decimals_) {
        why = "only the last part may have decimals";
        return false;
      }
      decimals_ = points == 1;
      double value = 0;
      if (std::from_chars(text.data() + start, text.data() + i, value).ec != std::errc()) {
        why = "a number out of range";
        return false;
      }
      // A number without its own mark takes the next part in order. A colon keeps that positional
      // part, while a mark names the part itself.
      int part = next_;
      if (i < text.size()) {
        std::size_t length = 0;
        const Part found = marker(text, i, length);
        if (found == kNoMarker) {
          why.assign(1, '"')
              .append(text.substr(i))
              .append("\" is no mark of degrees, minutes or seconds");
          return false;
        }
        if (found == kColon) {
          colons_ = true;
          // A colon that ends the column is refused. A column that ends without a mark or colon
          // simply ends its number, and the next column then fills the next part.
          if (i + length == text.size()) {
            why = "a colon ends it";
            return false;
          }
        } else {
          markers_ = true;
          part = found;
        }
        i += length;
      }
      if (colons_ && markers_) {
        why = "colons and marks of degrees, minutes or seconds mixed";
        return false;
      }
      // next_ carries over from one column to the next, so parts must rise. "30'10d" fails because
      // degrees come after minutes, and "1:2:3:4" fails because its fourth number would come after
      // seconds.
      if (part < next_ || part > kSeconds) {
        why = part > kSeconds ? "more than degrees, minutes and seconds"
                              : "degrees, minutes and seconds out of order";
        return false;
      }
      parts_[part] = value;
      given_[part] = true;
      next_ = part + 1;
    }
    return true;
  }

  bool finish(double& degrees, std::string& why) const {
    // Minutes are held below 60 only when degrees were also given, and seconds only when a larger
    // part was given. A lone "90'" is read as 1.5 degrees.
    if (given_[kMinutes] && given_[kDegrees] && parts_[kMinutes] >= 60) {
      why = "minutes not below 60";
      return false;
    }
    if (given_[kSeconds] && (given_[kDegrees] || given_[kMinutes]) && parts_[kSeconds] >= 60) {
      why = "seconds not below 60";
      return false;
    }
    // Example: "35:30:36" gives 35 + (30 + 36/60)/60 = 35 + 30.6/60 = 35.51.
    degrees = given_[kSeconds] ? parts_[kDegrees] + (parts_[kMinutes] + parts_[kSeconds] / 60) / 60
                               : parts_[kDegrees] + parts_[kMinutes] / 60;
    return true;
  }

 private:
  double parts_[3] = {0, 0, 0};
  bool given_[3] = {false, false, false};
  int next_ = kDegrees;  // the part a number without its own mark is
  bool colons_ = false;
  bool markers_ = false;
  bool decimals_ = false;
};

bool read_sexagesimal(std::string_view text, double& degrees, std::string& why) {
  Sexagesimal parts;
  return parts.add(text, why) && parts.finish(degrees, why);
}

// Whether `text` holds a digit and a mark of degrees, minutes or seconds or a hemisphere
// letter at either end.
bool looks_like_angle(std::string_view text) {
  // Every byte position is tried as the start of a mark. "12abc" has a digit but no mark and no
  // hemisphere letter at either end, so it is false and read_angle reports "not a number". "35N"
  // and "35d" are true.
  bool digit = false;
  bool mark = false;
  Axis axis = Axis::none;
  bool negative = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t length = 0;
    digit = digit || is_digit(text[i]);
    mark = mark || marker(text, i, length) != kNoMarker;
  }
  return digit && (mark || (!text.empty() && (hemisphere_letter(text.front(), axis, negative) ||
                                              hemisphere_letter(text.back(), axis, negative))));
}

}  // namespace

// `axis` and `negative` are set only when the character is a letter: S and W are negative, N and E
// positive.
bool hemisphere_letter(char c, Axis& axis, bool& negative) {
  switch (c) {
    case 'N':
    case 'n':
      axis = Axis::latitude;
      negative = false;
      return true;
    case 'S':
    case 's':
      axis = Axis::latitude;
      negative = true;
      return true;
    case 'E':
    case 'e':
      axis = Axis::longitude;
      negative = false;
      return true;
    case 'W':
    case 'w':
      axis = Axis::longitude;
      negative = true;
      return true;
    default:
      return false;
  }
}

// The text is scanned the same way Sexagesimal::add scans it, but only the shape is recorded, not
// the values. Any malformed number or unknown character gives an empty DegreeParts{}. Unlike add,
// a trailing colon is accepted here.
DegreeParts degree_parts(std::string_view text) {
  DegreeParts found;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    int points = 0;
    while (i < text.size() && (is_digit(text[i]) || text[i] == '.')) points += text[i++] == '.';
    if (i == start || points > 1 || (i - start == 1 && points == 1)) return DegreeParts{};
    std::size_t length = 0;
    const Part mark = i < text.size() ? marker(text, i, length) : kNoMarker;
    if (i < text.size() && mark == kNoMarker) return DegreeParts{};
    const DegreeMark as = mark == kDegrees   ? DegreeMark::degrees
                          : mark == kMinutes ? DegreeMark::minutes
                          : mark == kSeconds ? DegreeMark::seconds
                          : mark == kColon   ? DegreeMark::colon
                                             : DegreeMark::none;
    // first_mark and whole come from the first number only. last_mark and decimals are overwritten
    // by each number, so they describe the last one.
    if (found.count == 0) {
      found.first_mark = as;
      found.whole = points == 0;
    }
    found.last_mark = as;
    found.decimals = points == 1;
    ++found.count;
    i += length;
  }
  return found;
}

bool read_sexagesimal_columns(std::span<const std::string_view> columns, double& degrees,
                              std::string& why) {
  // A single Sexagesimal spans all the columns, so positional parts continue across them. Example:
  // {"35", "30", "15"} gives 35 + (30 + 15/60)/60 ≈ 35.504167.
  Sexagesimal parts;
  for (const std::string_view column : columns)
    if (!parts.add(column, why)) return false;
  return parts.finish(degrees, why);
}

std::string too_few_numbers(int needed, int found) {
  return "too few numbers: " + std::to_string(needed) + " needed, " + std::to_string(found) +
         " found";
}

std::string empty_column(int number, const char* what) {
  return "empty column " + std::to_string(number) + " where " + what + " belongs";
}

bool is_blank_line(std::string_view line) {
  for (const char c : line)
    if (!is_separator(c)) return false;
  return true;
}

bool read_number(std::string_view text, double& value, std::string& error) {
  // The checks run in order: an out-of-range error, then any other parse failure (an empty text
  // gets the plain message), then "inf" or "nan", which from_chars accepts but which are refused
  // as not finite.
  const std::errc ec = parse_whole(text, value);
  if (ec == std::errc::result_out_of_range) {
    error = describe("number out of range", text);
    return false;
  }
  if (ec != std::errc()) {
    error = text.empty() ? "empty column where a number belongs" : describe("not a number", text);
    return false;
  }
  if (!std::isfinite(value)) {
    error = describe("not a finite number", text);
    return false;
  }
  return true;
}

bool read_angle(std::string_view text, Angle& angle, std::string& error) {
  angle = Angle{};
  double value = 0;
  // A plain number is tried first, so "-35.5" or "1e3" is read as such and never treated as
  // lettered. Text that does not look like an angle is sent through read_number again only to get
  // its error message.
  if (parse_whole(text, value) == std::errc()) return read_number(text, angle.degrees, error);
  // Degrees, minutes and seconds, or a hemisphere letter: only for text with a digit and such
  // a mark or letter in it, so that a word or a mistyped number is "not a number".
  if (!looks_like_angle(text)) return read_number(text, angle.degrees, error);

  std::string_view body = text;
  bool negative = false;
  Axis axis = Axis::none;
  // `text` is not empty here, because looks_like_angle required a digit. The trailing letter is
  // removed first, then a leading one, and a letter at both ends is refused.
  if (hemisphere_letter(body.back(), axis, negative)) body.remove_suffix(1);
  Axis leading = Axis::none;
  bool leading_negative = false;
  if (!body.empty() && hemisphere_letter(body.front(), leading, leading_negative)) {
    if (axis != Axis::none) {
      error = describe("not an angle", text) + ": a hemisphere letter before and after it";
      return false;
    }
    axis = leading;
    negative = leading_negative;
    body.remove_prefix(1);
  }
  // A sign after a letter is refused: "-35N" becomes body "-35" with axis latitude and fails here.
  // "S35d30'" becomes -35.5 with axis latitude.
  if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
    if (axis != Axis::none) {
      error = describe("not an angle", text) + ": a sign and a hemisphere letter";
      return false;
    }
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  double degrees = 0;
  std::string why;
  // A body that still starts with a sign, as after "-+35", would pass parse_whole because the "+"
  // is dropped. Testing the front sends it to read_sexagesimal instead, where it fails as "a
  // number is expected".
  if (parse_whole(body, degrees) != std::errc() || body.empty() || body.front() == '-' ||
      body.front() == '+') {
    if (!read_sexagesimal(body, degrees, why)) {
      error = describe("not an angle", text) + ": " + why;
      return false;
    }
  }
  if (!std::isfinite(degrees)) {
    error = describe("not a finite number", text);
    return false;
  }
  angle.degrees = negative ? -degrees : degrees;
  angle.axis = axis;
  return true;
}

bool pair_angles(const Angle& first, const Angle& second, bool longitude_first, double& lat,
                 double& lon, std::string& error) {
  // Without letters, the order of -w decides which value is which. When both values carry letters,
  // the letters decide whatever -w says: "139.7E 35.6N" gives lat 35.6 and lon 139.7.
  if (first.axis == Axis::none && second.axis == Axis::none) {
    lat = longitude_first ? second.degrees : first.degrees;
    lon = longitude_first ? first.degrees : second.degrees;
    return true;
  }
  if (first.axis == Axis::none || second.axis == Axis::none) {
    error = "a hemisphere letter on one coordinate only: give both a letter, or neither";
    return false;
  }
  if (first.axis == second.axis) {
    error = first.axis == Axis::latitude ? "two latitudes (N or S) and no longitude"
                                         : "two longitudes (E or W) and no latitude";
    return false;
  }
  const bool latitude_first = first.axis == Axis::latitude;
  lat = latitude_first ? first.degrees : second.degrees;
  lon = latitude_first ? second.degrees : first.degrees;
  return true;
}

// Anything read_angle accepts counts as a number here, including lettered or marked text such as
// "N35" or "35d".
bool holds_number(std::string_view text) {
  Angle angle;
  std::string error;
  return read_angle(text, angle, error);
}

// A false return means the line lacks the record's layout. A true return with `error` set means
// the layout matched but a field did not read. The blank columns checked are the 1-based 9, 24, 39
// and 40.
bool read_grid_record(std::string_view line, double& x, double& y, std::string& error) {
  // The blank columns of the layout: 9, 24, 39 and 40.
  if (line.size() != kGridRecordLength || line[8] != ' ' || line[23] != ' ' ||
      line[kNorthingColumn - 2] != ' ' || line[kNorthingColumn - 1] != ' ')
    return false;
  const auto field = [&](std::size_t column, const char* name, double& value) {
    // Blanks are trimmed inside the 16-byte field only. x is the northing and y the easting.
    std::string_view text = line.substr(column, kFieldWidth);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text == "NaN" || text == "Infinity" || text == "-Infinity") {
      // vorda writes these for a position it could not project.
      error = std::string("grid record: the ") + name + " is " + std::string(text) +
              ": vorda could not project this position";
      return false;
    }
    std::string why;
    if (!read_number(text, value, why)) {
      error = std::string("grid record: ") + name + " " + why;
      return false;
    }
    return true;
  };
  // `error` is cleared first, so an empty error after this call means both fields were read. The
  // easting is read only if the northing succeeded, so the error names the first field that
  // failed.
  error.clear();
  if (field(kNorthingColumn, "northing", x)) field(kEastingColumn, "easting", y);
  return true;
}

}  // namespace vorda_grid
