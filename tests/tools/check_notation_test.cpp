// SPDX-License-Identifier: MIT
// vorda-check on numeric fields that vorda reads as another value than a person would: the
// warning at the field, with the value vorda reads and what to write instead; and findings
// that name only lines the file has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finding.hpp"
#include "survey_check.hpp"

namespace {

using vorda_check::check_survey;
using vorda_check::Finding;
using vorda_check::FindingLog;
using vorda_check::Kind;
using vorda_check::Severity;

// A clean position record, one field replaced: `first` its first column (from 1), `text`
// exactly as wide as the field.
std::string record_with(std::size_t first, const std::string& text) {
  std::string line = "     1             N35 39.1234 E139 44.5678";
  line.replace(first - 1, text.size(), text);
  return line;
}

std::vector<Finding> notation_findings(const std::string& file) {
  FindingLog log;
  check_survey(file, log);
  std::vector<Finding> found;
  for (const Finding& f : log.listed())
    if (f.kind == Kind::notation) found.push_back(f);
  return found;
}

TEST(CheckNotation, FieldsReadOtherwiseThanWritten) {
  struct Row {
    std::size_t column;   // the field's first column
    const char* text;     // the field, exactly as wide as it is
    const char* warning;  // nullptr: the field reads as it looks
  };
  const Row rows[] = {
      // Minutes: the notations of a surveyor, read as they look.
      {23, "  391234", nullptr},
      {23, " 39.1234", nullptr},
      {23, "39.1    ", nullptr},
      {23, "     39.", nullptr},
      {23, "   12345", nullptr},  // five digits: a surveyor's 1.2345 written without the point
      {23, "       0", nullptr},  // zero, however written
      {23, "    0000", nullptr},
      {23, "        ", nullptr},
      {23, " -0.5000", nullptr},  // a minus sign before the number: named as negative minutes
      {23, "     NaN", nullptr},  // the whole words: named as not numbers
      {23, "Infinity", nullptr},
      // Without a point, the last four digits are decimals.
      {23, "      39",
       "latitude minutes \"39\" read as 0.00390: without a decimal point the last 4 digits are "
       "decimals; write the minutes as digits with one decimal point: 39.0 for 39 minutes"},
      {23, "    3912",
       "latitude minutes \"3912\" read as 0.39120: without a decimal point the last 4 digits "
       "are decimals; write the minutes as digits with one decimal point: 3912.0 for 3912 "
       "minutes"},
      {23, "      -5",
       "latitude minutes \"-5\" read as -0.00050: without a decimal point the last 4 digits are "
       "decimals; write the minutes as digits with one decimal point"},
      // Blanks between digits.
      {23, "   39 12",
       "latitude minutes \"39 12\" read as 0.39120: blanks between digits are ignored; without "
       "a decimal point the last 4 digits are decimals; write the minutes as digits with one "
       "decimal point"},
      {23, " 3 9.1 2",
       "latitude minutes \"3 9.1 2\" read as 39.12000: blanks between digits are ignored; write "
       "the minutes as digits with one decimal point"},
      // No digit at all.
      {23, "       -",
       "latitude minutes \"-\" read as 0.00000: a number without digits is 0; write the minutes "
       "as digits with one decimal point"},
      {23, "    .   ",
       "latitude minutes \".\" read as 0.00000: a number without digits is 0; write the minutes "
       "as digits with one decimal point"},
      // A sign after the digits, or a second sign, starts an exponent.
      {23, "   39.5-",
       "latitude minutes \"39.5-\" read as 39.50000: the sign '-' after the digits starts an "
       "exponent; write the minutes as digits with one decimal point"},
      {23, "  39.5-1",
       "latitude minutes \"39.5-1\" read as 3.95000: the sign '-' after the digits starts an "
       "exponent; write the minutes as digits with one decimal point"},
      {23, "     +-1",
       "latitude minutes \"+-1\" read as 0.00000: the second sign '-' starts an exponent; a "
       "number without digits before its exponent is 0; write the minutes as digits with one "
       "decimal point"},
      {23, "    .+12",
       "latitude minutes \".+12\" read as 0.00000: the sign '+' after the point starts an "
       "exponent; a number without digits before its exponent is 0; write the minutes as "
       "digits with one decimal point"},
      // Exponent letters: E, D and Q, and the implied decimals still apply.
      {23, "   39D01",
       "latitude minutes \"39D01\" read as 0.03900: 'D' starts an exponent; without a decimal "
       "point the last 4 digits are decimals; write the minutes as digits with one decimal "
       "point"},
      {23, "  1.5q-1",
       "latitude minutes \"1.5q-1\" read as 0.15000: 'q' starts an exponent; write the minutes "
       "as digits with one decimal point"},
      {23, "  3912E1",
       "latitude minutes \"3912E1\" read as 3.91200: 'E' starts an exponent; without a decimal "
       "point the last 4 digits are decimals; write the minutes as digits with one decimal "
       "point"},
      {23, "       e",
       "latitude minutes \"e\" read as 0.00000: 'e' starts an exponent; a number without "
       "digits before its exponent is 0; write the minutes as digits with one decimal point"},
      // A leading part of a word, ending at the end of the field.
      {23, "     inf",
       "latitude minutes \"inf\" read as 0.00000: a leading part of \"Infinity\" or \"NaN\" is "
       "0; write the minutes as digits with one decimal point"},
      {23, "   -Infi",
       "latitude minutes \"-Infi\" read as 0.00000: a leading part of \"Infinity\" or \"NaN\" "
       "is 0; write the minutes as digits with one decimal point"},
      // Skipped control characters before the number.
      {23, "\v  39.50",
       "latitude minutes \"39.50\" read as 39.50000: a vertical tab (byte 11) before the "
       "number is skipped; write blanks instead"},
      {23, " \f    39",
       "latitude minutes \"39\" read as 0.00390: a form feed (byte 12) before the number is "
       "skipped; without a decimal point the last 4 digits are decimals; write the minutes as "
       "digits with one decimal point, and blanks instead of the control character"},
      // The longitude minutes, and a value too wide for the grid record's columns.
      {36, "    1E13",
       "longitude minutes \"1E13\" read as 1e+09: 'E' starts an exponent; without a decimal "
       "point the last 4 digits are decimals; write the minutes as digits with one decimal "
       "point"},
      // Integer fields: blanks between digits, a sign without digits.
      {2, "  1 2",
       "point number \"1 2\" read as 12: blanks between digits are ignored; write "
       "the number without blanks"},
      {2, "    -",
       "point number \"-\" read as 0: a sign without digits is 0; write the number "
       "as digits"},
      {2, " - 12", nullptr},  // a blank after the sign
      {21, " +",
       "latitude degrees \"+\" read as 0: a sign without digits is 0; write the "
       "degrees as digits"},
      {33, "1 9",
       "longitude degrees \"1 9\" read as 19: blanks between digits are ignored; "
       "write the degrees without blanks"},
      {33, "  9", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const std::vector<Finding> found =
        notation_findings(record_with(r.column, r.text) + "\ntext\n");
    if (r.warning == nullptr) {
      EXPECT_TRUE(found.empty()) << found.front().message;
      continue;
    }
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].line, 1U);
    EXPECT_EQ(found[0].column, r.column);
    EXPECT_EQ(found[0].severity, Severity::warning);
    EXPECT_EQ(found[0].message, r.warning);
  }
}

// Where the fields lie is vorda's: a comma moves the fields after it, and the field before
// it ends early; a record that vorda cannot read still has its fields before the rejected
// one checked.
TEST(CheckNotation, FieldsWhereVordaReadsThem) {
  struct Row {
    const char* line;
    std::vector<std::pair<std::size_t, std::string>> found;  // column, message start
  };
  //                       1         2         3         4
  //              1234567890123456789012345678901234567890123
  const Row rows[] = {
      {"     1             N3539, E139 44.5678", {{23, "latitude minutes \"39\" read as 0.00390"}}},
      {"     1             N,    3912 E139 44.5678",
       {{22, "latitude minutes \"3912\" read as 0.39120"}}},
      {"   1 2             N35 39.1234 E139 44.567x", {{2, "point number \"1 2\" read as 12"}}},
      {"     1             N35      39 E139 4a.5678",
       {{23, "latitude minutes \"39\" read as 0.00390"}}},
      {"     1             N35      39 E1x9      39", {{23, "latitude minutes \"39\""}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    const std::vector<Finding> found = notation_findings(std::string(r.line) + "\ntext\n");
    std::vector<std::pair<std::size_t, std::string>> got;
    for (const Finding& f : found) got.emplace_back(f.column, f.message);
    ASSERT_EQ(got.size(), r.found.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].first, r.found[k].first);
      EXPECT_EQ(got[k].second.substr(0, r.found[k].second.size()), r.found[k].second);
    }
  }
}

// The end mark, or the bytes after it, at the very end of the file: a finding names only a
// line the file has, the bytes after its last line feed counting as a final line.
TEST(CheckNotation, FindingsNameOnlyLinesOfTheFile) {
  struct Row {
    const char* file;
    std::size_t lines;                // lines of the file, a final one without line feed included
    std::size_t after_end_mark_line;  // 0: no finding of lines after the end mark
  };
  const Row rows[] = {
      {"\n\x1a\r", 2, 0},  // the end mark, its carriage return the last byte of the file
      {"\n\x1a", 2, 0},
      {"\n\x1a\r\n", 2, 0},
      {"\n\x1a\r\n\r", 3, 3},  // a carriage return after it, never read
      {"\n\x1a\nmore\nand more\n", 4, 3},
      {"     1             N35 39.1234 E139 44.5678\ntext\r", 2, 0},
  };
  for (const Row& r : rows) {
    const std::string file(r.file);
    SCOPED_TRACE(testing::PrintToString(file));
    FindingLog log;
    check_survey(file, log);
    std::size_t after_end_mark = 0;
    for (const Finding& f : log.listed()) {
      EXPECT_LE(f.line, r.lines) << f.message;
      if (f.kind == Kind::after_end_mark) after_end_mark = f.line;
    }
    EXPECT_EQ(after_end_mark, r.after_end_mark_line);
  }
}

}  // namespace
