// SPDX-License-Identifier: MIT
#include "survey_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "far_positions.hpp"
#include "files/line_reader.hpp"
#include "memory_source.hpp"
#include "records/position_record.hpp"

namespace vorda_check {
namespace {

using vorda::PositionField;
using vorda::PositionRecord;
using vorda::PositionTrace;

constexpr char kEndMark = 26;
// Columns of the position record (0-based) where a comma moves the later fields.
constexpr std::size_t kFirstCommaColumn = 19;
constexpr std::size_t kLastCommaColumn = 42;

const char* field_name(PositionField field) {
  switch (field) {
    case PositionField::no:
      return "point number";
    case PositionField::ns:
      return "latitude letter";
    case PositionField::latdeg:
      return "latitude degrees";
    case PositionField::latmin:
      return "latitude minutes";
    case PositionField::ew:
      return "longitude letter";
    case PositionField::londeg:
      return "longitude degrees";
    case PositionField::lonmin:
      return "longitude minutes";
  }
  return "field";
}

// A byte as a message shows it: 'x' when printable, else its code.
std::string shown(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code >= 0x21 && code < 0x7f) return std::string("'") + c + "'";
  if (code == ' ') return "a blank";
  char text[16];
  std::snprintf(text, sizeof text, "byte %u", code);
  return text;
}

// A value as a message shows it.
std::string shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// The bytes that end a line of `length` bytes starting at `offset`: a line feed, a carriage
// return and a line feed, a carriage return at the very end, or nothing at the end.
std::size_t line_end_length(std::string_view bytes, std::size_t offset, std::size_t length) {
  std::size_t at = offset + length;
  std::size_t n = 0;
  if (at < bytes.size() && bytes[at] == '\r') {
    ++n;
    ++at;
  }
  if (at < bytes.size() && bytes[at] == '\n') ++n;
  return n;
}

// One angle of the position record, latitude or longitude, as the checks see it.
struct Angle {
  const char* name;
  char plain;    // the letter of the positive direction: N or E
  char other;    // the letter that turns the value: S or W
  double limit;  // largest magnitude in degrees
  PositionField letter, degrees, minutes;
  Severity non_finite;  // what minutes that are NaN or infinite are
  const char* non_finite_effect;
};

constexpr Angle kLatitude{"latitude",
                          'N',
                          'S',
                          90.0,
                          PositionField::ns,
                          PositionField::latdeg,
                          PositionField::latmin,
                          Severity::error,
                          "the projection fails"};
constexpr Angle kLongitude{"longitude",
                           'E',
                           'W',
                           180.0,
                           PositionField::ew,
                           PositionField::londeg,
                           PositionField::lonmin,
                           Severity::warning,
                           "the grid coordinates are not numbers"};

class Checker {
 public:
  explicit Checker(std::string_view bytes) : bytes_(bytes) {}

  SurveyCheck run();

 private:
  void add(std::size_t line, std::size_t column, Severity severity, std::string message) {
    result_.findings.push_back({line, column, severity, std::move(message)});
  }
  // Takes the next line; false at the end of the input (or a failure, which it reports).
  bool next_line(vorda::LineReader& reader, std::string_view& line, bool text_line);
  void check_record(std::string_view line);
  void check_letter(char letter, std::size_t column, const char* name, char plain, char other);
  void check_minutes(double minutes, std::size_t column, const char* name);
  template <typename Column>
  void check_angle(const Angle& angle, char letter, std::int32_t degrees, double minutes,
                   Column column);
  void check_after_end();
  void check_far_positions();

  std::string_view bytes_;
  SurveyCheck result_;
  std::size_t line_number_ = 0;  // lines read
  std::size_t offset_ = 0;       // where the next line begins in bytes_
  bool failed_ = false;          // the reading itself failed: nothing after it is known
  std::unordered_map<std::int32_t, std::size_t> numbers_;  // point number, first line
  std::vector<std::size_t> flagged_lines_;
};

bool Checker::next_line(vorda::LineReader& reader, std::string_view& line, bool text_line) {
  const vorda::LineReader::Status status = reader.next(line);
  switch (status) {
    case vorda::LineReader::Status::line:
      ++line_number_;
      offset_ += line.size() + line_end_length(bytes_, offset_, line.size());
      return true;
    case vorda::LineReader::Status::end:
      if (text_line) {
        add(line_number_, 1, Severity::error,
            "position record without its text line: the input ends here (end-of-file during "
            "read)");
        flagged_lines_.push_back(line_number_);
      }
      return false;
    case vorda::LineReader::Status::too_long:
      add(line_number_ + 1, 1, Severity::error, "line too long for the memory available");
      break;
    case vorda::LineReader::Status::error:
      add(line_number_ + 1, 1, Severity::error, "error during read");
      break;
  }
  failed_ = true;
  return false;
}

// A hemisphere letter other than the upper-case `plain` (north or east) and `other` (south
// or west): vorda reads it as `plain`.
void Checker::check_letter(char letter, std::size_t column, const char* name, char plain,
                           char other) {
  if (letter == plain || letter == other) return;
  const std::string read_as = std::string(": read as ") + plain;
  std::string message;
  if (letter == ' ') {
    message = std::string("blank ") + name + read_as;
  } else if (letter == plain + 32 || letter == other + 32) {
    message = std::string("lower-case ") + name + " " + shown(letter) + read_as;
  } else {
    message = std::string(name) + " " + shown(letter) + " is neither " + plain + " nor " + other +
              read_as;
  }
  add(line_number_, column, Severity::warning, std::move(message));
}

void Checker::check_minutes(double minutes, std::size_t column, const char* name) {
  if (!(minutes >= 0.0 && minutes < 60.0))
    add(line_number_, column, Severity::warning,
        std::string(name) + " " + shown(minutes) + " outside 0 to 60");
}

// The letter, the degrees and the minutes of one angle, and the angle they give.
template <typename Column>
void Checker::check_angle(const Angle& angle, char letter, std::int32_t degrees, double minutes,
                          Column column) {
  const std::string name = angle.name;
  check_letter(letter, column(angle.letter), (name + " letter").c_str(), angle.plain, angle.other);
  if (degrees < 0)
    add(line_number_, column(angle.degrees), Severity::warning,
        "negative " + name + " degrees: printed as asterisks, and the minutes are added to them");
  if (!std::isfinite(minutes)) {
    add(line_number_, column(angle.minutes), angle.non_finite,
        name + " minutes are " + (std::isnan(minutes) ? "NaN" : "infinite") + ": " +
            angle.non_finite_effect);
    return;
  }
  check_minutes(minutes, column(angle.minutes), (name + " minutes").c_str());
  const double value = degrees + minutes / 60.0;
  if (std::fabs(value) > angle.limit)
    add(line_number_, column(angle.degrees), Severity::warning,
        name + " " + shown(value) + " degrees beyond " + shown(angle.limit));
}

void Checker::check_record(std::string_view line) {
  const std::size_t findings_before = result_.findings.size();
  PositionTrace trace;
  const std::optional<PositionRecord> read = vorda::parse_position_record(line, trace);
  auto column = [&](PositionField field) {
    return trace.first_column[static_cast<int>(field)] + 1;
  };

  for (std::size_t c = kFirstCommaColumn; c <= kLastCommaColumn && c < line.size(); ++c) {
    if (line[c] == ',')
      add(line_number_, c + 1, Severity::warning,
          "comma ends its field early and moves the fields after it");
  }

  if (!read) {
    const std::size_t at = trace.rejected_column;
    const char c = at < line.size() ? line[at] : ' ';
    add(line_number_, at + 1, Severity::error,
        std::string(field_name(trace.rejected_field)) + ": a number cannot hold " + shown(c) +
            " (input conversion error)");
  } else {
    const PositionRecord& r = *read;
    if (const auto [it, fresh] = numbers_.emplace(r.no, line_number_); !fresh)
      add(line_number_, column(PositionField::no), Severity::warning,
          "point number " + std::to_string(r.no) + " occurs already at line " +
              std::to_string(it->second));

    check_angle(kLatitude, r.ns, r.latdeg, r.latmin, column);
    check_angle(kLongitude, r.ew, r.londeg, r.lonmin, column);

    const double latitude = r.latdeg + r.latmin / 60.0;
    const double longitude = r.londeg + r.lonmin / 60.0;
    if (std::isfinite(latitude) && std::isfinite(longitude)) {
      // As vorda turns them: only the upper-case letters count; west w is 360 - w east.
      double east = r.ew == 'W' ? 360.0 - longitude : longitude;
      east = std::remainder(east, 360.0);  // -180 to 180
      result_.positions.push_back({line_number_, r.no,
                                   std::clamp(r.ns == 'S' ? -latitude : latitude, -90.0, 90.0),
                                   east, false});
    }
  }
  if (result_.findings.size() > findings_before) flagged_lines_.push_back(line_number_);
}

void Checker::check_after_end() {
  if (failed_ || offset_ >= bytes_.size()) return;
  // The input ended before the end of the bytes: at a line of the single byte 26.
  if (bytes_[offset_] != kEndMark) return;
  const std::size_t mark_line = line_number_ + 1;
  const std::size_t after = offset_ + 1 + line_end_length(bytes_, offset_, 1);
  if (after < bytes_.size())
    add(mark_line + 1, 1, Severity::warning,
        "lines after the end mark (line " + std::to_string(mark_line) +
            ", the byte 26) are never read");
}

void Checker::check_far_positions() {
  std::vector<LatLon> points;
  points.reserve(result_.positions.size());
  for (const SurveyPosition& p : result_.positions) points.push_back({p.latitude, p.longitude});
  const std::vector<double> far = far_positions(points);
  for (std::size_t i = 0; i < far.size(); ++i) {
    if (far[i] < 0) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f km", far[i] / 1000.0);
    const std::size_t line = result_.positions[i].line;
    result_.findings.push_back({line, 20, Severity::warning,
                                std::string("position ") + text +
                                    " from the rest of the survey: a hemisphere letter or the "
                                    "degrees may be wrong"});
    flagged_lines_.push_back(line);
  }
}

SurveyCheck Checker::run() {
  MemorySource source(bytes_);
  vorda::LineReader reader(source);
  std::string_view line;
  while (next_line(reader, line, false)) {
    ++result_.records;
    check_record(line);
    std::string_view text;
    if (!next_line(reader, text, true)) break;
  }
  check_after_end();
  check_far_positions();
  std::stable_sort(result_.findings.begin(), result_.findings.end(),
                   [](const Finding& a, const Finding& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  std::sort(flagged_lines_.begin(), flagged_lines_.end());
  for (SurveyPosition& p : result_.positions)
    p.flagged = std::binary_search(flagged_lines_.begin(), flagged_lines_.end(), p.line);
  return std::move(result_);
}

}  // namespace

SurveyCheck check_survey(std::string_view bytes) {
  return Checker(bytes).run();
}

}  // namespace vorda_check
