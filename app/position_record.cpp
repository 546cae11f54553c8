#include "position_record.hpp"

#include "field_reader.hpp"

namespace vorda {
namespace {

// Walks the record layout from left to right. Columns are 0-based here.
class FieldCursor {
 public:
  explicit FieldCursor(std::string_view line) : line_(line) {}

  void move_to(std::size_t column) { column_ = column; }
  void move_right(std::size_t count) { column_ += count; }

  // One character, or a blank past the end of the line. A comma is an ordinary character.
  char character() {
    const char c = column_ < line_.size() ? line_[column_] : ' ';
    ++column_;
    return c;
  }

  // The text of a numeric field of `width` columns: up to a comma, which is consumed and
  // ends the field early, else all `width` columns with blanks past the end of the line.
  std::string_view numeric(std::size_t width) {
    std::size_t length = 0;
    for (; length < width; ++length) {
      const std::size_t column = column_ + length;
      const char c = column < line_.size() ? line_[column] : ' ';
      if (c == ',') {
        column_ = column + 1;
        return {buffer_, length};
      }
      buffer_[length] = c;
    }
    column_ += width;
    return {buffer_, width};
  }

 private:
  std::string_view line_;
  std::size_t column_ = 0;
  char buffer_[8] = {};
};

}  // namespace

std::optional<PositionRecord> parse_position_record(std::string_view line) {
  FieldCursor cursor(line);
  PositionRecord record;

  namespace layout = position_layout;
  cursor.move_to(layout::no.first);
  const auto no = read_integer_field(cursor.numeric(layout::no.width));
  if (!no) return std::nullopt;
  record.no = *no;

  cursor.move_to(layout::ns_column);
  record.ns = cursor.character();
  const auto latdeg = read_integer_field(cursor.numeric(layout::latdeg.width));
  if (!latdeg) return std::nullopt;
  record.latdeg = *latdeg;
  const auto latmin =
      read_fixed_field(cursor.numeric(layout::latmin.width), layout::implied_decimals);
  if (!latmin) return std::nullopt;
  record.latmin = *latmin;

  // EW follows one column after LATMIN, wherever a comma has moved it.
  cursor.move_right(layout::ew_column - (layout::latmin.first + layout::latmin.width));
  record.ew = cursor.character();
  const auto londeg = read_integer_field(cursor.numeric(layout::londeg.width));
  if (!londeg) return std::nullopt;
  record.londeg = *londeg;
  const auto lonmin =
      read_fixed_field(cursor.numeric(layout::lonmin.width), layout::implied_decimals);
  if (!lonmin) return std::nullopt;
  record.lonmin = *lonmin;

  return record;
}

}  // namespace vorda
