// SPDX-License-Identifier: MIT
#include "run/conversion.hpp"

#include <optional>
#include <string_view>

#include "records/grid_record.hpp"
#include "records/position_record.hpp"
#include "records/position_to_grid.hpp"

namespace vorda {
namespace {

// Any status of a read but a line ends the run with the condition for it on the input. The
// end of the input is end-of-file here: where a position record may begin, the caller
// handles it.
void require_line(const LineReader& reader, LineReader::Status status, const ChannelName& input) {
  switch (status) {
    case LineReader::Status::line:
      return;
    case LineReader::Status::end:
      throw ChannelFailure(Condition::end_of_file, input);
    case LineReader::Status::too_long:
      throw ChannelFailure(Condition::record_too_long, input);
    case LineReader::Status::error:
      throw ChannelFailure(Condition::read_error, input, reader.read_error());
  }
}

// Reads the next position record and the text line after it, which is not looked at.
// Returns false at the normal end of the input, where a position record would begin.
bool read_position(LineReader& reader, const ChannelName& input, PositionRecord& record) {
  std::string_view line;
  const LineReader::Status status = reader.next(line);
  if (status == LineReader::Status::end) return false;
  require_line(reader, status, input);

  const std::optional<PositionRecord> parsed = parse_position_record(line);
  if (!parsed) throw ChannelFailure(Condition::conversion_error, input);

  std::string_view text;
  require_line(reader, reader.next(text), input);
  record = *parsed;
  return true;
}

}  // namespace

void convert(LineReader& reader, const ChannelName& input, RecordWriter& writer) {
  char grid_record[grid_record_size];
  PositionRecord record;
  while (read_position(reader, input, record)) {
    grid_record_for(record, grid_record);
    writer.write_record(grid_record, grid_record_size);
  }
}

}  // namespace vorda
