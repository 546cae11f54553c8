// SPDX-License-Identifier: MIT
// Line framing over block reads: line ends, the end-of-input mark, long lines, errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/line_reader.hpp"

namespace {

using Status = vorda::LineReader::Status;

class ScriptedSource : public vorda::ByteSource {
 public:
  ScriptedSource(std::string data, std::size_t block, bool fail_at_end = false)
      : data_(std::move(data)), block_(block), fail_at_end_(fail_at_end) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    ++reads;
    if (offset_ == data_.size() && fail_at_end_) return -EIO;
    const std::size_t n = std::min({size, block_, data_.size() - offset_});
    std::memcpy(buffer, data_.data() + offset_, n);
    offset_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  int reads = 0;

 private:
  std::string data_;
  std::size_t block_;
  bool fail_at_end_;
  std::size_t offset_ = 0;
};

// Every line up to the final status.
std::pair<std::vector<std::string>, Status> read_all(vorda::LineReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  Status status;
  while ((status = reader.next(line)) == Status::line) lines.emplace_back(line);
  return {lines, status};
}

std::vector<std::size_t> lengths(const std::vector<std::string>& lines) {
  std::vector<std::size_t> result;
  for (const std::string& line : lines) result.push_back(line.size());
  return result;
}

TEST(LineReader, Framing) {
  struct Row {
    std::string input;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"", {}},
      {"\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\r\n", {"a\r"}},  // only one carriage return is dropped
      {"a\rb\n", {"a\rb"}},  // a carriage return elsewhere is a character
      {"a\nb", {"a", "b"}},  // the end of the stream ends the last line
      {"a\nb\r", {"a", "b"}},
      {"a\r", {"a"}},
      {"a\rb\rc\r", {"a\rb\rc"}},  // carriage returns alone do not end lines
      {"\n\n\n", {"", "", ""}},
      {"a\n\x1a\nb\n", {"a"}},  // the end-of-input mark
      {"a\n\x1a\r\nb\n", {"a"}},
      {"a\n\x1a", {"a"}},
      {"a\n\x1a\x1a\nb\n", {"a", "\x1a\x1a", "b"}},
      {"a\n \x1a\n", {"a", " \x1a"}},
  };
  for (const auto& r : rows) {
    for (std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{8192}}) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(r.input) << " block " << block);
      ScriptedSource source(r.input, block);
      vorda::LineReader reader(source);
      const auto [lines, status] = read_all(reader);
      EXPECT_EQ(lines, r.lines);
      EXPECT_EQ(status, Status::end);
    }
  }
}

TEST(LineReader, NoReadAfterTheEnd) {
  ScriptedSource source("a\n\x1a\nmore\n", 8192);
  vorda::LineReader reader(source);
  read_all(reader);
  const int reads = source.reads;
  std::string_view line;
  EXPECT_EQ(reader.next(line), Status::end);
  EXPECT_EQ(source.reads, reads);
}

TEST(LineReader, LinesLongerThanTheBuffer) {
  // A line that fits the buffer with its line feed comes whole; a longer one comes as its
  // first held_length bytes, and the lines after it come whole. Lengths around the buffer
  // size and its doublings, with and without a carriage return, and at the end of the input.
  constexpr std::size_t kBuffer = vorda::LineReader::buffer_size;
  constexpr std::size_t kHeld = vorda::LineReader::held_length;
  for (std::size_t length : {kBuffer - 2, kBuffer - 1, kBuffer, kBuffer + 1, 2 * kBuffer,
                             2 * kBuffer + 1, std::size_t{70000}}) {
    SCOPED_TRACE(length);
    std::string longline(length, ' ');
    for (std::size_t k = 0; k < length; ++k) longline[k] = static_cast<char>('a' + k % 23);
    // Whole when its bytes before the line feed, a carriage return among them, leave room.
    const std::string expected = length < kBuffer ? longline : longline.substr(0, kHeld);
    const std::string expected_cr = length + 1 < kBuffer ? longline : longline.substr(0, kHeld);
    const struct {
      std::string input;
      std::vector<std::string> lines;
    } rows[] = {
        {longline + "\nshort\n", {expected, "short"}},
        {longline + "\r\nshort\r\n", {expected_cr, "short"}},
        {"s\n" + longline, {"s", expected}},
        {"s\n" + longline + "\n\x1a\nnever\n", {"s", expected}},
        {longline, {expected}},
    };
    for (const auto& r : rows) {
      for (std::size_t block : {std::size_t{1000}, std::size_t{5000}, kBuffer}) {
        ScriptedSource source(r.input, block);
        vorda::LineReader reader(source);
        const auto [lines, status] = read_all(reader);
        EXPECT_EQ(status, Status::end);
        EXPECT_TRUE(lines == r.lines)
            << "block " << block << ", line lengths " << testing::PrintToString(lengths(lines));
      }
    }
  }
}

// Produces `length` bytes 'x', then `tail`, without holding them: the input of a line far
// longer than memory would allow to hold.
class LongLineSource : public vorda::ByteSource {
 public:
  LongLineSource(std::size_t length, std::string tail) : length_(length), tail_(std::move(tail)) {}
  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    std::size_t n = 0;
    if (offset_ < length_) {
      n = std::min(size, length_ - offset_);
      std::memset(buffer, 'x', n);
    } else if (offset_ - length_ < tail_.size()) {
      n = std::min(size, tail_.size() - (offset_ - length_));
      std::memcpy(buffer, tail_.data() + (offset_ - length_), n);
    }
    offset_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  std::size_t offset() const noexcept { return offset_; }

 private:
  std::size_t length_;
  std::string tail_;
  std::size_t offset_ = 0;
};

// A line is too long when it reaches max_line_length bytes without a line feed, there and
// then: it is not read any further, and a final line without a line feed is no exception.
// One byte less, and the line and the lines after it are read as any others. The count is of
// the bytes before the line feed, a carriage return among them.
TEST(LineReader, TooLongAtTheLimit) {
  constexpr std::size_t kMax = vorda::LineReader::max_line_length;
  std::string_view line;
  {
    LongLineSource source(kMax, "\nnext\n");
    vorda::LineReader reader(source);
    EXPECT_EQ(reader.next(line), Status::too_long);
    EXPECT_EQ(source.offset(), kMax);
    EXPECT_EQ(reader.next(line), Status::too_long);
    EXPECT_EQ(source.offset(), kMax);
  }
  {
    LongLineSource source(kMax, "");
    vorda::LineReader reader(source);
    EXPECT_EQ(reader.next(line), Status::too_long);
  }
  {
    LongLineSource source(kMax - 2, "\r\nnext\n");  // the carriage return counts
    vorda::LineReader reader(source);
    ASSERT_EQ(reader.next(line), Status::line);
    EXPECT_EQ(line, std::string(vorda::LineReader::held_length, 'x'));
    ASSERT_EQ(reader.next(line), Status::line);
    EXPECT_EQ(line, "next");
    EXPECT_EQ(reader.next(line), Status::end);
  }
  {
    LongLineSource source(kMax - 1, "");  // the end of the input ends the line
    vorda::LineReader reader(source);
    ASSERT_EQ(reader.next(line), Status::line);
    EXPECT_EQ(reader.next(line), Status::end);
  }
}

TEST(LineReader, ReadErrorIsSticky) {
  ScriptedSource source("a\nb", 8192, true);
  vorda::LineReader reader(source);
  std::string_view line;
  ASSERT_EQ(reader.next(line), Status::line);
  EXPECT_EQ(line, "a");
  EXPECT_EQ(reader.read_error(), 0);
  EXPECT_EQ(reader.next(line), Status::error);
  EXPECT_EQ(reader.read_error(), EIO);
  EXPECT_EQ(reader.next(line), Status::error);
  EXPECT_EQ(reader.read_error(), EIO);
}

// The search for the line feed takes 64 bytes at a time where it can: lines on both sides
// of every multiple of 64, and of every length a survey text line has, cut the same way.
TEST(LineReader, LinesAroundTheSearchWidth) {
  std::string input;
  std::vector<std::string> expected;
  for (std::size_t length = 0; length <= 200; ++length) {
    std::string line(length, 'a');
    for (std::size_t k = 0; k < length; ++k) line[k] = static_cast<char>('a' + k % 26);
    input += line + (length % 3 == 0 ? "\r\n" : "\n");
    expected.push_back(line);
  }
  for (std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{8192}}) {
    SCOPED_TRACE(block);
    ScriptedSource source(input, block);
    vorda::LineReader reader(source);
    const auto [lines, status] = read_all(reader);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(status, Status::end);
  }
}

}  // namespace
