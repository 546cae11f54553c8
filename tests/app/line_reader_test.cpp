// SPDX-License-Identifier: MIT
// Line framing over block reads: line ends, the end-of-input mark, buffer growth, errors.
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
  // Lengths around the buffer size and its doublings.
  for (std::size_t length : {8191u, 8192u, 8193u, 16384u, 16385u, 70000u}) {
    SCOPED_TRACE(length);
    const std::string longline(length, 'x');
    for (const std::string& input : {longline + "\nshort\n", "s\n" + longline, longline}) {
      ScriptedSource source(input, 5000);
      vorda::LineReader reader(source);
      const auto [lines, status] = read_all(reader);
      EXPECT_EQ(status, Status::end);
      ASSERT_FALSE(lines.empty());
      EXPECT_TRUE(std::find(lines.begin(), lines.end(), longline) != lines.end());
    }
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
