// SPDX-License-Identifier: MIT
// Whole runs that end normally: every position record becomes its grid record, byte for byte,
// with nothing on either output stream and status 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_records.hpp"
#include "run_case.hpp"

namespace vorda_test {
namespace {

using namespace vorda_reference;

// A run that converts `input` into exactly `records`.
Case converts(const char* name, std::string input, std::string records) {
  return {.name = name, .input = std::move(input), .output = std::move(records)};
}

// Every reference record, each in a run of its own: the position record and a text line.
std::vector<Case> record_cases() {
  std::vector<Case> cases;
  for (const ReferenceRecord& record : kReferenceRecords)
    cases.push_back(converts(record.name, pair(record), grid_records({record.grid})));
  return cases;
}

class RecordConversion : public ::testing::TestWithParam<Case> {};
TEST_P(RecordConversion, WritesTheGridRecord) {
  run_case(GetParam());
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, RecordConversion, ::testing::ValuesIn(record_cases()),
                         CaseName());

// The reference positions, cycled, each followed by a text line of a length that changes from
// pair to pair, so that line ends fall at every place of the 8192-byte read blocks.
Case many_pairs(const char* name, std::string_view line_end, std::size_t count) {
  const ReferenceRecord cycle[] = {kTokyo,    kZone24,   kLima,        kLowerCase,
                                   kWestZero, kEastZero, kZoneBoundary};
  std::string input;
  std::string records;
  for (std::size_t i = 0; i < count; ++i) {
    const ReferenceRecord& example = cycle[i % std::size(cycle)];
    input += example.position;
    input += std::string((i * 13) % 29, ' ');  // columns behind the layout are not read
    input += line_end;
    input += std::string((i * 97) % 611, 't');
    input += line_end;
    records += grid_records({example.grid});
  }
  return converts(name, std::move(input), std::move(records));
}

std::vector<Case> framing_cases() {
  const std::string long_text(20000, 'x');
  const std::string long_position = std::string(kTokyo.position) + std::string(30000, '9');
  return {
      many_pairs("LineFeedEndsLines", "\n", 400),
      many_pairs("CarriageReturnLineFeedEndsLines", "\r\n", 400),
      converts(
          "MixedLineEnds",
          std::string(kTokyo.position) + "\r\ntext\n" + std::string(kLima.position) + "\ntext\r\n",
          grid_records({kTokyo.grid, kLima.grid})),
      converts("LinesLongerThanTheBuffer",
               pair(kTokyo, long_text) + long_position + "\n" + long_text + long_text + "\n" +
                   pair(kLima),
               grid_records({kTokyo.grid, kTokyo.grid, kLima.grid})),
      // Even places hold text lines: whatever they hold, they are never interpreted.
      converts("TextLineNeverInterpreted",
               pair(kTokyo, "     9             N3512a.9,, E1x9 4\t.5678") +
                   pair(kLima, std::string(kLowerCase.position)),
               grid_records({kTokyo.grid, kLima.grid})),
      converts("EmptyInput", std::string(), std::string()),
  };
}

class LineFraming : public ::testing::TestWithParam<Case> {};
TEST_P(LineFraming, ConvertsEveryPair) {
  run_case(GetParam());
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, LineFraming, ::testing::ValuesIn(framing_cases()), CaseName());

}  // namespace
}  // namespace vorda_test
