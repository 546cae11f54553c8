// SPDX-License-Identifier: MIT
// How the input ends, and what the run leaves in an existing "vorda.xy".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_records.hpp"
#include "run_case.hpp"

namespace vorda_test {
namespace {

using namespace vorda_reference;

// Expected diagnostic for input that ends inside a pair; the cases pair it with status 24.
// run_case replaces "{dir}" with the program's current directory before comparing.
const std::string kEndOfFile =
    "vorda: severe (24): end-of-file during read, unit 1, file {dir}/vorda.txt";
// Expected diagnostic for status 64, which the cases expect when kRejectedPosition is read,
// whether it comes first or after earlier records.
const std::string kConversionError =
    "vorda: severe (64): input conversion error, unit 1, file {dir}/vorda.txt";
// Kept as a char so that std::string(1, kEndMark) or end_mark can be put together with the other
// input text.
constexpr char kEndMark = 26;

// Joins `times` copies of `text`; zero or a negative count gives an empty string. For example,
// repeat("ab", 3) gives "ababab".
std::string repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each input is built from position/text pairs, and `output` lists only the grid records of pairs
// that were read whole. A case that ends with status 24 still expects the records written before
// the failure, and "" where no pair was complete.
std::vector<Case> input_end_cases() {
  // One byte turned into a string so that the cases can add it before a line feed or a carriage
  // return, leave it with no line end, or put it at the start of a longer line.
  const std::string end_mark(1, kEndMark);
  // The two buffer cases use 8192 and 16384 bytes, so the unterminated last line reaches the
  // buffer's size once and then twice.
  return {
      // The end of the file ends an unterminated line as a line feed would.
      {.name = "FinalTextLineWithoutLineEnd",
       .input = pair(kTokyo) + std::string(kLima.position) + "\ntext",
       .output = grid_records({kTokyo.grid, kLima.grid})},
      // Unterminated final lines that fill the line buffer exactly once it has grown.
      {.name = "FinalTextLineOfBufferSizeWithoutLineEnd",
       .input = std::string(kTokyo.position) + "\n" + std::string(8192, 't'),
       .output = grid_records({kTokyo.grid})},
      {.name = "FinalTextLineOfTwiceBufferSizeWithoutLineEnd",
       .input = pair(kLima) + std::string(kTokyo.position) + "\n" + std::string(16384, 't'),
       .output = grid_records({kLima.grid, kTokyo.grid})},
      {.name = "LongFinalPositionRecordWithoutLineEnd",
       .input = pair(kLima) + std::string(kTokyo.position) + std::string(16384 - 43, ' '),
       .status = 24,
       .error_lines = {kEndOfFile},
       .output = grid_records({kLima.grid})},
      {.name = "FinalTextLineEndsInCarriageReturn",
       .input = pair(kTokyo) + std::string(kLima.position) + "\r\ntext\r",
       .output = grid_records({kTokyo.grid, kLima.grid})},
      {.name = "FinalPositionRecordWithoutLineEnd",
       .input = pair(kTokyo) + std::string(kLima.position),
       .status = 24,
       .error_lines = {kEndOfFile},
       .output = grid_records({kTokyo.grid})},
      {.name = "OddNumberOfLines",
       .input = pair(kTokyo) + std::string(kLima.position) + "\n",
       .status = 24,
       .error_lines = {kEndOfFile},
       .output = grid_records({kTokyo.grid})},
      // Carriage returns alone do not end lines: the whole file is one position record.
      {.name = "CarriageReturnsAloneMakeOneLine",
       .input =
           std::string(kTokyo.position) + "\rtext\r" + std::string(kLima.position) + "\rtext\r",
       .status = 24,
       .error_lines = {kEndOfFile},
       .output = ""},
      {.name = "CarriageReturnsAloneMakeOneLongLine",
       .input = repeat(std::string(kTokyo.position) + "\rtext\r", 400),
       .status = 24,
       .error_lines = {kEndOfFile},
       .output = ""},
      // A line of the single byte 26 is the end of the input.
      {.name = "EndMarkInPlaceOfPositionRecord",
       .input = pair(kTokyo) + end_mark + "\n" + pair(kRejectedPosition),
       .output = grid_records({kTokyo.grid})},
      {.name = "EndMarkWithCarriageReturn",
       .input = pair(kTokyo) + end_mark + "\r\n" + pair(kRejectedPosition),
       .output = grid_records({kTokyo.grid})},
      {.name = "EndMarkWithoutLineEnd",
       .input = pair(kTokyo) + end_mark,
       .output = grid_records({kTokyo.grid})},
      {.name = "EndMarkWithCarriageReturnWithoutLineEnd",
       .input = pair(kTokyo) + end_mark + "\r",
       .output = grid_records({kTokyo.grid})},
      {.name = "EndMarkInPlaceOfTextLine",
       .input = pair(kTokyo) + std::string(kLima.position) + "\n" + end_mark + "\n" + pair(kZone24),
       .status = 24,
       .error_lines = {kEndOfFile},
       .output = grid_records({kTokyo.grid})},
      {.name = "EndMarkWithoutLineEndInPlaceOfTextLine",
       .input = pair(kTokyo) + std::string(kLima.position) + "\n" + end_mark,
       .status = 24,
       .error_lines = {kEndOfFile},
       .output = grid_records({kTokyo.grid})},
      // Byte 26 with anything else on its line is an ordinary character (column 1 is not read).
      {.name = "EndMarkWithMoreBytesIsOrdinary",
       .input = end_mark + pair(kTokyo.position.substr(1)),
       .output = grid_records({kTokyo.grid})},
  };
}

// Reused by every input-end case; the test body only hands the row to run_case.
class InputEnd : public ::testing::TestWithParam<Case> {};
TEST_P(InputEnd, EndsTheRunAsItShould) {
  // run_case builds a fresh scratch tree for each row, so no row sees what another one left.
  run_case(GetParam());
}
// CaseName makes each row's `name` its test name, so the names have to be unique and usable as
// gtest identifiers.
INSTANTIATE_TEST_SUITE_P(EndToEnd, InputEnd, ::testing::ValuesIn(input_end_cases()), CaseName());

// These cases show how a run treats an existing "vorda.xy": a normal end cuts it down to this
// run's records, a failure before the first record leaves it untouched, and a failure after the
// first record leaves only this run's records.
std::vector<Case> old_output_cases() {
  // Five Lima records and then bytes that make no whole record. The old file is longer than any
  // new output here, so anything left behind past the new records would show up in the
  // byte-for-byte comparison.
  const std::string old_output = repeat(grid_records({kLima.grid}), 5) + "trailing bytes";
  // "x" in ShorterOldOutputIsReplaced checks the other direction: an old file shorter than the new
  // output.
  return {
      // A normal end leaves exactly this run's records.
      {.name = "EmptyInputEmptiesOldOutput", .input = "", .old_output = old_output, .output = ""},
      {.name = "EndMarkFirstEmptiesOldOutput",
       .input = std::string(1, kEndMark) + "\n" + pair(kTokyo),
       .old_output = old_output,
       .output = ""},
      {.name = "LongerOldOutputIsCutAfterLastRecord",
       .input = pair(kTokyo) + pair(kZone24),
       .old_output = old_output,
       .output = grid_records({kTokyo.grid, kZone24.grid})},
      {.name = "ShorterOldOutputIsReplaced",
       .input = pair(kTokyo) + pair(kZone24),
       .old_output = "x",
       .output = grid_records({kTokyo.grid, kZone24.grid})},
      {.name = "NewOutputOfEmptyInputIsEmpty", .input = "", .output = ""},
      // A failure before the first record leaves an existing output as it was.
      {.name = "MissingInputLeavesOldOutput",
       .input = std::nullopt,
       .old_output = old_output,
       .status = 29,
       .error_lines = {"vorda: No such file or directory",
                       "vorda: severe (29): file not found, unit 1, file {dir}/vorda.txt"},
       .output = old_output},
      {.name = "ConversionErrorFirstLeavesOldOutput",
       .input = pair(kRejectedPosition),
       .old_output = old_output,
       .status = 64,
       .error_lines = {kConversionError},
       .output = old_output},
      {.name = "MissingTextLineFirstLeavesOldOutput",
       .input = std::string(kTokyo.position) + "\n",
       .old_output = old_output,
       .status = 24,
       .error_lines = {kEndOfFile},
       .output = old_output},
      // After the first record, a failure leaves this run's records and nothing of the old.
      {.name = "FailureAfterRecordsLeavesThisRunsRecords",
       .input = pair(kTokyo) + pair(kRejectedPosition),
       .old_output = old_output,
       .status = 64,
       .error_lines = {kConversionError},
       .output = grid_records({kTokyo.grid})},
  };
}

// Same pattern as InputEnd; kept as its own suite so the names of old-output cases are grouped
// apart.
class OldOutput : public ::testing::TestWithParam<Case> {};
TEST_P(OldOutput, HoldsWhatTheRunLeaves) {
  run_case(GetParam());
}
// Both suites use the EndToEnd prefix; their different fixture names keep the full test names
// distinct.
INSTANTIATE_TEST_SUITE_P(EndToEnd, OldOutput, ::testing::ValuesIn(old_output_cases()), CaseName());

}  // namespace
}  // namespace vorda_test
