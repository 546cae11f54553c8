// SPDX-License-Identifier: MIT
// vorda-check end to end: the built program on survey files in fresh directories.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tool_expect.hpp"
#include "tool_run.hpp"

namespace {

using namespace vorda_tools_test;

// Both program paths come from macros the build defines. Every test runs its program in a fresh
// temporary directory, so a relative name such as vorda.txt resolves there; vorda.txt is also the
// file read when no name is given.
const std::string kCheck = VORDA_CHECK_PROGRAM;
// The converter itself reads vorda.txt and writes vorda.xy in its working directory. Several tests
// run it on the very file vorda-check saw, so that both programs are held to the same reading.
const std::string kVorda = VORDA_PROGRAM;

// Every kind of finding, each at a line and column known from the record layout:
//          1         2         3         4
// 1234567890123456789012345678901234567890123
const char* const kEveryFinding =
    "     1             N35 39.1234 E139 44.5678\n"
    "clean\n"
    "     2             n35 39.2234 e139 44.6678\n"
    "lower-case letters\n"
    "     3              35 39.3234 X139 44.7678\n"
    "blank and other letter\n"
    "     2             N35 39.4234 E139 44.8678\n"
    "point number twice\n"
    "     5             N35 39.5x34 E139 44.9678\n"
    "letter in the minutes\n"
    "     6             S35 39.6234 E139 45.0678\n"
    "wrong hemisphere\n"
    "     7             N35 39.7234 E139     NaN\n"
    "longitude minutes NaN\n"
    "     8             N35 60.0000 E139 -0.5000\n"
    "minutes out of range\n"
    "     9             N35,39.8234 E139 45.1678\n"
    "comma\n"
    "    10             N-1 30.0000 E-39 45.2678\n"
    "negative degrees\n"
    "    11             N95 39.9234 E199 45.3678\n"
    "beyond 90 and 180\n"
    "    12             N35Infinity E139 45.4678\n"
    "latitude minutes infinite\n"
    "    13             N35 39.9934 E139 45.5678\n"
    "\x1a\r\n"
    "    14 after the end mark\n";

TEST(Check, EveryKindOfFindingAtItsLineAndColumn) {
  TempDir dir;
  write_file(dir.path() / "vorda.txt", kEveryFinding);
  // With no file argument, the program reads vorda.txt from the temporary directory.
  const ToolRun run = run_tool(kCheck, {}, dir.path());
  ASSERT_TRUE(run.exited);
  // The status is 2 because errors are among the findings; other tests show 1 for warnings alone
  // and 0 for none.
  EXPECT_EQ(run.status, 2);
  // Findings go to the standard output only, and the standard error stays empty even when errors
  // are found.
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> expected = {
      "vorda.txt:3:20: warning: lower-case latitude letter 'n': read as N",
      "vorda.txt:3:32: warning: lower-case longitude letter 'e': read as E",
      "vorda.txt:5:20: warning: blank latitude letter: read as N",
      "vorda.txt:5:32: warning: longitude letter 'X' is neither E nor W: read as E",
      "vorda.txt:7:2: warning: point number 2 occurs already at line 3",
      "vorda.txt:9:28: error: latitude minutes: a number cannot hold 'x' (input conversion "
      "error)",
      // The survey's positions lie 1.5 km from their nearest; these are far from every other.
      "vorda.txt:11:20: warning: position 7930 km from the nearest other position of the "
      "survey, whose positions lie 1.5 km from their nearest: a hemisphere letter or the "
      "degrees may be wrong",
      "vorda.txt:13:36: warning: longitude minutes are NaN: the grid coordinates are not "
      "numbers",
      // 60 minutes make 36 degrees: 78 km north of the rest.
      "vorda.txt:15:20: warning: position 78 km from the nearest other position of the "
      "survey, whose positions lie 1.5 km from their nearest: a hemisphere letter or the "
      "degrees may be wrong",
      "vorda.txt:15:23: warning: latitude minutes 60 are 60 or more: carry whole degrees into "
      "the degrees, the minutes are less than 60",
      "vorda.txt:15:36: warning: longitude minutes -0.5 are negative: the hemisphere letter "
      "gives the sign, the minutes are 0 or more",
      // The comma ends LATMIN at once; EW then falls on column 25 and LONDEG on 26-28.
      "vorda.txt:17:23: warning: comma ends its field early and moves the fields after it",
      "vorda.txt:17:26: error: longitude degrees: a number cannot hold '.' (input conversion "
      "error)",
      "vorda.txt:19:20: warning: position 10063 km from the nearest other position of the "
      "survey, whose positions lie 1.5 km from their nearest: a hemisphere letter or the "
      "degrees may be wrong",
      "vorda.txt:19:21: warning: negative latitude degrees: printed as asterisks, and the "
      "minutes are added to them",
      "vorda.txt:19:33: warning: negative longitude degrees: printed as asterisks, and the "
      "minutes are added to them",
      "vorda.txt:21:20: warning: position 6005 km from the nearest other position of the "
      "survey, whose positions lie 1.5 km from their nearest: a hemisphere letter or the "
      "degrees may be wrong",
      "vorda.txt:21:21: warning: latitude 95.6654 degrees beyond 90",
      "vorda.txt:21:33: warning: longitude 199.756 degrees beyond 180",
      "vorda.txt:23:23: error: latitude minutes are infinite: the projection fails",
      "vorda.txt:25:1: error: position record without its text line: the input ends after it; "
      "add the text line (end-of-file during read)",
      "vorda.txt:27:1: warning: lines after the end mark (line 26, the byte 26) are never read",
      // Zone 34 is the longitude 199.756 of line 21; line 19's negative longitude has no zone.
      "vorda.txt: note: positions in 2 grid zones: 7 in zone 24, 1 in zone 34; each is "
      "converted in its own zone, and the grid coordinates of different zones do not join",
      "vorda.txt: 13 records, 4 errors, 18 warnings",
  };
  // Comparing the whole vector also checks the order and that no further line is printed.
  EXPECT_EQ(lines_of(run.out), expected);
  // vorda.xy is the converter's output name; its absence shows the checker writes nothing beside
  // the input.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "vorda.xy")) << "it writes no file";
}

// CR LF endings, an empty text line and a last text line without any line end are all accepted,
// giving status 0 and the summary alone.
TEST(Check, CleanFileGivesTheSummaryAlone) {
  TempDir dir;
  write_file(dir.path() / "survey.txt",
             "     1             N35 39.1234 E139 44.5678\r\nTower\r\n"
             "     2             N35 39.3000 E139 44.9000\r\n\r\n"
             "     3             N35 39.2000 E139 44.6000\r\nlast, without a line end");
  // The name given on the command line, not vorda.txt, prefixes the summary.
  const ToolRun run = run_tool(kCheck, {"survey.txt"}, dir.path());
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "survey.txt: 3 records, 0 errors, 0 warnings\n");
  EXPECT_EQ(run.err, "");
}

// One lower-case letter is the only finding; it is a warning, so the status is 1.
TEST(Check, WarningsAloneEndWithStatusOne) {
  TempDir dir;
  write_file(dir.path() / "vorda.txt", "     1             n35 39.1234 E139 44.5678\ntext\n");
  const ToolRun run = run_tool(kCheck, {}, dir.path());
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  // Counts of one take the singular (1 record, 1 warning), while zero keeps the plural (0 errors).
  EXPECT_EQ(lines_of(run.out),
            (std::vector<std::string>{
                "vorda.txt:1:20: warning: lower-case latitude letter 'n': read as N",
                "vorda.txt: 1 record, 0 errors, 1 warning"}));
}

// Each row runs in its own empty directory. expect_ended is given the row's status and the starts
// of both outputs, and an empty start matches any output. Usage faults end with status 2 and a
// message on the standard error, while --help and --version answer on the standard output with
// status 0.
TEST(Check, CommandLineAndUnreadableFile) {
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out_start;  // what standard output starts with
    std::string err_start;  // what standard error starts with
  };
  // The first row needs the empty directory: without a file argument vorda.txt is read, and there
  // is none. The two-files row names the second, superfluous argument b.
  const std::vector<Row> rows = {
      {"missing default file", {}, 2, "", "vorda-check: cannot read vorda.txt: No such file"},
      {"a directory", {"."}, 2, "", "vorda-check: cannot read .: Is a directory"},
      {"unknown option", {"-x"}, 2, "", "vorda-check: unknown option -x\nUsage: vorda-check"},
      {"map without file", {"--map"}, 2, "", "vorda-check: --map needs a file name"},
      {"two files", {"a", "b"}, 2, "", "vorda-check: more than one file: b"},
      {"help",
       {"--help"},
       0,
       "Usage: vorda-check [--map MAP.svg] [--all] [--max-distance KM] [FILE | -]\n",
       ""},
      {"distance without value",
       {"--max-distance"},
       2,
       "",
       "vorda-check: --max-distance needs a distance in kilometres\n"},
      {"distance not a number",
       {"--max-distance", "5km"},
       2,
       "",
       "vorda-check: --max-distance needs a distance in kilometres, not 5km\n"},
      {"negative distance",
       {"--max-distance", "-1"},
       2,
       "",
       "vorda-check: --max-distance needs a distance in kilometres, not -1\n"},
      {"version", {"--version"}, 0, "vorda-check " VORDA_VERSION "\n", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempDir dir;
    expect_ended(run_tool(kCheck, r.arguments, dir.path()), r.status, r.out_start, r.err_start);
    // No row writes anything, neither the usage errors nor --help, so the directory stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "no file written";
  }
}

// Faults that make the fields show something else, each named for what it is, at the line
// and column where it starts, with what to do; errors exactly where vorda fails.
TEST(Check, FaultsNamedWhereTheyStart) {
  // file is the whole input, out holds every expected line of the standard output in order, and
  // status is the expected exit status of vorda-check.
  struct Row {
    const char* name;
    std::string file;
    std::vector<std::string> out;
    int status;
  };
  // This suffix closes the errors where a number cannot be converted. The carriage-return row ends
  // with (end-of-file during read) instead, and the missing-text-line error carries no suffix.
  const std::string fix = " (input conversion error)";
  // The same text serves a tab in columns that are never read, which is a warning (column 7), and
  // a tab inside the longitude degrees, which is an error (column 34) and also takes the suffix
  // fix.
  const std::string tab =
      ": vorda counts a tab as one column, not as the blanks an editor shows, so the fields "
      "after it are not where they look: write blanks instead";
  const std::string csv =
      ": comma-separated values: the file looks like a comma-separated export, but vorda "
      "reads fixed columns, not values between commas, so this record does not hold what it "
      "says: write the survey in the fixed-column layout of position records";
  // The UTF-16 text (little-endian, with its byte-order mark) of a record and a text line.
  std::string utf16 = "\xFF\xFE";
  // Each ASCII byte is followed by a zero byte, so a blank becomes the pair 32, 0, and the
  // record's 43 columns take 86 bytes after the mark.
  for (const char c : std::string("     1             N35 39.1234 E139 44.5678\nTower\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  // Literals are split before digits, as "\xA9" "78" and "\0" "78", to keep the escape from
  // swallowing those digits. The NUL row passes the length 50 (44 bytes of record and line feed, 6
  // of text line) because the string would otherwise end at the zero byte. Byte 195 and the zero
  // byte both stand in column 41, right after "44.5". With carriage returns alone the file is one
  // line, so one record is counted and the fault is placed at column 44.
  const std::vector<Row> rows = {
      {"UTF-16 text",
       utf16,
       {"vorda.txt:1:1: error: UTF-16 byte-order mark: the file is UTF-16 text, two bytes to a "
        "character, which vorda reads one byte to a column: save the file as plain text "
        "(ASCII)" +
            fix,
        "vorda.txt: 1 record, 1 error, 0 warnings"},
       2},
      {"byte that is not ASCII",
       "     1             N35 39.1234 E139 44.5\xC3\xA9"
       "78\nShiba\n",
       {"vorda.txt:1:41: error: longitude minutes: a number cannot hold byte 195, which is not "
        "ASCII: write the record in plain ASCII" +
            fix,
        "vorda.txt: 1 record, 1 error, 0 warnings"},
       2},
      {"tab among the columns never read",
       "     1\tN35 39.1234 E139 44.5678\nShiba\n",
       {"vorda.txt:1:7: warning: tab in column 7" + tab,
        "vorda.txt: 1 record, 0 errors, 1 warning"},
       1},
      {"tab in a number",
       "     1             N35 39.1234 E1\t9 44.5678\nShiba\n",
       {"vorda.txt:1:34: error: tab in column 34" + tab + fix,
        "vorda.txt: 1 record, 1 error, 0 warnings"},
       2},
      {"byte-order mark",
       "\xEF\xBB\xBF     1             N35 39.1234 E139 44.5678\nShiba\n",
       {"vorda.txt:1:1: error: byte-order mark (the bytes 239 187 191 that spreadsheet "
        "programs write first) moves this record 3 columns to the right: save the file as "
        "plain text without it" +
            fix,
        "vorda.txt: 1 record, 1 error, 0 warnings"},
       2},
      {"NUL byte",
       std::string("     1             N35 39.1234 E139 44.5\0"
                   "78\nShiba\n",
                   50),
       {"vorda.txt:1:41: error: longitude minutes: a number cannot hold a NUL byte (byte 0): "
        "the file is not plain text, or damaged; save it as plain text" +
            fix,
        "vorda.txt: 1 record, 1 error, 0 warnings"},
       2},
      {"carriage returns without line feeds",
       "     1             N35 39.1234 E139 44.5678\rShiba\r"
       "     2             N35 39.2234 E139 44.6678\rGate\r",
       {"vorda.txt:1:44: error: carriage return without a line feed: lines that end in a "
        "carriage return alone are one line to vorda, which ends lines at line feeds: save "
        "the file with line feeds (LF or CR LF) (end-of-file during read)",
        "vorda.txt: 1 record, 1 error, 0 warnings"},
       2},
      {"missing text line",
       "     1             N35 39.1234 E139 44.5678\nMarker A\n"
       "     2             N35 39.2234 E139 44.6678\n"
       "     3             N35 39.3234 E139 44.7678\nMarker C\n"
       "     4             N35 39.4234 E139 44.8678\nMarker D\n",
       {"vorda.txt:4:1: error: position record where the text line of the record at line 3 is "
        "due: that text line is missing, and vorda reads the lines from here in the wrong "
        "roles; add the text line after line 3",
        "vorda.txt: 4 records, 1 error, 0 warnings"},
       2},
      {"missing text line of the last record",
       "     1             N35 39.1234 E139 44.5678\nMarker A\n"
       "     2             N35 39.2234 E139 44.6678\n"
       "     3             N35 39.3234 E139 44.7678\n",
       {"vorda.txt:4:1: warning: the last line holds a position record, but vorda reads it as "
        "the text line of the record at line 3 and does not convert it: add the text line "
        "that is missing",
        "vorda.txt: 2 records, 0 errors, 1 warning"},
       1},
      {"comma-separated values",
       "1,N,35,39.1234,E,139,44.5678\nShiba\n2,N,35,39.2234,E,139,44.6678\nGate\n",
       {"vorda.txt:1:2: warning" + csv, "vorda.txt:3:2: warning" + csv,
        "vorda.txt: 2 records, 0 errors, 2 warnings"},
       1},
      {"ninth character of the minutes",
       "     1             N35 39.12345E139 44.5678\nShiba\n",
       {"vorda.txt:1:31: warning: latitude minutes run on into column 31, which is never "
        "read: the '5' there is dropped; fit the minutes into columns 23 to 30 (4 decimals at "
        "most)",
        "vorda.txt: 1 record, 0 errors, 1 warning"},
       1},
      {"text lines that repeat their records are no fault",
       "     1             N35 39.1234 E139 44.5678\n     1             N35 39.1234 E139 44.5678\n"
       "     2             N35 39.2234 E139 44.6678\n     2             N35 39.2234 E139 44.6678\n",
       {"vorda.txt: 2 records, 0 errors, 0 warnings"},
       0},
  };
  // Each fault is checked twice: once for the checker's findings and status, and once for whether
  // vorda itself fails on the same file.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempDir dir;
    write_file(dir.path() / "vorda.txt", r.file);
    // Every row's file is named vorda.txt, so both programs run without arguments and read it.
    const ToolRun check = run_tool(kCheck, {}, dir.path());
    ASSERT_TRUE(check.exited);
    EXPECT_EQ(lines_of(check.out), r.out);
    EXPECT_EQ(check.status, r.status);
    const ToolRun vorda = run_tool(kVorda, {}, dir.path());
    ASSERT_TRUE(vorda.exited);
    // The checker's status 2, meaning any error, must coincide with vorda ending with a nonzero
    // status, and warnings alone must leave vorda succeeding. In the last row the repeated lines
    // are read as text lines, so neither a fault nor a repeated point number is reported.
    EXPECT_EQ(check.status == 2, vorda.status != 0) << vorda.err;
  }
}

// Twenty findings of a kind, then the count of the rest; --all lists them all. The standard
// input is read for "-" and named <stdin>.
TEST(Check, ListingLimitAndStandardInput) {
  // All 26 records are numbered 7, with latitude minutes 39.1000 to 39.1025 so that no two
  // positions coincide; 25 of them repeat the first record's number.
  std::string survey;
  for (int i = 0; i < 26; ++i)
    survey += "     7             N35 39." + std::to_string(1000 + i) + " E139 44.5678\nT\n";
  TempDir dir;
  // The argument - makes the program read the string given to run_tool as its standard input, and
  // the findings name it <stdin>.
  const ToolRun limited = run_tool(kCheck, {"-"}, dir.path(), survey);
  ASSERT_TRUE(limited.exited);
  EXPECT_EQ(limited.status, 1);
  const std::vector<std::string> lines = lines_of(limited.out);
  ASSERT_EQ(lines.size(), 22u) << limited.out;
  EXPECT_EQ(lines.front(), "<stdin>:3:2: warning: point number 7 occurs already at line 1");
  EXPECT_EQ(lines[19], "<stdin>:41:2: warning: point number 7 occurs already at line 1");
  EXPECT_EQ(lines[20], "<stdin>: 5 more repeated point numbers not listed (--all lists every one)");
  // All 25 repeats count as warnings, whether listed or not.
  EXPECT_EQ(lines[21], "<stdin>: 26 records, 0 errors, 25 warnings");

  write_file(dir.path() / "survey.txt", survey);
  const ToolRun all = run_tool(kCheck, {"--all", "survey.txt"}, dir.path());
  ASSERT_TRUE(all.exited);
  EXPECT_EQ(all.status, 1);
  const std::vector<std::string> every = lines_of(all.out);
  ASSERT_EQ(every.size(), 26u);
  EXPECT_EQ(every[24], "survey.txt:51:2: warning: point number 7 occurs already at line 1");
  EXPECT_EQ(every[25], "survey.txt: 26 records, 0 errors, 25 warnings");
}

// A survey across a zone boundary gets one note with the positions per zone, which leaves
// the exit status alone; --max-distance moves the distance below which nothing is far.
TEST(Check, ZonesNoteAndMaxDistance) {
  // Five points each side of 138 degrees east, 60 m apart, and one 3.0 km north of them.
  const std::string survey =
      "     1             N35 39.1234 E137 59.7800\nT\n"
      "     2             N35 39.1234 E137 59.8200\nT\n"
      "     3             N35 39.1234 E137 59.8600\nT\n"
      "     4             N35 39.1234 E137 59.9000\nT\n"
      "     5             N35 39.1234 E137 59.9400\nT\n"
      "     6             N35 39.1234 E138  0.0200\nT\n"
      "     7             N35 39.1234 E138  0.0600\nT\n"
      "     8             N35 39.1234 E138  0.1000\nT\n"
      "     9             N35 39.1234 E138  0.1400\nT\n"
      "    10             N35 39.1234 E138  0.1800\nT\n"
      "    11             N35 40.7434 E138  0.0200\nT\n";
  TempDir dir;
  write_file(dir.path() / "vorda.txt", survey);
  // The expected zone numbers agree with six-degree bands in which zone 24 starts at 138 degrees
  // east, so the five points west of it fall in zone 23. The same bands put 199.756 degrees in
  // zone 34, as in the first test.
  const std::string note =
      "vorda.txt: note: positions in 2 grid zones: 5 in zone 23, 6 in zone 24; each is "
      "converted in its own zone, and the grid coordinates of different zones do not join";
  const ToolRun plain = run_tool(kCheck, {}, dir.path());
  ASSERT_TRUE(plain.exited);
  // The status is 0 although a note is printed: the note is no finding, and at the default limit
  // 3.0 km is not far. The 1.62-minute latitude step of point 11 makes about 3.0 km, and the
  // 0.04-minute longitude steps make about 60 m at this latitude.
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(lines_of(plain.out),
            (std::vector<std::string>{note, "vorda.txt: 11 records, 0 errors, 0 warnings"}));
  const ToolRun near = run_tool(kCheck, {"--max-distance", "2"}, dir.path());
  ASSERT_TRUE(near.exited);
  EXPECT_EQ(near.status, 1);
  EXPECT_EQ(lines_of(near.out),
            (std::vector<std::string>{
                "vorda.txt:21:20: warning: position 3.0 km from the nearest other position of "
                "the survey, whose positions lie 60 m from their nearest: a hemisphere letter "
                "or the degrees may be wrong",
                note, "vorda.txt: 11 records, 0 errors, 1 warning"}));
}

// An error of vorda-check is exactly what ends vorda's run with a failure: both programs on
// the same one-record files.
TEST(Check, ErrorsAreExactlyTheFailuresOfVorda) {
  // Each file is one case: readable but odd values, text-line and end-mark situations, or
  // conversion failures. The comments name what each file holds; the expected outcome is taken
  // from running vorda.
  const char* const files[] = {
      "     1             N35 39.1234 E139 44.5678\ntext\n",
      "     1             N35 39.1234 E139 44.5678\n",            // no text line
      "     1             N35 39.12a4 E139 44.5678\ntext\n",      // a letter
      "     1             N35     NaN E139 44.5678\ntext\n",      // latitude minutes NaN
      "     1             N35Infinity E139 44.5678\ntext\n",      // latitude minutes infinite
      "     1             N35 39.1234 E139     NaN\ntext\n",      // longitude minutes NaN
      "     1             N35 39.1234 E139Infinity\ntext\n",      // longitude minutes infinite
      "     1             N95 99.1234 w999 -4.5678\ntext\n",      // odd values, all readable
      "     1             N35 39.1234 E139 NaN    \ntext\n",      // a word and blanks
      "1,2,3,4,5,6,7,8,9,0,1,2,3,4,5,6,7,8,9,0,1,2,3,4\ntext\n",  // commas everywhere
      "     1             N35 39.1234 E1\t9 44.5678\ntext\n",     // a tab
      "\x1a\n     1             N35 39.1234 E1x9 44.5678\n",      // nothing before the end
      // A text line missing: vorda reads the later lines in the wrong roles, and ends well
      // or not by what they hold.
      "     1             N35 39.1234 E139 44.5678\nA\n     2             N35 39.2234 E139 "
      "44.6678\n     3             N35 39.3234 E139 44.7678\nC\n\n",
      "     1             N35 39.1234 E139 44.5678\nA\n     2             N35 39.2234 E139 "
      "44.6678\n     3             N35 39.3234 E139 44.7678\nC\n",
      "     1             N35 39.1234 E139 44.5678\nA\n     2             N35 39.2234 E139 "
      "44.6678\n     3             N35 39.3234 E139 44.7678\nCx\n     4             N35 39.1234 "
      "E139 44.5678\nD\n",
      "     2             N35 39.2234 E139 44.6678\n\n     1             N35 39.1234 E139 "
      "44.5678\n     1             N35 39.1234 E139 44.5678\n\n\n",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    TempDir dir;
    write_file(dir.path() / "vorda.txt", file);
    const ToolRun check = run_tool(kCheck, {}, dir.path());
    const ToolRun vorda = run_tool(kVorda, {}, dir.path());
    ASSERT_TRUE(check.exited);
    ASSERT_TRUE(vorda.exited);
    // The only expectation is that the checker reports an error exactly when vorda fails; both
    // outputs are printed for a case that differs.
    EXPECT_EQ(check.status == 2, vorda.status != 0) << check.out << vorda.err;
  }
}

// Numbers that vorda reads as another value than they look: vorda-check names the value,
// and vorda, run on the same file, writes that very value into its grid record.
//          1         2         3         4
// 1234567890123456789012345678901234567890123
const char* const kNotations =
    "     1             N35      39 E139 44.5678\n"
    "minutes without a point\n"
    "     2             N35   39 12 E139 44.5678\n"
    "blanks between digits\n"
    "     3             N35       - E139 44.5678\n"
    "no digit\n"
    "     4             N35     +-1 E139   39.5-\n"
    "a second sign, a sign after the digits\n"
    "     5             N35     inf E139  44.5D1\n"
    "a leading part of Infinity, an exponent\n"
    "     6             N35 39.1234 E139\v44.5678\n"
    "a vertical tab\n"
    "   1 2             N35 39.1234 E1 9 44.5678\n"
    "blanks in the point number and the degrees\n";

// The ruler puts the latitude minutes in columns 23 to 30 and the longitude minutes in 36 to 43,
// where the findings point.
TEST(Check, NotationsNamedWithTheValueVordaReads) {
  TempDir dir;
  write_file(dir.path() / "vorda.txt", kNotations);
  const ToolRun check = run_tool(kCheck, {"--max-distance", "20000"}, dir.path());
  ASSERT_TRUE(check.exited);
  // Every notation is read as some value, so all findings are warnings: 7 records and 11 warnings,
  // with the zone note uncounted.
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err, "");
  // This advice closes each notation finding except the vertical tab, the point number, the
  // degrees and the range warning; the first finding adds the example 39.0.
  const std::string tail = "; write the minutes as digits with one decimal point";
  // Worked values: "39" without a point takes its last 4 digits as decimals, giving 0.0039. "39
  // 12" with the blank dropped is 3912, read as 0.3912. "44.5D1" is 44.5 times 10, giving 445,
  // which also triggers the range warning.
  const std::vector<std::string> expected = {
      "vorda.txt:1:23: warning: latitude minutes \"39\" read as 0.00390: without a decimal point "
      "the last 4 digits are decimals" +
          tail + ": 39.0 for 39 minutes",
      "vorda.txt:3:23: warning: latitude minutes \"39 12\" read as 0.39120: blanks between "
      "digits are ignored; without a decimal point the last 4 digits are decimals" +
          tail,
      "vorda.txt:5:23: warning: latitude minutes \"-\" read as 0.00000: a number without digits "
      "is 0" +
          tail,
      "vorda.txt:7:23: warning: latitude minutes \"+-1\" read as 0.00000: the second sign '-' "
      "starts an exponent; a number without digits before its exponent is 0" +
          tail,
      "vorda.txt:7:36: warning: longitude minutes \"39.5-\" read as 39.50000: the sign '-' "
      "after the digits starts an exponent" +
          tail,
      "vorda.txt:9:23: warning: latitude minutes \"inf\" read as 0.00000: a leading part of "
      "\"Infinity\" or \"NaN\" is 0" +
          tail,
      "vorda.txt:9:36: warning: longitude minutes \"44.5D1\" read as 445.00000: 'D' starts an "
      "exponent" +
          tail,
      "vorda.txt:9:36: warning: longitude minutes 445 are 60 or more: carry whole degrees into "
      "the degrees, the minutes are less than 60",
      "vorda.txt:11:36: warning: longitude minutes \"44.5678\" read as 44.56780: a vertical tab "
      "(byte 11) before the number is skipped; write blanks instead",
      "vorda.txt:13:2: warning: point number \"1 2\" read as 12: blanks between digits are "
      "ignored; write the number without blanks",
      "vorda.txt:13:33: warning: longitude degrees \"1 9\" read as 19: blanks between digits "
      "are ignored; write the degrees without blanks",
      "vorda.txt: note: positions in 3 grid zones: 1 in zone 4, 5 in zone 24, 1 in zone 25; each "
      "is converted in its own zone, and the grid coordinates of different zones do not join",
      "vorda.txt: 7 records, 0 errors, 11 warnings",
  };
  EXPECT_EQ(lines_of(check.out), expected);

  // The converter must succeed on the same file, so that each value named above can be looked up
  // in its output.
  const ToolRun vorda = run_tool(kVorda, {}, dir.path());
  ASSERT_TRUE(vorda.exited);
  ASSERT_EQ(vorda.status, 0) << vorda.err;
  const std::vector<std::string> records = lines_of(read_file(dir.path() / "vorda.xy"));
  // Each field's columns in the grid record; the integers compared as numbers, as the grid
  // record writes degrees with three digits.
  struct Field {
    const char* name;
    std::size_t first, width;
    bool integer;
  };
  // The offsets follow the converted line in the next test: "       1" fills columns 0-7, N sits
  // at 9, "035" at 10-12, the minutes are right-aligned in 13-22, E sits at 24, the degrees at
  // 25-27 and the minutes at 28-37.
  const Field fields[] = {{"point number", 0, 8, true},
                          {"latitude degrees", 10, 3, true},
                          {"latitude minutes", 13, 10, false},
                          {"longitude degrees", 25, 3, true},
                          {"longitude minutes", 28, 10, false}};
  std::size_t compared = 0;
  // Only findings that quote the notation, marked by a quote before " read as ", name a value; the
  // 445 range finding and the note are skipped.
  for (const std::string& finding : lines_of(check.out)) {
    const std::size_t read_as = finding.find("\" read as ");
    if (read_as == std::string::npos) continue;
    SCOPED_TRACE(finding);
    // stoul stops at the second colon, so "vorda.txt:13:2: ..." gives 13.
    const std::size_t line = std::stoul(finding.substr(finding.find(':') + 1));
    // 10 is the length of the quote plus " read as ". The value runs to the next colon, as 0.00390
    // in "read as 0.00390: without ...".
    const std::string value =
        finding.substr(read_as + 10, finding.find(':', read_as) - read_as - 10);
    // Notation findings stand on position lines, which are odd because a text line follows each
    // record.
    ASSERT_EQ(line % 2, 1U);
    ASSERT_LT(line / 2, records.size());
    const std::string& record = records[line / 2];
    const std::string message = finding.substr(finding.find("warning: ") + 9);
    bool known = false;
    for (const Field& f : fields) {
      // rfind with start 0 tests whether the message begins with the field name, such as "latitude
      // minutes".
      if (message.rfind(f.name, 0) != 0) continue;
      known = true;
      std::string written = record.substr(f.first, f.width);
      // Leading blanks are removed because the minutes are right-aligned in their ten columns, as
      // in "  39.12340".
      written.erase(0, written.find_first_not_of(' '));
      // Degrees are written with three digits, "019" for 19, so integers are compared as numbers.
      if (f.integer)
        EXPECT_EQ(std::stol(written), std::stol(value));
      else
        EXPECT_EQ(written, value);
    }
    EXPECT_TRUE(known);
    ++compared;
  }
  // Ten quoted findings: five latitude minutes, three longitude minutes, one point number and one
  // longitude degrees. A smaller count would mean some findings escaped the comparison.
  EXPECT_EQ(compared, 10U);
}

// vorda --help and --version answer on the standard output and touch no file; any other
// command line still runs the conversion.
TEST(VordaCommandLine, HelpAndVersionTouchNoFile) {
  struct Row {
    std::vector<std::string> arguments;
    bool answers;
    std::string out_start;
  };
  // Only --help or --version standing alone answer. The pair of them, -h, --HELP and help run the
  // conversion, and the empty out_start matches whatever they print.
  const Row rows[] = {
      {{"--help"}, true, "Usage: vorda\n"},
      {{"--version"}, true, "vorda " VORDA_VERSION "\n"},
      {{"--help", "--version"}, false, ""},
      {{"-h"}, false, ""},
      {{"--HELP"}, false, ""},
      {{"help"}, false, ""},
  };
  const std::string input = "     1             N35 39.1234 E139 44.5678\ntext\n";
  const std::string old_output = "old content\n";
  // This is what converting the input record writes, ending in CR LF; every non-answering row must
  // replace the old vorda.xy with it.
  const std::string converted =
      "       1 N035  39.12340 E139  44.56780       3946085.401    24386192.661\r\n";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.arguments.front());
    TempDir dir;
    write_file(dir.path() / "vorda.txt", input);
    // The old vorda.xy shows whether the run rewrote it: the answering rows must leave it
    // untouched.
    write_file(dir.path() / "vorda.xy", old_output);
    // Every row ends with status 0 and an empty standard error, the conversions as well as the
    // answers.
    expect_ended(run_tool(kVorda, r.arguments, dir.path()), 0, r.out_start, "");
    EXPECT_EQ(read_file(dir.path() / "vorda.xy"), r.answers ? old_output : converted);
    // The input is never altered.
    EXPECT_EQ(read_file(dir.path() / "vorda.txt"), input);
  }
  // Without any file around, --help creates none.
  TempDir empty;
  // With neither vorda.txt nor vorda.xy present, --help still succeeds and creates no file.
  const ToolRun run = run_tool(kVorda, {"--help"}, empty.path());
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::filesystem::is_empty(empty.path()));
}

}  // namespace
