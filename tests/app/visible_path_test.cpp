// SPDX-License-Identifier: MIT
// A path as a diagnostic shows it: nothing that a terminal would act on reaches it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "run/diagnostics.hpp"
#include "run/visible_path.hpp"

namespace {

std::string shown(std::string_view path, std::size_t room) {
  std::string out(room, '#');
  out.resize(vorda::show_path(path, out.data(), room));
  return out;
}

std::string shown(std::string_view path) {
  return shown(path, path.size() * vorda::max_shown_byte_length);
}

TEST(VisiblePath, EscapesWhatATerminalWouldActOn) {
  struct Row {
    std::string_view path;
    std::string_view expected;
  };
  using namespace std::string_view_literals;
  const Row rows[] = {
      {"/data/job7/vorda.txt", "/data/job7/vorda.txt"},
      {"", ""},
      {" ~!\"#$%&'()*+,-./09:;<=>?@AZ[]^_`az{|}", " ~!\"#$%&'()*+,-./09:;<=>?@AZ[]^_`az{|}"},
      // A backslash is doubled, so that "\\e" names two characters and "\e" one byte.
      {"/a\\e/b", "/a\\\\e/b"},
      {"\a\b\t\n\v\f\r\x1b", "\\a\\b\\t\\n\\v\\f\\r\\e"},
      {"\x01\x06\x0e\x1a\x1f\x7f", "\\x01\\x06\\x0e\\x1a\\x1f\\x7f"},
      {"\0/"sv, "\\x00/"},
      // A window title, a cleared screen and a forged second line.
      {"/tmp/\x1b]0;owned\a\x1b[2J\nvorda: severe (29): x",
       "/tmp/\\e]0;owned\\a\\e[2J\\nvorda: severe (29): x"},
      // UTF-8 characters as they are, from U+00A0 up.
      {"/home/surveyor/Zürich/Åland", "/home/surveyor/Zürich/Åland"},
      {"\xc2\xa0\xdf\xbf\xe0\xa0\x80\xef\xbf\xbd\xf0\x9f\x93\x90\xf4\x8f\xbf\xbf",
       "\xc2\xa0\xdf\xbf\xe0\xa0\x80\xef\xbf\xbd\xf0\x9f\x93\x90\xf4\x8f\xbf\xbf"},
      // C1 control characters: the control sequence introducer U+009B, and U+0080.
      {"a\xc2\x9b"
       "2Jb\xc2\x80",
       "a\\xc2\\x9b2Jb\\xc2\\x80"},
      // Bytes that are not UTF-8: a lone C1 byte, Latin-1, a cut character at the end, an
      // overlong escape, a surrogate, beyond U+10FFFF, a stray continuation byte.
      {"\x9b"
       "2J",
       "\\x9b2J"},
      {"Z\xfcrich", "Z\\xfcrich"},
      {"ab\xe2\x82", "ab\\xe2\\x82"},
      {"\xc0\x9b", "\\xc0\\x9b"},
      {"\xe0\x80\x9b", "\\xe0\\x80\\x9b"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xf5\x80", "\\xf5\\x80"},
      {"\xe2\x82\x1b", "\\xe2\\x82\\e"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.path));
    EXPECT_EQ(shown(row.path), row.expected);
  }
}

// Too little room: the path is shown as far as whole forms fit, never an escape cut short, and
// nothing is written beyond the room.
TEST(VisiblePath, StopsBeforeAFormThatDoesNotFit) {
  struct Row {
    std::string_view path;
    std::size_t room;
    std::string_view expected;
  };
  const Row rows[] = {
      {"ab\x1b", 3, "ab"},   {"ab\x1b", 4, "ab\\e"},
      {"a\x01", 4, "a"},     {"a\x01", 5, "a\\x01"},
      {"a\\b", 2, "a"},      {"aé", 2, "a"},
      {"a\xc2\x9b", 8, "a"}, {"a\xc2\x9b", 9, "a\\xc2\\x9b"},
      {"abc", 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.room << " for " << row.path);
    std::string out(row.room + 4, '#');
    const std::size_t used = vorda::show_path(row.path, out.data(), row.room);
    EXPECT_EQ(out.substr(0, used), row.expected);
    EXPECT_EQ(out.substr(row.room), "####");
  }
}

// The longest path a channel shows, every byte of it an escape: the whole line is kept, line
// end included, behind a system line.
TEST(VisiblePath, LongestEscapedPathFitsTheDiagnostic) {
  const std::string path(255, '\x01');
  std::string escaped;
  for (int i = 0; i < 255; ++i) escaped += "\\x01";
  const vorda::ChannelName output{2, path};
  EXPECT_EQ(vorda::failure_report(
                vorda::ChannelFailure(vorda::Condition::file_name_error, output, ENAMETOOLONG)),
            "vorda: File name too long\n"
            "vorda: severe (43): file name specification error, unit 2, file " +
                escaped + "\n");
}

}  // namespace
