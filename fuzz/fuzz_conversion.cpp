// SPDX-License-Identifier: MIT
// Fuzz target: the whole conversion of an input buffer through the line framing.
//
// The input is the content of an input file. It is converted twice, once from a source
// that hands out everything asked for and once from a source that hands out small and
// uneven pieces, so that lines straddle every kind of block boundary. Checked beyond the
// absence of crashes:
// - every record handed to the output is 74 bytes and ends with CR LF;
// - both conversions write the same records and end the same way;
// - the records and the ending are those that a plain cut of the buffer into lines gives:
//   one record per pair of lines, whose first 40 columns render the position record of the
//   pair, up to the normal end, a rejected field, a missing text line, or a latitude that
//   the projection refuses.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_source.hpp"
#include "files/line_reader.hpp"
#include "files/record_writer.hpp"
#include "fuzz_check.hpp"
#include "geodesy/errors.hpp"
#include "records/grid_record.hpp"
#include "records/position_record.hpp"
#include "run/conversion.hpp"

namespace {

// Reads from memory, at most `piece` bytes per call (0: as much as asked for), the piece
// size changing from call to call when `uneven` is set.
class MemorySource final : public vorda::ByteSource {
 public:
  MemorySource(std::string_view bytes, bool uneven) : bytes_(bytes), uneven_(uneven) {}

  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    static constexpr std::size_t kPieces[] = {1, 7, 4096, 13, 8191, 2, 100, 65536};
    std::size_t n = std::min(size, bytes_.size() - position_);
    if (uneven_) n = std::min(n, kPieces[calls_ % std::size(kPieces)]);
    ++calls_;
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string_view bytes_;
  bool uneven_;
  std::size_t position_ = 0;
  std::size_t calls_ = 0;
};

class CheckingWriter final : public vorda::RecordWriter {
 public:
  explicit CheckingWriter(std::string_view input) : input_(input) {}

  void write_record(const char* data, std::size_t size) override {
    FUZZ_CHECK(size == vorda::grid_record_size, input_);
    const std::string_view record(data, size);
    FUZZ_CHECK(record.substr(72) == "\r\n", record);
    records.emplace_back(record);
  }

  std::vector<std::string> records;

 private:
  std::string_view input_;
};

// How a conversion ended: normally, with an input condition, or with a math error.
enum class Ending { normal, conversion_error, end_of_file, too_long, read_error, math_error };

struct Outcome {
  std::vector<std::string> records;
  Ending ending = Ending::normal;
};

Outcome convert(std::string_view input, bool uneven) {
  MemorySource source(input, uneven);
  vorda::LineReader reader(source);
  CheckingWriter writer(input);
  Outcome outcome;
  try {
    vorda::convert(reader, {1, "vorda.txt"}, writer);
  } catch (const vorda::ChannelFailure& failure) {
    FUZZ_CHECK(failure.channel().unit == 1 && failure.channel().path == "vorda.txt", input);
    FUZZ_CHECK(failure.system_error() == 0, input);
    switch (failure.condition()) {
      case vorda::Condition::conversion_error:
        outcome.ending = Ending::conversion_error;
        break;
      case vorda::Condition::end_of_file:
        outcome.ending = Ending::end_of_file;
        break;
      case vorda::Condition::record_too_long:
        outcome.ending = Ending::too_long;
        break;
      case vorda::Condition::read_error:
        outcome.ending = Ending::read_error;
        break;
      default:
        vorda::fuzz::check_failed("an input failure with an unexpected condition", __FILE__,
                                  __LINE__, input);
    }
  } catch (const geodesy::MathError& error) {
    FUZZ_CHECK(std::string_view(error.function()) == "tan", input);
    outcome.ending = Ending::math_error;
  }
  outcome.records = std::move(writer.records);
  return outcome;
}

// The lines of the buffer: cut at each line feed, one carriage return before it dropped;
// bytes after the last line feed form a final line the same way; a line of the single
// byte 26 ends the input.
std::vector<std::string_view> cut_into_lines(std::string_view input) {
  std::vector<std::string_view> lines;
  while (!input.empty()) {
    const std::size_t lf = input.find('\n');
    std::string_view line = input.substr(0, lf);
    input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "\x1a") break;
    lines.push_back(line);
  }
  return lines;
}

Outcome expected_outcome(std::string_view input) {
  const std::vector<std::string_view> lines = cut_into_lines(input);
  Outcome outcome;
  for (std::size_t k = 0; k < lines.size(); k += 2) {
    const std::optional<vorda::PositionRecord> position = vorda::parse_position_record(lines[k]);
    if (!position) {
      outcome.ending = Ending::conversion_error;
      return outcome;
    }
    if (k + 1 == lines.size()) {
      outcome.ending = Ending::end_of_file;
      return outcome;
    }
    // Only a latitude that is not finite makes the projection refuse it.
    if (!std::isfinite(position->latmin)) {
      outcome.ending = Ending::math_error;
      return outcome;
    }
    char record[vorda::grid_record_size];
    vorda::render_grid_record(*position, 0.0, 0.0, record);
    outcome.records.emplace_back(record, 40);
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Outcome whole = convert(input, false);
  const Outcome pieces = convert(input, true);
  FUZZ_CHECK(whole.ending == pieces.ending, input);
  FUZZ_CHECK(whole.records == pieces.records, input);

  const Outcome expected = expected_outcome(input);
  FUZZ_CHECK(whole.ending == expected.ending, input);
  FUZZ_CHECK(whole.records.size() == expected.records.size(), input);
  for (std::size_t k = 0; k < whole.records.size(); ++k)
    FUZZ_CHECK(whole.records[k].compare(0, 40, expected.records[k]) == 0, whole.records[k]);
  return 0;
}
