// SPDX-License-Identifier: MIT
#include "records/position_record.hpp"

#include "records/field_reader.hpp"

namespace vorda {
namespace {

// Walks the record layout from left to right. Columns are 0-based here.
class FieldCursor {
 public:
  explicit FieldCursor(std::string_view line) : line_(line) {}

  void move_to(std::size_t column) { column_ = column; }
  void move_right(std::size_t count) { column_ += count; }
  std::size_t column() const { return column_; }

  // One character, or a blank past the end of the line. A comma is an ordinary character.
  // The trace keeps it as the text of `field`.
  char character(PositionTrace& trace, PositionField field) {
    const char c = column_ < line_.size() ? line_[column_] : ' ';
    ++column_;
    const auto f = static_cast<std::size_t>(field);
    trace.texts[f][0] = c;
    trace.widths[f] = 1;
    return c;
  }

  // The text of a numeric field of `width` columns: up to a comma, which is consumed and
  // ends the field early, else all `width` columns with blanks past the end of the line.
  // It is kept in the trace as the text of `field`.
  std::string_view numeric(std::size_t width, PositionTrace& trace, PositionField field) {
    const auto f = static_cast<std::size_t>(field);
    char* const text = trace.texts[f];
    std::size_t length = 0;
    for (; length < width; ++length) {
      const std::size_t column = column_ + length;
      const char c = column < line_.size() ? line_[column] : ' ';
      if (c == ',') {
        column_ = column + 1;
        break;
      }
      text[length] = c;
    }
    if (length == width) column_ += width;
    trace.widths[f] = length;
    return {text, length};
  }

 private:
  std::string_view line_;
  std::size_t column_ = 0;
};

}  // namespace

std::optional<PositionRecord> parse_position_record(std::string_view line) {
  PositionTrace trace;
  return parse_position_record(line, trace);
}

std::optional<PositionRecord> parse_position_record(std::string_view line, PositionTrace& trace) {
  FieldCursor cursor(line);
  PositionRecord record;
  std::size_t rejected_at = 0;

  // Notes where `field` begins; after a rejection, where it failed.
  auto begin = [&](PositionField field) {
    trace.first_column[static_cast<int>(field)] = cursor.column();
  };
  auto reject = [&](PositionField field) {
    trace.rejected = true;
    trace.rejected_field = field;
    trace.rejected_column = trace.first_column[static_cast<int>(field)] + rejected_at;
    return std::nullopt;
  };

  namespace layout = position_layout;
  cursor.move_to(layout::no.first);
  begin(PositionField::no);
  const auto no =
      read_integer_field(cursor.numeric(layout::no.width, trace, PositionField::no), rejected_at);
  if (!no) return reject(PositionField::no);
  record.no = *no;

  cursor.move_to(layout::ns_column);
  begin(PositionField::ns);
  record.ns = cursor.character(trace, PositionField::ns);
  begin(PositionField::latdeg);
  const auto latdeg = read_integer_field(
      cursor.numeric(layout::latdeg.width, trace, PositionField::latdeg), rejected_at);
  if (!latdeg) return reject(PositionField::latdeg);
  record.latdeg = *latdeg;
  begin(PositionField::latmin);
  const auto latmin =
      read_fixed_field(cursor.numeric(layout::latmin.width, trace, PositionField::latmin),
                       layout::implied_decimals, rejected_at);
  if (!latmin) return reject(PositionField::latmin);
  record.latmin = *latmin;

  // EW follows one column after LATMIN, wherever a comma has moved it.
  cursor.move_right(layout::ew_column - (layout::latmin.first + layout::latmin.width));
  begin(PositionField::ew);
  record.ew = cursor.character(trace, PositionField::ew);
  begin(PositionField::londeg);
  const auto londeg = read_integer_field(
      cursor.numeric(layout::londeg.width, trace, PositionField::londeg), rejected_at);
  if (!londeg) return reject(PositionField::londeg);
  record.londeg = *londeg;
  begin(PositionField::lonmin);
  const auto lonmin =
      read_fixed_field(cursor.numeric(layout::lonmin.width, trace, PositionField::lonmin),
                       layout::implied_decimals, rejected_at);
  if (!lonmin) return reject(PositionField::lonmin);
  record.lonmin = *lonmin;

  return record;
}

}  // namespace vorda
