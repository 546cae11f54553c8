// SPDX-License-Identifier: MIT
#include "finding.hpp"

#include <algorithm>

namespace vorda_check {
namespace {

// The singular is used only for exactly 1, so 0 takes the plural: "0 errors".
std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Each name is plural because it follows a count in the line about unlisted findings.
const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::unreadable_number:
      return "numbers that cannot be read";
    case Kind::missing_text_line:
      return "missing text lines";
    case Kind::end_of_input:
      return "records without their text line";
    case Kind::read_failure:
      return "read failures";
    case Kind::tab:
      return "tabs";
    case Kind::byte_order_mark:
      return "byte-order marks";
    case Kind::line_ends:
      return "carriage returns without line feeds";
    case Kind::comma_separated:
      return "comma-separated records";
    case Kind::comma:
      return "commas that move fields";
    case Kind::letter:
      return "hemisphere letters";
    case Kind::duplicate_number:
      return "repeated point numbers";
    case Kind::negative_degrees:
      return "negative degrees";
    case Kind::minutes_range:
      return "minutes outside their range";
    case Kind::beyond_limit:
      return "angles beyond their limit";
    case Kind::not_a_number:
      return "minutes that are not numbers";
    case Kind::notation:
      return "numbers read otherwise than written";
    case Kind::unread_digit:
      return "digits that are never read";
    case Kind::after_end_mark:
      return "lines after the end mark";
    case Kind::far_position:
      return "far positions";
    case Kind::zones:
      return "zone notes";
  }
  // Reached only for a value outside the enumeration.
  return "findings";
}

std::string format_finding(std::string_view file, const Finding& finding) {
  std::string text(file);
  if (finding.line > 0) {
    text += ':';
    text += std::to_string(finding.line);
    text += ':';
    text += std::to_string(finding.column);
  }
  switch (finding.severity) {
    case Severity::error:
      text += ": error: ";
      break;
    case Severity::warning:
      text += ": warning: ";
      break;
    case Severity::note:
      text += ": note: ";
      break;
  }
  text += finding.message;
  text += '\n';
  return text;
}

std::string format_summary(std::string_view file, std::size_t records, std::size_t errors,
                           std::size_t warnings) {
  std::string text(file);
  text += ": " + counted(records, "record", "records") + ", " + counted(errors, "error", "errors") +
          ", " + counted(warnings, "warning", "warnings") + '\n';
  return text;
}

// Every error and warning is counted, notes in neither; the per-kind count grows for each finding,
// and only the first `listed_` of each kind are kept. With a limit of 20, the 21st repeated point
// number raises the count but is dropped.
void FindingLog::add(Finding finding) {
  if (finding.severity == Severity::error) ++errors_;
  if (finding.severity == Severity::warning) ++warnings_;
  std::size_t& count = counts_[static_cast<std::size_t>(finding.kind)];
  ++count;
  if (count <= listed_) kept_.push_back(std::move(finding));
}

std::size_t FindingLog::unlisted(Kind kind) const noexcept {
  const std::size_t n = count(kind);
  // The count above the limit, 0 when all were kept.
  return n > listed_ ? n - listed_ : 0;
}

// The kept findings of `other` are replayed through add, so this log's own limit applies to them,
// and they are tallied per kind and severity so that the counts below add only what `other`
// counted without keeping.
void FindingLog::merge(const FindingLog& other, bool errors_as_warnings, const std::string& why) {
  std::array<std::size_t, kKinds> kept{};
  std::size_t kept_errors = 0;
  std::size_t kept_warnings = 0;
  // Each finding is copied, so `other` stays unchanged when its severity or message is altered.
  for (Finding f : other.kept_) {
    ++kept[static_cast<std::size_t>(f.kind)];
    if (f.severity == Severity::error) {
      ++kept_errors;
      if (errors_as_warnings) {
        f.severity = Severity::warning;
        f.message += why;
      }
    } else if (f.severity == Severity::warning) {
      ++kept_warnings;
    }
    add(std::move(f));
  }
  // The findings that `other` only counted.
  for (std::size_t k = 0; k < kKinds; ++k) counts_[k] += other.counts_[k] - kept[k];
  const std::size_t rest_errors = other.errors_ - kept_errors;
  const std::size_t rest_warnings = other.warnings_ - kept_warnings;
  if (errors_as_warnings) {
    // Errors that were only counted also become warnings, though their messages cannot take `why`.
    warnings_ += rest_errors + rest_warnings;
  } else {
    errors_ += rest_errors;
    warnings_ += rest_warnings;
  }
}

std::vector<Finding> FindingLog::listed() const {
  // Sorts a copy, so the kept order, which merge and the limit rely on, stays as added; the stable
  // sort keeps that order for findings at the same place.
  std::vector<Finding> sorted = kept_;
  // The survey's notes, line 0, come after the findings of the lines.
  auto place = [](const Finding& f) {
    return std::pair(f.line == 0 ? std::numeric_limits<std::size_t>::max() : f.line, f.column);
  };
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const Finding& a, const Finding& b) { return place(a) < place(b); });
  return sorted;
}

}  // namespace vorda_check
