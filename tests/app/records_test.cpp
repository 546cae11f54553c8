// SPDX-License-Identifier: MIT
// Position records read by column, grid records rendered by column, and the conversion of
// whole inputs through the line framing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "geodesy/errors.hpp"
#include "records/grid_record.hpp"
#include "records/position_record.hpp"
#include "records/position_to_grid.hpp"
#include "reference_records.hpp"
#include "run/conversion.hpp"

namespace {

using vorda::PositionRecord;
using vorda_reference::kTokyo;
using vorda_reference::ReferenceRecord;

TEST(PositionRecord, Layout) {
  struct Row {
    std::string line;
    PositionRecord record;
  };
  const Row rows[] = {
      {"     1             N35 39.1234 E139 44.5678", {1, 'N', 35, 39.1234, 'E', 139, 44.5678}},
      {"     1             N35  391234 E139  445678", {1, 'N', 35, 39.1234, 'E', 139, 44.5678}},
      {"    12             N350.015625 E139-.000004", {12, 'N', 35, 0.015625, 'E', 139, -0.000004}},
      // Short and empty lines: the missing columns are blanks.
      {"     7             S 5", {7, 'S', 5, 0.0, ' ', 0, 0.0}},
      {"", {0, ' ', 0, 0.0, ' ', 0, 0.0}},
      // Column 1 is never read, nor columns 7-19, 31 and 44 on.
      {"123456xxxxxxxxxxxxxN35 39.1234xE139 44.5678 trailing, anything",
       {23456, 'N', 35, 39.1234, 'E', 139, 44.5678}},
      // Negative degrees are read as written.
      {"     3             N-5 30.0000 E 10  0.0000", {3, 'N', -5, 30.0, 'E', 10, 0.0}},
      // A comma ends a numeric field early. Inside NO it only shortens NO.
      {"    1,             N35 39.1234 E139 44.5678", {1, 'N', 35, 39.1234, 'E', 139, 44.5678}},
      // In column 22 it ends LATDEG and moves nothing.
      {"     1             N3, 39.1234 E139 44.5678", {1, 'N', 3, 39.1234, 'E', 139, 44.5678}},
      // In column 21 LATDEG is 0 and every later field starts one column to the left.
      {"     1             N, 39.1234 E139 44.5678", {1, 'N', 0, 39.1234, 'E', 139, 44.5678}},
      // Inside LATMIN it shifts EW, LONDEG and LONMIN.
      {"     1             N35 39.1, E139 44.5678", {1, 'N', 35, 39.1, 'E', 139, 44.5678}},
      // A hemisphere letter is a character field: a comma there is just a character.
      {"     1             ,35 39.1234 ,139 44.5678", {1, ',', 35, 39.1234, ',', 139, 44.5678}},
      // Lower case letters are kept as read.
      {"     8             s14 42.7500 w 75 15.0000", {8, 's', 14, 42.75, 'w', 75, 15.0}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("[" + r.line + "]");
    const auto record = vorda::parse_position_record(r.line);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->no, r.record.no);
    EXPECT_EQ(record->ns, r.record.ns);
    EXPECT_EQ(record->latdeg, r.record.latdeg);
    EXPECT_EQ(record->latmin, r.record.latmin);
    EXPECT_EQ(record->ew, r.record.ew);
    EXPECT_EQ(record->londeg, r.record.londeg);
    EXPECT_EQ(record->lonmin, r.record.lonmin);
  }
}

TEST(PositionRecord, RejectedFields) {
  const char* const lines[] = {
      "    1a             N35 39.1234 E139 44.5678",   // NO
      "     1             N3a 39.1234 E139 44.5678",   // LATDEG
      "     1             N35 39.12.4 E139 44.5678",   // LATMIN
      "     1             N35 39.1234 E1x9 44.5678",   // LONDEG
      "     1             N35 39.1234 E139 44.56x8",   // LONMIN
      "     1             N35     NaN E139 44.5678 ",  // fine: NaN fills its field
      "     1             N35 39.1234 E139 NaN",       // NaN followed by the blanks past the end
      "     1             N35 39.1\t34 E139 44.5678",  // a tab inside a fixed-point field
  };
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(lines[i]);
    const bool accepted = vorda::parse_position_record(lines[i]).has_value();
    EXPECT_EQ(accepted, i == 5);
  }
}

std::string grid_text(const PositionRecord& p, double x, double y) {
  std::string out(vorda::grid_record_size, '?');
  vorda::render_grid_record(p, x, y, out.data());
  return out;
}

TEST(GridRecord, Layout) {
  EXPECT_EQ(grid_text({1, 'N', 35, 39.1234, 'E', 139, 44.5678}, 3946085.401, 24386192.661),
            std::string(kTokyo.grid) + "\r\n");
  EXPECT_EQ(grid_text({3, 'N', -5, 30.0, 'E', 10, 0.0}, -497471.429, 2610939.826),
            "       3 N***  30.00000 E010   0.00000       -497471.429     2610939.826\r\n");
  // Full-width fields touch their neighbours.
  EXPECT_EQ(grid_text({-9999999, 's', 999, 9999.99999, 'w', 999, -999.99999}, 999999999999.999,
                      -99999999999.999),
            "-9999999 s9999999.99999 w999-999.99999  999999999999.999-99999999999.999\r\n");
}

// Hands out an input held in memory in blocks of `block` bytes; at its end, fails with the
// system error `error_at_end` when that is not 0.
class MemorySource : public vorda::ByteSource {
 public:
  MemorySource(std::string data, std::size_t block, int error_at_end = 0)
      : data_(std::move(data)), block_(block), error_at_end_(error_at_end) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    if (offset_ == data_.size() && error_at_end_ != 0) return -error_at_end_;
    const std::size_t n = std::min({size, block_, data_.size() - offset_});
    std::memcpy(buffer, data_.data() + offset_, n);
    offset_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string data_;
  std::size_t block_;
  int error_at_end_;
  std::size_t offset_ = 0;
};

// The input channel as a run names it in its diagnostics.
const vorda::ChannelName kInput{1, "/survey/vorda.txt"};

class CollectingWriter : public vorda::RecordWriter {
 public:
  void write_record(const char* data, std::size_t size) override { text.append(data, size); }
  std::string text;
};

struct Outcome {
  std::string records;
  std::optional<vorda::Condition> failure;
  int system_error = 0;  // of the failure
  bool math_error = false;
};

Outcome convert(const std::string& input, std::size_t block = 8192, int error_at_end = 0) {
  MemorySource source(input, block, error_at_end);
  vorda::LineReader reader(source);
  CollectingWriter writer;
  Outcome outcome;
  try {
    vorda::convert(reader, kInput, writer);
  } catch (const vorda::ChannelFailure& failure) {
    outcome.failure = failure.condition();
    EXPECT_EQ(failure.channel().unit, kInput.unit);
    EXPECT_EQ(failure.channel().path, kInput.path);
    outcome.system_error = failure.system_error();
  } catch (const geodesy::MathError&) {
    outcome.math_error = true;
  }
  outcome.records = writer.text;
  return outcome;
}

// Every reference record: read, projected and rendered by the one function from a position
// record to its grid record, and converted through the line framing.
TEST(Conversion, ReferenceRecords) {
  for (const ReferenceRecord& r : vorda_reference::kReferenceRecords) {
    SCOPED_TRACE(testing::Message() << r.name << " [" << r.position << "]");
    const std::string grid = std::string(r.grid) + "\r\n";

    const std::optional<PositionRecord> record = vorda::parse_position_record(r.position);
    ASSERT_TRUE(record.has_value());
    std::string out(vorda::grid_record_size, '?');
    vorda::grid_record_for(*record, out.data());
    EXPECT_EQ(out, grid);

    const Outcome outcome = convert(std::string(r.position) + "\nany text, even 1,2,3\n");
    EXPECT_FALSE(outcome.failure.has_value());
    EXPECT_EQ(outcome.records, grid);
  }
}

TEST(Conversion, Endings) {
  const std::string p(kTokyo.position);
  const std::string g = std::string(kTokyo.grid) + "\r\n";
  struct Row {
    std::string input;
    std::string records;
    std::optional<vorda::Condition> failure;
  };
  const Row rows[] = {
      {"", "", std::nullopt},
      {p + "\ntext\n", g, std::nullopt},
      {p + "\r\ntext\r\n", g, std::nullopt},
      // A final line without a line feed is still a line.
      {p + "\ntext", g, std::nullopt},
      {p + "\ntext\r", g, std::nullopt},
      {p + "\ntext\n" + p, g, vorda::Condition::end_of_file},
      // An odd number of lines: the last position has no text line.
      {p + "\ntext\n" + p + "\n", g, vorda::Condition::end_of_file},
      // The mark 26 ends the input: normally as a position record, as a text line not.
      {p + "\ntext\n\x1a\n" + p + "\ntext\n", g, std::nullopt},
      {p + "\ntext\n\x1a\r\n", g, std::nullopt},
      {p + "\ntext\n\x1a", g, std::nullopt},
      {p + "\n\x1a\ntext\n", "", vorda::Condition::end_of_file},
      // Lines ended by CR alone make one long line.
      {p + "\rtext\r" + p + "\rtext\r", "", vorda::Condition::end_of_file},
      // A text line is never read as a position, whatever it holds.
      {p + "\n" + p + "\n", g, std::nullopt},
      // A rejected field ends the run; earlier records stay.
      {p + "\ntext\n     2             N3x 39.1234 E139 44.5678\ntext\n", g,
       vorda::Condition::conversion_error},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "input of " << r.input.size() << " bytes");
    for (std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{8192}}) {
      const Outcome outcome = convert(r.input, block);
      EXPECT_EQ(outcome.records, r.records) << "block " << block;
      EXPECT_EQ(outcome.failure, r.failure) << "block " << block;
      EXPECT_EQ(outcome.system_error, 0) << "block " << block;
    }
  }
}

// A read error ends the run on the input with the system error of the read, wherever it
// falls; the records before it stay.
TEST(Conversion, ReadErrorCarriesTheSystemError) {
  const std::string p(kTokyo.position);
  const std::string g = std::string(kTokyo.grid) + "\r\n";
  struct Row {
    std::string input;
    std::string records;
  };
  const Row rows[] = {
      {"", ""},
      {p + "\ntext\n", g},
      {p + "\ntext\n" + p + "\n", g},  // before the text line
      {p + "\ntext\n" + p, g},         // within the position record
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "input of " << r.input.size() << " bytes");
    const Outcome outcome = convert(r.input, 8192, EIO);
    EXPECT_EQ(outcome.records, r.records);
    EXPECT_EQ(outcome.failure, vorda::Condition::read_error);
    EXPECT_EQ(outcome.system_error, EIO);
  }
}

// A source and a writer that log their calls: "R" for a read, "W" for a record written.
class LoggingSource : public MemorySource {
 public:
  LoggingSource(std::string data, std::size_t block, std::string& log)
      : MemorySource(std::move(data), block), log_(log) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    log_ += 'R';
    return MemorySource::read(buffer, size);
  }

 private:
  std::string& log_;
};

class LoggingWriter : public vorda::RecordWriter {
 public:
  explicit LoggingWriter(std::string& log, int fail_at = 0) : log_(log), fail_at_(fail_at) {}
  void write_record(const char*, std::size_t) override {
    log_ += 'W';
    if (++written_ == fail_at_) throw std::runtime_error("write refused");
  }

 private:
  std::string& log_;
  int fail_at_;
  int written_ = 0;
};

// A record is written before anything more is read from the file: the next record is read
// ahead only from bytes already read, and the order of reads, writes and failures is that of
// one record after the other.
TEST(Conversion, OneRecordAfterTheOther) {
  const std::string pair = vorda_reference::pair(kTokyo);
  const std::string bad = "     2             N3x 39.1234 E139 44.5678\ntext\n";
  struct Row {
    std::string input;
    std::size_t block;
    int fail_at;      // the write that fails, 0 for none
    std::string log;  // of reads and writes
    const char* outcome;
  };
  const Row rows[] = {
      // One pair per read: every write comes before the next read.
      {pair + pair + pair, pair.size(), 0, "RWRWRWR", "end"},
      // Two pairs per read: the second is read ahead, from the buffer.
      {pair + pair + pair + pair, 2 * pair.size(), 0, "RWWRWWR", "end"},
      // A rejected record is reported after the record before it is written...
      {pair + bad, 8192, 0, "RW", "conversion error"},
      {pair + pair + bad, pair.size(), 0, "RWRWR", "conversion error"},
      // ...unless that write fails, which ends the run first.
      {pair + bad, 8192, 1, "RW", "write"},
      {pair + pair + "     3", 8192, 2, "RWW", "write"},
      {pair + pair + "     3", 8192, 0, "RWWR", "end of file"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.log << " " << r.outcome);
    std::string log;
    LoggingSource source(r.input, r.block, log);
    vorda::LineReader reader(source);
    LoggingWriter writer(log, r.fail_at);
    std::string outcome = "end";
    try {
      vorda::convert(reader, kInput, writer);
    } catch (const vorda::ChannelFailure& failure) {
      outcome = failure.condition() == vorda::Condition::conversion_error ? "conversion error"
                : failure.condition() == vorda::Condition::end_of_file    ? "end of file"
                                                                          : "other";
    } catch (const std::runtime_error&) {
      outcome = "write";
    }
    EXPECT_EQ(log, r.log);
    EXPECT_EQ(outcome, r.outcome);
  }
}

TEST(Conversion, NaNLatitudeIsAMathError) {
  const Outcome outcome =
      convert(vorda_reference::pair(kTokyo, "t") +
              vorda_reference::pair(vorda_reference::kNaNLatitudePosition, "t"));
  EXPECT_TRUE(outcome.math_error);
  EXPECT_EQ(outcome.records.size(), vorda::grid_record_size);
}

TEST(Conversion, LongLinesEnlargeTheBuffer) {
  // A position record and a text line far longer than the first buffer.
  const std::string p = std::string(kTokyo.position) + std::string(50000, 'x');
  const std::string text(100000, 't');
  const Outcome outcome = convert(p + "\n" + text + "\n" + p + "\n" + text, 4096);
  EXPECT_FALSE(outcome.failure.has_value());
  EXPECT_EQ(outcome.records.size(), 2 * vorda::grid_record_size);
}

}  // namespace
