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

// The numbers of columns `begin` to `end` without their letters, separated by blanks.
std::string letterless(const Columns& cols, std::size_t begin, std::size_t end) {
  std::string text;
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin) text += ' ';
    text += shown(cols.at[i].body);
  }
  return text;
}

// The coordinate in `count` columns from `first` with the mark of each part, from the columns
// that hold no colon ("35 39 12.5" is 35d39'12.5", "35d39' 12.5" too).
// @return false when a column holds a colon.
bool marked_text(const Columns& cols, std::size_t first, std::size_t count, std::string& text) {
  static constexpr const char* kMarks[] = {"d", "'", "\""};
  text.clear();
  if (cols.at[first].body.front() == '-') text += '-';
  int part = -1;
  for (std::size_t i = first; i < first + count; ++i) {
    const Column& c = cols.at[i];
    const DegreeParts& p = c.parts;
    if (p.first_mark == DegreeMark::colon || p.last_mark == DegreeMark::colon) return false;
    bool sign = false;
    text += shown(without_sign(c.body, sign));
    part += p.count;
    if (p.last_mark == DegreeMark::degrees) part = 0;
    if (p.last_mark == DegreeMark::minutes) part = 1;
    if (p.last_mark == DegreeMark::seconds) part = 2;
    if (p.last_mark == DegreeMark::none && part >= 0 && part <= 2) text += kMarks[part];
  }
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

// The degrees of the coordinate in `count` columns from `first`, when they read as its
// degrees, minutes and seconds: numbers and marks only, a sign on the first column alone, the
// first number its degrees, only the last with decimals, minutes and seconds below 60.
bool coordinate_in(const Columns& cols, std::size_t first, std::size_t count, double& degrees) {
  std::array<std::string_view, 3> bodies;
  for (std::size_t i = 0; i < count; ++i) {
    const Column& c = cols.at[first + i];
    if (!c.plain() || (i > 0 && c.sign)) return false;
    bool sign = false;
    bodies[i] = without_sign(c.body, sign);
  }
  const DegreeMark start = cols.at[first].parts.first_mark;
  if (start == DegreeMark::minutes || start == DegreeMark::seconds) return false;
  std::string why;
  if (!read_sexagesimal_columns(std::span<const std::string_view>(bodies.data(), count), degrees,
                                why) ||
      !std::isfinite(degrees))
    return false;
  if (cols.at[first].body.front() == '-') degrees = -degrees;
  return true;
}

// One way to read the numbers at the start of the line: the columns of the first coordinate
// and of the second.
struct Grouping {
  std::size_t first = 0;
  std::size_t second = 0;
};

// Whether the line reads as a position with `g`: both coordinates read, the latitude within
// -90 to 90 degrees, no number marked as minutes or seconds left after them, and the further
// numbers the line needs (a height) there, and no hemisphere letter in the text after them.
bool reads_as(const Columns& cols, Grouping g, bool longitude_first, int needed) {
  const std::size_t end = g.first + g.second;
  double one = 0, other = 0;
  if (end > cols.size || !coordinate_in(cols, 0, g.first, one) ||
      !coordinate_in(cols, g.first, g.second, other))
    return false;
  if (!(std::fabs(longitude_first ? other : one) <= 90)) return false;
  if (end < cols.size && cols.at[end].plain() &&
      (cols.at[end].parts.first_mark == DegreeMark::minutes ||
       cols.at[end].parts.first_mark == DegreeMark::seconds))
    return false;
  for (std::size_t i = end; i < end + static_cast<std::size_t>(needed - 2); ++i) {
    double value = 0;
    std::string ignored;
    if (i >= cols.size || !read_number(cols.at[i].text, value, ignored)) return false;
  }
  std::string ignored;
  return !letter_after(cols, end + static_cast<std::size_t>(needed - 2), ignored);
}

// A coordinate of `count` columns from `first` as read: one column as it stands, several with
// the mark of each part.
std::string as_read(const Columns& cols, std::size_t first, std::size_t count) {
  if (count == 1) return shown(cols.at[first].text);
  std::string text;
  if (!marked_text(cols, first, count, text))
    text = shown(span_text(cols, first, first + count - 1));
  return text;
}

// A coordinate of `count` columns from `first` written so that it reads one way only: one
// whole number with a decimal point, several parts with their marks (when each column holds
// one number), or the parts and a hemisphere letter.
std::string unambiguous(const Columns& cols, std::size_t first, std::size_t count, bool letter,
                        Axis axis) {
  const Column& c = cols.at[first];
  if (letter) {
    std::string text = letterless(cols, first, first + count);
    if (c.sign) text.erase(0, 1);
    const bool minus = c.body.front() == '-';
    text += ' ';
    text += axis == Axis::latitude ? (minus ? 'S' : 'N') : (minus ? 'W' : 'E');
    return text;
  }
  if (count == 1)
    return c.parts.count == 1 && c.parts.whole && c.parts.first_mark == DegreeMark::none
               ? shown(c.body) + ".0"
               : shown(c.text);
  std::string text;
  return marked_text(cols, first, count, text) ? text : std::string();
}

// Whether the coordinate in `count` columns from `first` has several parts, the last of them
// whole degrees or minutes: a number after it could be its next part.
bool open_ended(const Columns& cols, std::size_t first, std::size_t count) {
  const DegreeParts& last = cols.at[first + count - 1].parts;
  const int pieces = count_pieces(cols, first, first + count);
  return pieces > 1 && !last.decimals && last.last_mark != DegreeMark::seconds && pieces < 3;
}

const char* const kWays[] = {"",     "",    "two",   "three", "four",
                             "five", "six", "seven", "eight", "nine"};
const char* const kOrdinals[] = {"first", "second",  "third",  "fourth", "fifth",
                                 "sixth", "seventh", "eighth", "ninth"};

// Whether the numbers at the start of the line, read as `read`, also read another way as
// degrees, minutes and seconds of one coordinate or both: then `error` says each reading and
// how to write it.
bool two_readings(const Columns& cols, Grouping read, bool longitude_first, int needed,
                  std::string& error) {
  // The fullest readings first, the one the line was read with last.
  std::array<Grouping, 9> readings;
  std::size_t n = 0;
  std::size_t seen = read.first + read.second;
  static constexpr Grouping kFullestFirst[] = {{3, 3}, {3, 2}, {2, 3}, {2, 2}, {3, 1},
                                               {1, 3}, {2, 1}, {1, 2}, {1, 1}};
  for (const Grouping g : kFullestFirst) {
    if ((g.first == read.first && g.second == read.second) ||
        !reads_as(cols, g, longitude_first, needed))
      continue;
    readings[n++] = g;
    seen = std::max(seen, g.first + g.second);
  }
  if (n == 0) return false;
  readings[n++] = read;
  const Axis one = longitude_first ? Axis::longitude : Axis::latitude;
  const Axis other = longitude_first ? Axis::latitude : Axis::longitude;
  std::string ways, writes;
  for (std::size_t i = 0; i < n; ++i) {
    const Grouping g = readings[i];
    const bool last = i + 1 == n;
    ways += i == 0 ? "as " : (last ? ", or as " : ", as ");
    const std::string parts[2] = {as_read(cols, 0, g.first), as_read(cols, g.first, g.second)};
    if (g.first == g.second && g.first > 1 && 2 * g.first == seen) {
      ways += std::string(g.first == 3 ? "degrees, minutes and seconds " : "degrees and minutes ") +
              parts[0] + " " + parts[1];
    } else {
      ways += std::string("the ") + axis_name(one) + " " + parts[0] + " and the " +
              axis_name(other) + " " + parts[1];
      if (g.first + g.second < seen) ways += " with text after them";
    }
    writes += i == 0 ? "write " : ", ";
    const std::string marks[2] = {unambiguous(cols, 0, g.first, false, one),
                                  unambiguous(cols, g.first, g.second, false, other)};
    // Marks alone leave a coordinate that ends in whole degrees or minutes open to a number
    // after it: letters then close it.
    const bool marked =
        !marks[0].empty() && !marks[1].empty() &&
        !(open_ended(cols, 0, g.first) && g.second == 1 && cols.at[g.first].parts.count == 1) &&
        !(open_ended(cols, g.first, g.second) && g.first + g.second < seen);
    if (marked) writes += marks[0] + " " + marks[1];
    if (count_pieces(cols, 0, g.first) > 1 || count_pieces(cols, g.first, g.first + g.second) > 1 ||
        !marked)
      writes += std::string(marked ? " or " : "") + unambiguous(cols, 0, g.first, true, one) + " " +
                unambiguous(cols, g.first, g.second, true, other);
    writes += std::string(" for the ") + (n == 2 ? (i == 0 ? "one" : "other") : kOrdinals[i]);
  }
  error.assign(1, '"');
  error += shown(span_text(cols, 0, seen - 1)) + "\" reads " + kWays[n] + " ways: " + ways + "; " +
           writes;
  return true;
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

// Whether the first coordinate, its letter before its numbers, leaves numbers before the next
// letter (`numbers_before_letter`: the column after them) that the second coordinate takes
// as its own with that letter after them, while numbers follow the letter too: the letter
// may as well begin the second coordinate ("N 35.5 30 E 139": 30 E, or E 139), and `error`
// says so.
bool mixed_letters(const Columns& cols, const Group& one, std::size_t numbers_before_letter,
                   const Group& two, std::string& error) {
  if (one.letter != Letter::leading || one.numbers_end >= numbers_before_letter ||
      two.letter != Letter::trailing || two.end >= cols.size ||
      cols.at[two.end - 1].letter != Letter::lone || !cols.at[two.end].plain())
    return false;
  error.assign(1, '"');
  error += shown(span_text(cols, one.first, two.end)) + "\": the letter " + two.letter_char +
           " may end the " + axis_name(two.axis) + " " +
           letterless(cols, two.numbers, two.numbers_end) + " or begin the " + axis_name(two.axis) +
           " " + shown(cols.at[two.end].body) + ", as " + one.letter_char + " begins the " +
           axis_name(one.axis) +
           "; write every letter before its coordinate's numbers, or every letter after them";
  return true;
}

bool empty_where_due(const Columns& cols, std::size_t i, const char* what, std::string& error) {
  if (i >= cols.size || !cols.at[i].text.empty()) return false;
  error = empty_column(cols.at[i].number, what);
  return true;
}

// Text after the position that starts with a comma or semicolon before a number ("35 39 ,139
// 44", "35 39 , 139 44"): a separator meant between coordinates, on a line whose columns are
// separated by blanks. On a comma-separated line no column holds a comma.
bool comma_after(const Columns& cols, std::size_t end, std::string& error) {
  if (end >= cols.size) return false;
  const std::string_view column = cols.at[end].text;
  if (column.empty() || (column.front() != ',' && column.front() != ';')) return false;
  const std::string_view after =
      column.size() > 1 ? column.substr(1) : (end + 1 < cols.size ? cols.at[end + 1].text : "");
  if (!starts_number(after)) return false;
  error = "the text after the position, \"" + shown(span_text(cols, end, cols.size - 1)) +
          "\", starts with a " + (column.front() == ',' ? "comma" : "semicolon") +
          " before a number, as if it were a separator between coordinates: separate the "
          "coordinates by blanks only, or every column by a comma";
  return true;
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
    const std::size_t numbers_before_letter = one.numbers_end;
    if (one.letter == Letter::leading) cut_after_letter(cols, one);
    Group two = lettered_group(cols, one.end);
    if (mixed_letters(cols, one, numbers_before_letter, two, error)) return false;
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
    if (two_readings(cols, Grouping{lat.end, lon.end - lat.end}, longitude_first, needed, error))
      return false;
    if (!read_group(cols, lon, second, error)) return comma_hint(columns, error);
    end = lon.end;
  }
  if (!pair_angles(first, second, longitude_first, position.lat, position.lon, error)) return false;
  if (letter_after(cols, end, error) || comma_after(cols, end, error)) return false;
  for (std::size_t i = 0; i < end; ++i) columns.next(text);
  return true;
}

}  // namespace vorda_grid
