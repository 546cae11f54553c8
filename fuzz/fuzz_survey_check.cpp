// SPDX-License-Identifier: MIT
// Fuzz target: vorda-check's survey check on the fuzz input as the contents of a file.
//
// Checked beyond the absence of crashes and of undefined behaviour:
// - every finding on a line names a line of the input and a column from 1 to one past the
//   line's last byte (line feed excluded), or, for a field of a record that the line ends
//   before, the field's own column within the record layout; a finding on the survey as a
//   whole has line and column 0 and is a note;
// - the check finds an error exactly when vorda's own conversion of the same bytes (its
//   line reader and conversion driver) ends with a failure, so that vorda-check's exit
//   status says whether vorda's run would fail;
// - a log that keeps one finding of each kind counts the same errors and warnings as one
//   that keeps them all, and the same number of records is read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_source.hpp"
#include "files/channel_failure.hpp"
#include "files/line_reader.hpp"
#include "files/record_writer.hpp"
#include "finding.hpp"
#include "fuzz_check.hpp"
#include "geodesy/errors.hpp"
#include "run/conversion.hpp"
#include "survey_check.hpp"

namespace {

// Columns of the position record layout: a field that a short line lacks is named at its
// column there.
constexpr std::size_t kLayoutColumns = 44;

class MemorySource final : public vorda::ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}

  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    const std::size_t n = size < rest_.size() ? size : rest_.size();
    for (std::size_t k = 0; k < n; ++k) buffer[k] = rest_[k];
    rest_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string_view rest_;
};

class DiscardingWriter final : public vorda::RecordWriter {
 public:
  void write_record(const char*, std::size_t) override {}
};

// Whether vorda's conversion of `input` ends with a failure.
bool vorda_fails(std::string_view input) {
  MemorySource source(input);
  vorda::LineReader reader(source);
  DiscardingWriter writer;
  try {
    vorda::convert(reader, {1, "vorda.txt"}, writer);
  } catch (const vorda::ChannelFailure&) {
    return true;
  } catch (const geodesy::Error&) {
    return true;
  }
  return false;
}

// The length in bytes of each line of the input, as a line reader cuts it: at each line
// feed, the bytes after the last one forming a final line.
std::vector<std::size_t> line_lengths(std::string_view input) {
  std::vector<std::size_t> lengths;
  while (!input.empty()) {
    const std::size_t lf = input.find('\n');
    if (lf == std::string_view::npos) {
      lengths.push_back(input.size());
      break;
    }
    lengths.push_back(lf);
    input.remove_prefix(lf + 1);
  }
  return lengths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  vorda_check::FindingLog all;
  const vorda_check::SurveyCheck check = vorda_check::check_survey(input, all);

  const std::vector<std::size_t> lengths = line_lengths(input);
  for (const vorda_check::Finding& finding : all.listed()) {
    const std::string where = std::to_string(finding.line) + ":" + std::to_string(finding.column) +
                              ": " + finding.message;
    if (finding.line == 0) {
      FUZZ_CHECK(finding.column == 0 && finding.severity == vorda_check::Severity::note, where);
      continue;
    }
    FUZZ_CHECK(finding.line <= lengths.size(), where);
    const std::size_t last = std::max(lengths[finding.line - 1] + 1, kLayoutColumns);
    FUZZ_CHECK(finding.column >= 1 && finding.column <= last, where);
    FUZZ_CHECK(finding.severity != vorda_check::Severity::note, where);
  }
  FUZZ_CHECK(check.records <= lengths.size(), input);

  FUZZ_CHECK((all.errors() > 0) == vorda_fails(input), input);

  vorda_check::FindingLog few(1);
  const vorda_check::SurveyCheck again = vorda_check::check_survey(input, few);
  FUZZ_CHECK(few.errors() == all.errors() && few.warnings() == all.warnings(), input);
  FUZZ_CHECK(again.records == check.records, input);
  return 0;
}
