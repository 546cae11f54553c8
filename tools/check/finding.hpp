// SPDX-License-Identifier: MIT
// One finding of a survey check: where in the file, how grave, and what; and the log that
// keeps the findings of a run for the report.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vorda_check {

enum class Severity {
  error,    ///< vorda's run would end with a failure here
  warning,  ///< vorda converts it without a word, but a surveyor wants to see it
  note,     ///< about the survey as a whole; changes no exit status
};

/// What a finding is about; the report lists at most a number of findings of each kind.
enum class Kind {
  unreadable_number,  ///< a numeric field holds what no number can hold
  missing_text_line,  ///< the pairing of position records and text lines breaks
  end_of_input,       ///< the input ends where a text line is due
  read_failure,       ///< the file could not be read to its end
  tab,                ///< a tab among the columns that are read
  byte_order_mark,    ///< bytes that editors and spreadsheets write first
  line_ends,          ///< carriage returns that end no line
  comma_separated,    ///< a record written as comma-separated values
  comma,              ///< a comma that moves the later fields
  letter,             ///< a hemisphere letter other than the upper-case two
  duplicate_number,   ///< a point number used before
  negative_degrees,   ///< degrees below 0
  minutes_range,      ///< minutes below 0 or of 60 and more
  beyond_limit,       ///< a latitude beyond 90 or a longitude beyond 180 degrees
  not_a_number,       ///< minutes that are NaN or infinite
  notation,           ///< a number that vorda reads as another value than it looks
  unread_digit,       ///< a digit in a column that is never read
  after_end_mark,     ///< lines after the end mark
  far_position,       ///< a position far from every other one
  zones,              ///< the grid zones of the survey
};
inline constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::zones) + 1;

/// The kind in the plural, as the line that counts the unlisted ones names it.
const char* kind_name(Kind kind);

struct Finding {
  std::size_t line;    ///< 1-based line of the file; 0 for the survey as a whole
  std::size_t column;  ///< 1-based column, counted in bytes
  Severity severity;
  Kind kind;
  std::string message;
};

/// The finding as compilers print theirs, so that editors jump to it:
/// "FILE:LINE:COLUMN: error: MESSAGE" or "... warning: ...", with a line feed; a finding on
/// the survey as a whole is "FILE: note: MESSAGE".
std::string format_finding(std::string_view file, const Finding& finding);

/// The summary line, e.g. "vorda.txt: 120 records, 1 error, 2 warnings", with a line feed.
std::string format_summary(std::string_view file, std::size_t records, std::size_t errors,
                           std::size_t warnings);

/// The findings of a run: all of them counted, the first `listed` of each kind kept for the
/// report, so that a file with a million repeated point numbers costs no memory for them.
class FindingLog {
 public:
  static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

  explicit FindingLog(std::size_t listed = kUnlimited) : listed_(listed) {}

  void add(Finding finding);

  /// Findings of each kind kept for the report.
  std::size_t limit() const noexcept { return listed_; }
  std::size_t errors() const noexcept { return errors_; }
  std::size_t warnings() const noexcept { return warnings_; }
  /// Findings of `kind` found, listed or not.
  std::size_t count(Kind kind) const noexcept { return counts_[static_cast<std::size_t>(kind)]; }
  /// Findings of `kind` found but not kept.
  std::size_t unlisted(Kind kind) const noexcept;

  /// Adds the findings of `other`, listed and counted; with `errors_as_warnings`, its errors
  /// become warnings, `why` appended to their messages.
  void merge(const FindingLog& other, bool errors_as_warnings, const std::string& why);

  /// The kept findings ordered by line and column (the survey's notes last); for findings at
  /// the same place, in the order they were added.
  std::vector<Finding> listed() const;

 private:
  std::size_t listed_;
  std::vector<Finding> kept_;
  std::array<std::size_t, kKinds> counts_{};
  std::size_t errors_ = 0;
  std::size_t warnings_ = 0;
};

}  // namespace vorda_check
