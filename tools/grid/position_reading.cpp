// SPDX-License-Identifier: MIT
#include "position_reading.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

#include "line_numbers.hpp"
#include "visible_text.hpp"

namespace vorda_grid {
namespace {

// Columns looked at ahead: two coordinates of three numbers with their letters, and the start
// of the text after them.
constexpr std::size_t kLookahead = 10;

// Where a column's hemisphere letter stands.
enum class Letter { none, lone, leading, trailing };

struct Column {
  std::string_view text;
  int number = 0;  // 1-based, in the line
  Letter letter = Letter::none;
  Axis axis = Axis::none;
  bool negative = false;  // the letter is S or W
  std::string_view body;  // the text without its letter
  bool sign = false;      // the body starts with + or -
  DegreeParts parts;      // of the body without its sign

  // A column of numbers and marks without a letter: a part of a coordinate.
  bool plain() const { return letter == Letter::none && parts.count > 0; }
};

struct Columns {
  std::array<Column, kLookahead> at;
  std::size_t size = 0;
};

bool starts_number(std::string_view text) {
  return !text.empty() &&
         std::string_view("0123456789.+-").find(text.front()) != std::string_view::npos;
}

std::string_view without_sign(std::string_view body, bool& sign) {
  sign = !body.empty() && (body.front() == '+' || body.front() == '-');
  return sign ? body.substr(1) : body;
}

Column classify(std::string_view text) {
  Column c;
  c.text = text;
  c.body = text;
  Axis axis = Axis::none;
  bool negative = false;
  if (text.size() == 1 && hemisphere_letter(text.front(), axis, negative)) {
    c.letter = Letter::lone;
    c.axis = axis;
    c.negative = negative;
    c.body = {};
    return c;
  }
  if (text.size() > 1 && hemisphere_letter(text.front(), axis, negative) &&
      starts_number(text.substr(1))) {
    c.letter = Letter::leading;
    c.axis = axis;
    c.negative = negative;
    c.body = text.substr(1);
  }
  if (text.size() > 1 && hemisphere_letter(text.back(), axis, negative)) {
    const std::string_view body = c.body.substr(0, c.body.size() - 1);
    bool sign = false;
    if (degree_parts(without_sign(body, sign)).count > 0) {
      if (c.letter == Letter::leading) {
        // A letter at both ends: read_angle says what is wrong with it.
        c = Column{};
        c.text = text;
        c.body = text;
        return c;
      }
      c.letter = Letter::trailing;
      c.axis = axis;
      c.negative = negative;
      c.body = body;
    }
  }
  c.parts = degree_parts(without_sign(c.body, c.sign));
  return c;
}

// The text of the line from the start of column `first` to the end of column `last`.
std::string_view span_text(const Columns& cols, std::size_t first, std::size_t last) {
  const char* const begin = cols.at[first].text.data();
  const char* const end = cols.at[last].text.data() + cols.at[last].text.size();
  return {begin, static_cast<std::size_t>(end - begin)};
}

std::string shown(std::string_view text) {
  std::string first;
  return visible(text, first);
}

// One coordinate: its columns, which of them hold its numbers, and its letter.
struct Group {
  std::size_t first = 0;    // its first column
  std::size_t end = 0;      // the column after it
  std::size_t numbers = 0;  // its numbers are in columns numbers to numbers_end
  std::size_t numbers_end = 0;
  Letter letter = Letter::none;  // none, leading (before the numbers) or trailing (after)
  Axis axis = Axis::none;
  bool negative = false;
  char letter_char = ' ';  // the letter as written
  int pieces = 0;          // numbers in its columns

  bool found() const { return end > first; }
};

int count_pieces(const Columns& cols, std::size_t begin, std::size_t end) {
  int pieces = 0;
  for (std::size_t i = begin; i < end; ++i) pieces += cols.at[i].parts.count;
  return pieces;
}

// A coordinate that starts at column `i` with a letter ("N", "N31") and runs to the next
// column that is not a number; or that ends with a letter ("15.2N", or "N" after it) within
// three columns of numbers, only the last with decimals. Not found when no letter marks it so.
Group lettered_group(const Columns& cols, std::size_t i) {
  Group g;
  g.first = g.end = i;
  if (i >= cols.size) return g;
  const Column& c = cols.at[i];
  if (c.letter == Letter::lone || c.letter == Letter::leading) {
    g.letter = Letter::leading;
    g.axis = c.axis;
    g.negative = c.negative;
    g.letter_char = c.text.front();
    g.numbers = c.letter == Letter::leading ? i : i + 1;
    std::size_t j = i + 1;
    while (j < cols.size && cols.at[j].plain()) ++j;
    g.numbers_end = g.end = j;
    g.pieces = count_pieces(cols, g.numbers, g.numbers_end);
    return g;
  }
  for (std::size_t k = i; k < cols.size && k < i + 3; ++k) {
    const Column& t = cols.at[k];
    const bool lone_after = k + 1 < cols.size && cols.at[k + 1].letter == Letter::lone;
    if ((t.letter == Letter::trailing && t.parts.count > 0) || (t.plain() && lone_after)) {
      const Column& letter = t.letter == Letter::trailing ? t : cols.at[k + 1];
      g.letter = Letter::trailing;
      g.axis = letter.axis;
      g.negative = letter.negative;
      g.letter_char = letter.text.back();
      g.numbers = i;
      g.numbers_end = k + 1;
      g.end = t.letter == Letter::trailing ? k + 1 : k + 2;
      g.pieces = count_pieces(cols, g.numbers, g.numbers_end);
      return g;
    }
    // Only the last number of a coordinate has decimals or the mark of seconds.
    if (!t.plain() || t.parts.decimals || t.parts.last_mark == DegreeMark::seconds) break;
  }
  return g;
}

// A coordinate without a letter: the column at `i`, and after it up to two columns whose first
// number carries the mark of minutes or seconds ("35 39' 07.404\"").
Group marked_group(const Columns& cols, std::size_t i) {
  Group g;
  g.first = g.end = g.numbers = g.numbers_end = i;
  if (i >= cols.size) return g;
  std::size_t j = i + 1;
  if (cols.at[i].plain()) {
    while (j < cols.size && j < i + 3 && cols.at[j].plain() && !cols.at[j].sign &&
           (cols.at[j].parts.first_mark == DegreeMark::minutes ||
            cols.at[j].parts.first_mark == DegreeMark::seconds))
      ++j;
  }
  g.end = g.numbers_end = j;
  g.pieces = count_pieces(cols, i, j);
  return g;
}

const char* axis_name(Axis axis) {
  return axis == Axis::latitude ? "latitude" : "longitude";
}

// Reads the coordinate of group `g` as an angle, with its letter's axis and sign.
bool read_group(const Columns& cols, const Group& g, Angle& angle, std::string& error) {
  const std::string_view seen = span_text(cols, g.first, g.end - 1);
  if (g.numbers == g.numbers_end) {
    error = "the hemisphere letter " + shown(seen) + " has no degrees with it";
    return false;
  }
  // One column, with its letter or without: read as it stands.
  if (g.first + 1 == g.end) return read_angle(cols.at[g.first].text, angle, error);
  if (cols.at[g.numbers].sign && g.letter != Letter::none) {
    error = "not an angle: " + shown(seen) + ": a sign and a hemisphere letter";
    return false;
  }
  const bool minus = cols.at[g.numbers].body.front() == '-';
  std::array<std::string_view, kLookahead> bodies;
  std::size_t n = 0;
  for (std::size_t i = g.numbers; i < g.numbers_end; ++i) {
    bool sign = false;
    bodies[n++] = i == g.numbers ? without_sign(cols.at[i].body, sign) : cols.at[i].body;
  }
  double degrees = 0;
  std::string why;
  if (!read_sexagesimal_columns(std::span<const std::string_view>(bodies.data(), n), degrees,
                                why)) {
    error = "not an angle: " + shown(seen) + ": " + why;
    if (g.letter != Letter::none)
      error +=
          " (with hemisphere letters, the numbers before or after each letter are the "
          "degrees, minutes and seconds of one coordinate)";
    return false;
  }
  if (!std::isfinite(degrees)) {
    error = "not a finite number: " + shown(seen);
    return false;
  }
  angle.degrees = (g.letter != Letter::none ? g.negative : minus) ? -degrees : degrees;
  angle.axis = g.letter != Letter::none ? g.axis : Axis::none;
  return true;
}

// The number of a column without sign and mark.
std::string_view number_of(const Column& c) {
  bool sign = false;
  const std::string_view body = without_sign(c.body, sign);
  std::size_t n = 0;
  while (n < body.size() && ((body[n] >= '0' && body[n] <= '9') || body[n] == '.')) ++n;
  return body.substr(0, n);
}

// The roles a column plays when a line is read as degrees and minutes, or degrees, minutes
// and seconds, of both coordinates.
enum class Role { degrees, inner_minutes, last_minutes, last_seconds };

bool fits(const Column& c, Role role) {
  if (c.letter != Letter::none || c.parts.count != 1) return false;
  const DegreeMark mark = c.parts.first_mark;
  if (role == Role::degrees)
    return c.parts.whole && (mark == DegreeMark::none || mark == DegreeMark::degrees);
  if (c.sign) return false;
  const std::string_view number = number_of(c);
  double value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc() ||
      !(value < 60))
    return false;
  switch (role) {
    case Role::inner_minutes:
      return c.parts.whole && (mark == DegreeMark::none || mark == DegreeMark::minutes);
    case Role::last_minutes:
      return mark == DegreeMark::none || mark == DegreeMark::minutes;
    default:
      return mark == DegreeMark::none || mark == DegreeMark::seconds;
  }
}

bool fits_all(const Columns& cols, std::span<const Role> roles) {
  if (cols.size < roles.size()) return false;
  for (std::size_t i = 0; i < roles.size(); ++i)
    if (!fits(cols.at[i], roles[i])) return false;
  return true;
}

// A coordinate of `parts` columns from column `first`, written with marks or with a letter.
std::string rewritten(const Columns& cols, std::size_t first, std::size_t parts, bool letter,
                      Axis axis) {
  static constexpr const char* kMarks[] = {"d", "'", "\""};
  std::string text;
  const bool minus = cols.at[first].body.front() == '-';
  for (std::size_t i = 0; i < parts; ++i) {
    if (letter && i > 0) text += ' ';
    text += number_of(cols.at[first + i]);
    if (!letter) text += kMarks[i];
  }
  if (letter) {
    text += ' ';
    text += axis == Axis::latitude ? (minus ? 'S' : 'N') : (minus ? 'W' : 'E');
  } else if (minus) {
    text.insert(0, 1, '-');
  }
  return text;
}

// A coordinate as it was read, with a decimal point where it was one whole number.
std::string with_point(const Columns& cols, const Group& g) {
  const Column& c = cols.at[g.first];
  std::string text(c.text);
  if (g.end == g.first + 1 && c.plain() && c.parts.whole) {
    text = (c.sign ? std::string(1, c.body.front()) : std::string()) + std::string(number_of(c)) +
           ".0";
  } else {
    text = std::string(span_text(cols, g.first, g.end - 1));
  }
  return shown(text);
}

// Whether the numbers at the start of the line also read as degrees and minutes, or degrees,
// minutes and seconds, of both coordinates, where they were read otherwise: then `error` says
// both readings and how to write each.
bool two_readings(const Columns& cols, const Group& first, const Group& second,
                  bool longitude_first, std::string& error) {
  static constexpr Role kDms[] = {Role::degrees, Role::inner_minutes, Role::last_seconds,
                                  Role::degrees, Role::inner_minutes, Role::last_seconds};
  static constexpr Role kDm[] = {Role::degrees, Role::last_minutes, Role::degrees,
                                 Role::last_minutes};
  std::size_t parts = 0;
  if (fits_all(cols, kDms)) {
    parts = 3;
  } else if (fits_all(cols, kDm)) {
    parts = 2;
  } else {
    return false;
  }
  const std::size_t columns_read = second.end;
  if (first.end - first.first == parts && columns_read == 2 * parts) return false;
  const Axis one = longitude_first ? Axis::longitude : Axis::latitude;
  const Axis other = longitude_first ? Axis::latitude : Axis::longitude;
  const std::string marks =
      rewritten(cols, 0, parts, false, one) + " " + rewritten(cols, parts, parts, false, other);
  const std::string letters =
      rewritten(cols, 0, parts, true, one) + " " + rewritten(cols, parts, parts, true, other);
  error.assign(1, '"');
  error += shown(span_text(cols, 0, 2 * parts - 1)) + "\" reads two ways: as " +
           (parts == 3 ? "degrees, minutes and seconds " : "degrees and minutes ") + marks +
           ", or as the " + axis_name(one) + " " +
           shown(span_text(cols, first.first, first.end - 1)) + " and the " + axis_name(other) +
           " " + shown(span_text(cols, second.first, second.end - 1)) +
           " with text after them; write " + marks + " or " + letters + " for the one, " +
           with_point(cols, first) + " " + with_point(cols, second) + " for the other";
  return true;
}

// The numbers of columns `begin` to `end` without their letters, separated by blanks.
std::string letterless(const Columns& cols, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin) text += ' ';
    text += shown(cols.at[i].body);
  }
  return text;
}

// The end of a coordinate whose letter comes before its numbers: its numbers run to one with
// decimals or the mark of seconds, to three numbers, or to a column that is not one of them.
void cut_after_letter(const Columns& cols, Group& g) {
  std::size_t end = g.numbers;
  int pieces = 0;
  for (std::size_t i = g.numbers; i < g.numbers_end; ++i) {
    const DegreeParts& p = cols.at[i].parts;
    if (i > g.numbers) {
      const DegreeParts& previous = cols.at[i - 1].parts;
      if (previous.decimals || previous.last_mark == DegreeMark::seconds ||
          p.first_mark == DegreeMark::degrees || pieces + p.count > 3)
        break;
    }
    pieces += p.count;
    end = i + 1;
  }
  g.numbers_end = end;
  g.end = std::max(end, g.first + 1);
  g.pieces = pieces;
}

// Whether the last coordinate, its letter before its numbers, takes more numbers than the
// coordinate before it, the last without a mark: whether they are its own or text after it is
// then a guess, and `error` says so.
bool open_end(const Columns& cols, const Group& g, const Group& before, std::string& error) {
  if (g.pieces <= before.pieces || g.numbers_end < g.numbers + 2 ||
      cols.at[g.numbers_end - 1].parts.first_mark != DegreeMark::none)
    return false;
  error.assign(1, '"');
  error += shown(span_text(cols, before.first, g.numbers_end - 1)) + "\": the " +
           axis_name(g.axis) + " has more numbers than the " + axis_name(before.axis) +
           ", so whether its last ones belong to it or to the text after it is a guess; write "
           "the letter after each coordinate (" +
           letterless(cols, before.numbers, before.numbers_end) + " " + before.letter_char + " " +
           letterless(cols, g.numbers, g.numbers_end) + " " + g.letter_char +
           ") or the marks of degrees, minutes and seconds";
  return true;
}

bool empty_where_due(const Columns& cols, std::size_t i, const char* what, std::string& error) {
  if (i >= cols.size || !cols.at[i].text.empty()) return false;
  error = empty_column(cols.at[i].number, what);
  return true;
}

// Text after the position that holds a hemisphere letter, alone or joined to a number, after
// nothing but numbers: a letter meant for a coordinate. Words are cut at commas too, so that a
// comma-separated tail on a blank-separated line ("15.2,N,139") is looked at as well.
bool letter_after(const Columns& cols, std::size_t end, std::string& error) {
  for (std::size_t i = end; i < cols.size; ++i) {
    const std::string_view column = cols.at[i].text;
    std::size_t at = 0;
    while (at < column.size()) {
      const std::size_t stop = std::min(column.find_first_of(",;", at), column.size());
      const std::string_view word = column.substr(at, stop - at);
      at = stop + 1;
      if (word.empty()) continue;
      const Column c = classify(word);
      if (c.letter != Letter::none) {
        error = "the text after the position, \"" + shown(span_text(cols, end, i)) +
                "\", has the hemisphere letter " + shown(word) +
                " after nothing but numbers: put a letter on both coordinates (35 39 N 139 44 "
                "E) or on neither, and write the text after them without one";
        return true;
      }
      double value = 0;
      std::string ignored;
      if (c.parts.count == 0 && !read_number(word, value, ignored)) return false;
    }
  }
  return false;
}

// On a comma-separated line, a column unreadable for a blank in it is likely a decimal comma
// ("35,5 139,5"): the error says how commas are read. Returns false.
bool comma_hint(const LineColumns& columns, std::string& error) {
  constexpr std::string_view kNotNumber = "not a number: ";
  if (columns.comma_separated() && error.rfind(kNotNumber, 0) == 0 &&
      error.size() > kNotNumber.size() && error[kNotNumber.size()] >= '0' &&
      error[kNotNumber.size()] <= '9' && error.find(' ', kNotNumber.size()) != std::string::npos)
    error +=
        " (on a line with a comma, commas separate columns and are never a decimal point: "
        "write 35.5, not 35,5)";
  return false;
}

}  // namespace

bool read_position(LineColumns& columns, bool longitude_first, int needed, Position& position,
                   std::string& error) {
  Columns cols;
  LineColumns ahead = columns;
  std::string_view text;
  while (cols.size < kLookahead && ahead.next(text)) {
    Column& c = cols.at[cols.size++];
    c = classify(text);
    c.number = ahead.count();
  }
  if (cols.size == 0) {
    error = too_few_numbers(needed, 0);
    return false;
  }
  const char* const first_name = longitude_first ? "the longitude" : "the latitude";
  const char* const second_name = longitude_first ? "the latitude" : "the longitude";
  Angle first, second;
  std::size_t end = 0;
  Group one = lettered_group(cols, 0);
  if (one.found()) {
    if (one.letter == Letter::leading) cut_after_letter(cols, one);
    Group two = lettered_group(cols, one.end);
    if (!two.found()) {
      if (one.end >= cols.size) {
        if (!read_group(cols, one, first, error)) return false;
        error = too_few_numbers(needed, 1);
      } else {
        error = "a hemisphere letter on one coordinate only: \"" +
                shown(span_text(cols, 0, cols.size - 1)) +
                "\"; give both a letter (31 30 15.2 N 139 44 34.068 E), or neither";
      }
      return false;
    }
    if (two.letter == Letter::leading) {
      cut_after_letter(cols, two);
      if (open_end(cols, two, one, error)) return false;
    }
    if (!read_group(cols, one, first, error) || !read_group(cols, two, second, error)) return false;
    end = two.end;
    position.lettered = true;
  } else {
    if (empty_where_due(cols, 0, first_name, error)) return false;
    const Group lat = marked_group(cols, 0);
    if (lat.end >= cols.size) {
      if (!read_group(cols, lat, first, error)) return comma_hint(columns, error);
      error = too_few_numbers(needed, 1);
      return false;
    }
    if (empty_where_due(cols, lat.end, second_name, error)) return false;
    if (!read_group(cols, lat, first, error)) return comma_hint(columns, error);
    if (lettered_group(cols, lat.end).found()) {
      error = "a hemisphere letter on one coordinate only: \"" +
              shown(span_text(cols, 0, cols.size - 1)) +
              "\"; give both a letter (31 30 15.2 N 139 44 34.068 E), or neither";
      return false;
    }
    const Group lon = marked_group(cols, lat.end);
    if (two_readings(cols, lat, lon, longitude_first, error)) return false;
    if (!read_group(cols, lon, second, error)) return comma_hint(columns, error);
    end = lon.end;
  }
  if (!pair_angles(first, second, longitude_first, position.lat, position.lon, error)) return false;
  if (letter_after(cols, end, error)) return false;
  for (std::size_t i = 0; i < end; ++i) columns.next(text);
  return true;
}

}  // namespace vorda_grid
