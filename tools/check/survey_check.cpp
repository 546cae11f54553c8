// SPDX-License-Identifier: MIT
#include "survey_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "field_notation.hpp"
#include "files/line_reader.hpp"
#include "memory_source.hpp"
#include "records/position_record.hpp"

#include "shown_distance.hpp"
#include "shown_value.hpp"

namespace vorda_check {
namespace {

using vorda::PositionField;
using vorda::PositionRecord;
using vorda::PositionTrace;

// Columns of the position record (0-based) where a comma moves the later fields, and the
// end of the last field when no comma moves it.
constexpr std::size_t kFirstCommaColumn = 19;
constexpr std::size_t kLastCommaColumn = 42;
constexpr std::size_t kLayoutEnd = 43;
constexpr std::size_t kMinutesWidth = 8;
// Point numbers of five columns lie within these bounds.
constexpr std::int32_t kLowestNumber = -9999;
constexpr std::int32_t kHighestNumber = 99999;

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

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A line that holds a position record by the look of it: readable, with hemisphere letters
// in columns 20 and 32 and digits in its angles.
bool looks_like_record(std::string_view line) {
  if (line.size() < 23) return false;
  const char ns = line[19];
  const char ew = line.size() > 31 ? line[31] : ' ';
  if (std::strchr("NSns", ns) == nullptr || ns == '\0') return false;
  if (std::strchr("EWew", ew) == nullptr || ew == '\0') return false;
  if (std::none_of(line.begin() + 20, line.end(), is_digit)) return false;
  return vorda::parse_position_record(line).has_value();
}

// A line of comma-separated values: two commas or more, and two of the values numbers.
std::optional<std::size_t> comma_separated(std::string_view line) {
  const std::size_t first = line.find(',');
  if (first == std::string_view::npos || line.find(',', first + 1) == std::string_view::npos)
    return std::nullopt;
  int numbers = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(line.find(',', start), line.size());
    std::string_view value = line.substr(start, end - start);
    while (!value.empty() && (value.front() == ' ' || value.front() == '"')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '"')) value.remove_suffix(1);
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) value.remove_prefix(1);
    bool digits = false, number = !value.empty(), point = false;
    for (const char c : value) {
      if (is_digit(c)) {
        digits = true;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        number = false;
      }
    }
    if (number && digits) ++numbers;
    if (end == line.size()) break;
    start = end + 1;
  }
  if (numbers < 2) return std::nullopt;
  return first;
}

// The source as the line reader sees it, noting for every line feed it passes on how many
// bytes the line it ends held in the file, so that the checker knows where each line began.
class FramedSource : public vorda::ByteSource {
 public:
  explicit FramedSource(vorda::ByteSource& source) : source_(source) {}

  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    const std::ptrdiff_t n = source_.read(buffer, size);
    if (n > 0) note(buffer, static_cast<std::size_t>(n));
    if (n == 0) ended_ = true;
    return n;
  }

  // The bytes in the file of the line just handed out, line end included.
  std::size_t take_line() {
    if (ends_.empty()) {
      // The final line, ended by the end of the file: every byte after the last line feed,
      // a carriage return that the line reader dropped included.
      const std::size_t raw = pending_;
      pending_ = 0;
      return raw;
    }
    const std::size_t raw = ends_.front();
    ends_.pop_front();
    return raw;
  }

  // Reads the source to its end; the bytes delivered in all.
  std::size_t drain() {
    char block[1 << 14];
    while (!ended_) {
      if (read(block, sizeof block) < 0) break;
    }
    return delivered_;
  }
  std::size_t delivered() const noexcept { return delivered_; }

 private:
  void note(const char* bytes, std::size_t n) {
    const char* p = bytes;
    const char* const end = bytes + n;
    while (const char* lf =
               static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) {
      ends_.push_back(pending_ + static_cast<std::size_t>(lf - p) + 1);
      pending_ = 0;
      p = lf + 1;
    }
    pending_ += static_cast<std::size_t>(end - p);
    delivered_ += n;
  }

  vorda::ByteSource& source_;
  std::deque<std::size_t> ends_;  // lengths of the lines delivered and not yet taken
  std::size_t pending_ = 0;       // bytes delivered since the last line feed
  std::size_t delivered_ = 0;
  bool ended_ = false;
};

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

// A line as the checker holds it: its text and its number in the file.
struct Line {
  std::string_view text;
  std::size_t number = 0;
};

class Checker {
 public:
  Checker(vorda::ByteSource& source, FindingLog& log, const CheckOptions& options)
      : source_(source),
        reader_(source_),
        log_(log),
        after_break_(log.limit()),
        options_(options) {}

  SurveyCheck run();

 private:
  // Where the findings of the records go: after a break of the pairing, vorda reads the
  // lines otherwise than the check, so whether they end its run is known only at the end.
  FindingLog& out() { return breaks_.empty() ? log_ : after_break_; }
  // A finding on the record being checked, held until its text line is known.
  void add(std::size_t column, Severity severity, Kind kind, std::string message) {
    pending_.push_back({record_line_, column, severity, kind, std::move(message)});
  }
  // Hands the findings of the record checked last to the log, and flags its position.
  void flush_record();
  // The next line: one held back, or the next of the file. False at the end of the input or
  // a failure to read (which it reports).
  bool next_line(Line& line);
  void hold(const Line& line) {
    held_text_.assign(line.text);
    held_ = Line{held_text_, line.number};
  }
  void check_record(const Line& line);
  bool check_cause(std::string_view line, const std::optional<PositionRecord>& read);
  void check_run_on(std::string_view line, std::size_t first, const std::string& name);
  void check_notations(const PositionTrace& trace);
  void check_letter(char letter, std::size_t column, const std::string& name, char plain,
                    char other);
  template <typename Column>
  void check_angle(std::string_view line, const Angle& angle, char letter, std::int32_t degrees,
                   double minutes, Column column);
  void end_without_text_line();
  void check_after_end(bool reader_ended);
  void check_far_positions();
  void count_zones(const PositionRecord& r);

  FramedSource source_;
  vorda::LineReader reader_;
  FindingLog& log_;
  FindingLog after_break_;
  CheckOptions options_;
  SurveyCheck result_;

  std::size_t lines_ = 0;     // lines taken from the file
  std::size_t consumed_ = 0;  // bytes of those lines in the file, line ends included
  bool failed_ = false;       // the reading itself failed: nothing after it is known
  bool vorda_fails_ = false;  // vorda's own pairing of the lines ends in a failure
  std::optional<Line> held_;  // a line read ahead and given back
  std::string held_text_;
  std::string record_text_;  // a record kept across a look ahead

  std::size_t record_line_ = 0;                 // line of the record being checked
  std::vector<Finding> pending_;                // its findings
  std::optional<std::size_t> record_position_;  // its position, when it has one
  bool utf16_ = false;             // the file is UTF-16 text, which no line of it reads as records
  bool record_line_ends_ = false;  // it holds carriage returns that end no line
  std::vector<Finding> breaks_;    // where the pairing of records and text lines breaks
  std::vector<std::size_t> explained_;  // positions of records whose fault is named
  std::size_t text_like_records_ = 0;   // text lines that look like position records

  std::vector<std::size_t> first_use_ =
      std::vector<std::size_t>(static_cast<std::size_t>(kHighestNumber - kLowestNumber + 1), 0);
  std::map<int, std::size_t> zones_;
  double rho_ = 180.0 / std::atan2(0.0, -1.0);
};

bool Checker::next_line(Line& line) {
  if (held_) {
    line = *held_;
    held_.reset();
    return true;
  }
  if (failed_) return false;
  std::string_view text;
  switch (reader_.next(text)) {
    case vorda::LineReader::Status::line:
      ++lines_;
      consumed_ += source_.take_line();
      // vorda takes the odd lines for position records, and fails at the first it cannot read.
      if (lines_ % 2 == 1 && !vorda_fails_ && !vorda::parse_position_record(text))
        vorda_fails_ = true;
      line = Line{text, lines_};
      return true;
    case vorda::LineReader::Status::end:
      return false;
    case vorda::LineReader::Status::too_long:
      log_.add({lines_ + 1, 1, Severity::error, Kind::read_failure,
                "line too long for the memory available (input record too long)"});
      break;
    case vorda::LineReader::Status::error:
      log_.add({lines_ + 1, 1, Severity::error, Kind::read_failure,
                std::string("the file cannot be read on from here: ") +
                    std::strerror(reader_.read_error()) + " (error during read)"});
      break;
  }
  failed_ = true;
  vorda_fails_ = true;
  return false;
}

void Checker::flush_record() {
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Finding& a, const Finding& b) { return a.column < b.column; });
  if (!pending_.empty() && record_position_) result_.positions.flag(*record_position_);
  for (Finding& f : pending_) out().add(std::move(f));
  pending_.clear();
}

// A hemisphere letter other than the upper-case `plain` (north or east) and `other` (south
// or west): vorda reads it as `plain`.
void Checker::check_letter(char letter, std::size_t column, const std::string& name, char plain,
                           char other) {
  if (letter == plain || letter == other) return;
  const std::string read_as = std::string(": read as ") + plain;
  std::string message;
  if (letter == ' ') {
    message = "blank " + name + read_as;
  } else if (letter == plain + 32 || letter == other + 32) {
    message = "lower-case " + name + " " + shown_byte(letter) + read_as;
  } else {
    message = name + " " + shown_byte(letter) + " is neither " + plain + " nor " + other + read_as;
  }
  add(column, Severity::warning, Kind::letter, std::move(message));
}

// Numeric fields that vorda reads as another value than they look: every field that was read,
// the fields before the rejected one of a record that cannot be read.
void Checker::check_notations(const PositionTrace& trace) {
  struct Numeric {
    PositionField field;
    const char* noun;  // what its digits are; nothing for minutes
  };
  constexpr Numeric kNumerics[] = {{PositionField::no, "number"},
                                   {PositionField::latdeg, "degrees"},
                                   {PositionField::latmin, nullptr},
                                   {PositionField::londeg, "degrees"},
                                   {PositionField::lonmin, nullptr}};
  for (const Numeric& n : kNumerics) {
    if (trace.rejected && n.field >= trace.rejected_field) break;
    const std::string_view text = trace.text(n.field);
    const std::optional<std::string> message =
        n.noun != nullptr ? integer_notation(field_name(n.field), n.noun, text)
                          : minutes_notation(field_name(n.field), text);
    if (message)
      add(trace.first_column[static_cast<int>(n.field)] + 1, Severity::warning, Kind::notation,
          *message);
  }
}

// Minutes that run on into the column behind their field (`first` its first column, from 0),
// which is never read.
void Checker::check_run_on(std::string_view line, std::size_t first, const std::string& name) {
  const std::size_t after = first + kMinutesWidth;
  if (after < line.size() && is_digit(line[after]) &&
      line.substr(first, kMinutesWidth).find(',') == std::string_view::npos &&
      (is_digit(line[after - 1]) || line[after - 1] == '.'))
    add(after + 1, Severity::warning, Kind::unread_digit,
        name + " minutes run on into column " + std::to_string(after + 1) +
            ", which is never read: the " + shown_byte(line[after]) +
            " there is dropped; fit the "
            "minutes into columns " +
            std::to_string(after - kMinutesWidth + 1) + " to " + std::to_string(after) +
            " (4 decimals at most)");
}

// The letter, the degrees and the minutes of one angle, and the angle they give.
template <typename Column>
void Checker::check_angle(std::string_view line, const Angle& angle, char letter,
                          std::int32_t degrees, double minutes, Column column) {
  const std::string name = angle.name;
  check_letter(letter, column(angle.letter), name + " letter", angle.plain, angle.other);
  if (degrees < 0)
    add(column(angle.degrees), Severity::warning, Kind::negative_degrees,
        "negative " + name + " degrees: printed as asterisks, and the minutes are added to them");

  check_run_on(line, column(angle.minutes) - 1, name);

  if (!std::isfinite(minutes)) {
    add(column(angle.minutes), angle.non_finite, Kind::not_a_number,
        name + " minutes are " + (std::isnan(minutes) ? "NaN" : "infinite") + ": " +
            angle.non_finite_effect);
    return;
  }
  if (minutes < 0.0)
    add(column(angle.minutes), Severity::warning, Kind::minutes_range,
        name + " minutes " + shown_number(minutes) +
            " are negative: the hemisphere letter gives the "
            "sign, the minutes are 0 or more");
  else if (minutes >= 60.0)
    add(column(angle.minutes), Severity::warning, Kind::minutes_range,
        name + " minutes " + shown_number(minutes) +
            " are 60 or more: carry whole degrees into the "
            "degrees, the minutes are less than 60");
  const double value = degrees + minutes / 60.0;
  if (std::fabs(value) > angle.limit)
    add(column(angle.degrees), Severity::warning, Kind::beyond_limit,
        name + " " + shown_number(value) + " degrees beyond " + shown_number(angle.limit));
}

// A fault of the whole line that explains what the fields show: a byte-order mark, a tab,
// carriage returns that end no line, comma-separated values. Reports it, as the error of
// the record when vorda cannot read the record; true when there was one.
bool Checker::check_cause(std::string_view line, const std::optional<PositionRecord>& read) {
  std::size_t column = 0;
  Kind kind = Kind::tab;
  std::string message;
  const auto starts = [&](const char* mark) { return line.substr(0, std::strlen(mark)) == mark; };
  const std::size_t tab = line.substr(0, kLayoutEnd).find('\t');
  const std::size_t cr = line.find('\r');
  if (starts("\xEF\xBB\xBF")) {
    // At the start of the file, or of a file appended to another.
    column = 1;
    kind = Kind::byte_order_mark;
    message =
        "byte-order mark (the bytes 239 187 191 that spreadsheet programs write first) moves "
        "this record 3 columns to the right: save the file as plain text without it";
  } else if (record_line_ == 1 && (starts("\xFF\xFE") || starts("\xFE\xFF"))) {
    column = 1;
    utf16_ = true;
    kind = Kind::byte_order_mark;
    message =
        "UTF-16 byte-order mark: the file is UTF-16 text, two bytes to a character, which "
        "vorda reads one byte to a column: save the file as plain text (ASCII)";
  } else if (cr != std::string_view::npos && cr + 1 < line.size()) {
    column = cr + 1;
    kind = Kind::line_ends;
    record_line_ends_ = true;
    message =
        "carriage return without a line feed: lines that end in a carriage return alone are "
        "one line to vorda, which ends lines at line feeds: save the file with line feeds "
        "(LF or CR LF)";
  } else if (tab != std::string_view::npos) {
    column = tab + 1;
    kind = Kind::tab;
    message = "tab in column " + std::to_string(column) +
              ": vorda counts a tab as one column, not as the blanks an editor shows, so the "
              "fields after it are not where they look: write blanks instead";
  } else if (const std::optional<std::size_t> comma = comma_separated(line)) {
    column = *comma + 1;
    kind = Kind::comma_separated;
    message =
        "comma-separated values: the file looks like a comma-separated export, but vorda "
        "reads fixed columns, not values between commas, so this record does not hold what "
        "it says: write the survey in the fixed-column layout of position records";
  } else {
    return false;
  }
  if (!read) message += " (input conversion error)";
  add(column, read ? Severity::warning : Severity::error, kind, std::move(message));
  return true;
}

void Checker::count_zones(const PositionRecord& r) {
  // The zone as vorda's projection chooses it: from the longitude in radians east.
  const double lam = (static_cast<double>(r.londeg) + r.lonmin / 60.0) / rho_;
  const double east = r.ew == 'W' ? 360.0 / rho_ - lam : lam;
  const double zone = rho_ * east / 6.0 + 1.0;
  if (!(zone >= 1.0 && zone < 62.0)) return;
  ++zones_[static_cast<int>(zone)];
}

void Checker::check_record(const Line& line) {
  record_line_ = line.number;
  record_position_.reset();
  record_line_ends_ = false;
  const std::string_view text = line.text;
  PositionTrace trace;
  const std::optional<PositionRecord> read = vorda::parse_position_record(text, trace);
  auto column = [&](PositionField field) {
    return trace.first_column[static_cast<int>(field)] + 1;
  };

  if (read) {
    const PositionRecord& r = *read;
    const double latitude = r.latdeg + r.latmin / 60.0;
    const double longitude = r.londeg + r.lonmin / 60.0;
    if (std::isfinite(latitude) && std::isfinite(longitude)) {
      // As vorda turns them: only the upper-case letters count; west w is 360 - w east.
      double east = r.ew == 'W' ? 360.0 - longitude : longitude;
      east = std::remainder(east, 360.0);  // -180 to 180
      record_position_ = result_.positions.size();
      result_.positions.add(line.number, r.no,
                            {std::clamp(r.ns == 'S' ? -latitude : latitude, -90.0, 90.0), east});
      count_zones(r);
    }
  }

  if (check_cause(text, read)) {
    if (record_position_) explained_.push_back(*record_position_);
    return;
  }

  for (std::size_t c = kFirstCommaColumn; c <= kLastCommaColumn && c < text.size(); ++c) {
    if (text[c] == ',')
      add(c + 1, Severity::warning, Kind::comma,
          "comma ends its field early and moves the fields after it");
  }
  check_notations(trace);

  if (!read) {
    const std::size_t at = trace.rejected_column;
    const char c = at < text.size() ? text[at] : ' ';
    // Bytes that no text of a survey holds tell what to do.
    const auto code = static_cast<unsigned char>(c);
    const char* advice = code == 0
                             ? ": the file is not plain text, or damaged; save it as plain text"
                         : code >= 0x80 ? ": write the record in plain ASCII"
                                        : "";
    add(at + 1, Severity::error, Kind::unreadable_number,
        std::string(field_name(trace.rejected_field)) + ": a number cannot hold " + shown_byte(c) +
            advice + " (input conversion error)");
    // Latitude minutes that run on move what follows them: often the cause.
    if (trace.rejected_field > PositionField::latmin)
      check_run_on(text, trace.first_column[static_cast<int>(PositionField::latmin)], "latitude");
    return;
  }
  const PositionRecord& r = *read;
  if (r.no >= kLowestNumber && r.no <= kHighestNumber) {
    std::size_t& first = first_use_[static_cast<std::size_t>(r.no - kLowestNumber)];
    if (first != 0)
      add(column(PositionField::no), Severity::warning, Kind::duplicate_number,
          "point number " + std::to_string(r.no) + " occurs already at line " +
              std::to_string(first));
    else
      first = line.number;
  }
  check_angle(text, kLatitude, r.ns, r.latdeg, r.latmin, column);
  check_angle(text, kLongitude, r.ew, r.londeg, r.lonmin, column);
}

// The input ends where the text line of the record just checked is due.
void Checker::end_without_text_line() {
  if (failed_) return;
  if (record_line_ends_) {
    // The carriage returns made the whole rest of the file this one record: name them as
    // the failure.
    for (Finding& f : pending_) {
      if (f.kind != Kind::line_ends) continue;
      if (f.severity != Severity::error) f.message += " (end-of-file during read)";
      f.severity = Severity::error;
    }
    return;
  }
  add(1, Severity::error, Kind::end_of_input,
      "position record without its text line: the input ends after it; add the text line "
      "(end-of-file during read)");
}

// The input ended before the end of the bytes: at a line of the single byte 26.
void Checker::check_after_end(bool reader_ended) {
  if (failed_ || utf16_ || !reader_ended) return;
  const std::size_t total = source_.drain();
  if (total <= consumed_) return;
  const std::size_t mark_line = lines_ + 1;
  const std::size_t mark = source_.take_line();
  if (total > consumed_ + mark)
    log_.add({mark_line + 1, 1, Severity::warning, Kind::after_end_mark,
              "lines after the end mark (line " + std::to_string(mark_line) +
                  ", the byte 26) are never read"});
}

void Checker::check_far_positions() {
  result_.far = far_positions(result_.positions.coordinates(), 10.0, options_.max_distance);
  for (const FarPosition& f : result_.far.far) {
    result_.positions.flag(f.index);
    // A record whose fields a tab or the like moved is reported as that already.
    if (std::binary_search(explained_.begin(), explained_.end(), f.index)) continue;
    log_.add({result_.positions.line(f.index), 20, Severity::warning, Kind::far_position,
              "position " + shown_distance(f.nearest) +
                  " from the nearest other position of the survey, whose positions lie " +
                  shown_distance(result_.far.typical) +
                  " from their nearest: a hemisphere letter or the degrees may be wrong"});
  }
}

SurveyCheck Checker::run() {
  Line record;
  bool have_record = next_line(record);
  while (have_record) {
    ++result_.records;
    check_record(record);
    if (utf16_) {
      // Every line after the first is as garbled: one finding says it all.
      flush_record();
      break;
    }
    Line text;
    if (!next_line(text)) {
      end_without_text_line();
      flush_record();
      break;
    }
    have_record = false;
    if (looks_like_record(text.text)) {
      // A position record where the text line is due: the text line is missing, unless the
      // line after it is a record too (text lines that repeat their records).
      record_text_.assign(text.text);
      const Line suspect{record_text_, text.number};
      Line after;
      const bool more = next_line(after);
      if (!more) {
        // The last line: a text line, unless text lines never looked like records before.
        if (text_like_records_ == 0) {
          out().add({suspect.number, 1, Severity::warning, Kind::missing_text_line,
                     "the last line holds a position record, but vorda reads it as the text "
                     "line of the record at line " +
                         std::to_string(record_line_) +
                         " and does not convert it: add the text line that is missing"});
          if (record_position_) result_.positions.flag(*record_position_);
        }
        flush_record();
        break;
      }
      if (!looks_like_record(after.text)) {
        breaks_.push_back({suspect.number, 1, Severity::error, Kind::missing_text_line,
                           "position record where the text line of the record at line " +
                               std::to_string(record_line_) +
                               " is due: that text line is missing, and vorda reads the lines "
                               "from here in the wrong roles; add the text line after line " +
                               std::to_string(record_line_)});
        if (record_position_) result_.positions.flag(*record_position_);
        if (more) hold(after);
        flush_record();
        record = suspect;
        have_record = true;
        continue;
      }
      ++text_like_records_;
      flush_record();
      record = after;
      have_record = true;
      continue;
    }
    flush_record();
    have_record = next_line(record);
  }
  flush_record();
  check_after_end(!failed_);

  // A broken pairing fails vorda's run unless a second break mends it by chance.
  if (!failed_ && lines_ % 2 == 1) vorda_fails_ = true;
  if (!breaks_.empty()) {
    // When vorda's own reading of the lines ends well, what the mended reading finds after
    // the break does not end vorda's run.
    log_.merge(after_break_, !vorda_fails_,
               "; vorda, reading the lines in the wrong roles from line " +
                   std::to_string(breaks_.front().line) + " on, does not meet this");
  }
  for (Finding& f : breaks_) {
    if (!vorda_fails_) f.severity = Severity::warning;
    log_.add(std::move(f));
  }
  check_far_positions();
  if (zones_.size() > 1) {
    std::string message = "positions in " + std::to_string(zones_.size()) + " grid zones:";
    const char* separator = " ";
    for (const auto& [zone, count] : zones_) {
      message += separator + std::to_string(count) + " in zone " + std::to_string(zone);
      separator = ", ";
    }
    message +=
        "; each is converted in its own zone, and the grid coordinates of different "
        "zones do not join";
    log_.add({0, 0, Severity::note, Kind::zones, std::move(message)});
  }
  result_.zones.assign(zones_.begin(), zones_.end());
  return std::move(result_);
}

}  // namespace

SurveyCheck check_survey(vorda::ByteSource& source, FindingLog& log, const CheckOptions& options) {
  return Checker(source, log, options).run();
}

SurveyCheck check_survey(std::string_view bytes, FindingLog& log, const CheckOptions& options) {
  MemorySource source(bytes);
  return check_survey(source, log, options);
}

}  // namespace vorda_check
