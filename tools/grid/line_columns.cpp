// SPDX-License-Identifier: MIT
#include "line_columns.hpp"

namespace vorda_grid {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t';
}

// Whether the line's columns are separated by commas: it holds a comma, and its first column,
// before that comma, is one word or does not start as a number does ("Tokyo tower,N35.5,...").
// A line of blank-separated numbers with a comma in a note after them ("35.6 139.7 Tower,
// east") is no comma-separated line.
bool commas_separate(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  std::string_view first = line.substr(0, comma);
  while (!first.empty() && first.front() == ' ') first.remove_prefix(1);
  while (!first.empty() && first.back() == ' ') first.remove_suffix(1);
  return first.find_first_of(" \t") == std::string_view::npos ||
         std::string_view("0123456789+-.").find(first.front()) == std::string_view::npos;
}

}  // namespace

LineColumns::LineColumns(std::string_view line)
    : line_(line), comma_separated_(commas_separate(line)) {}

bool LineColumns::next(std::string_view& column) {
  if (comma_separated_) {
    if (ended_) return false;
    std::size_t end = line_.find(',', at_);
    if (end == std::string_view::npos) {
      end = line_.size();
      ended_ = true;
    }
    std::size_t begin = at_;
    std::size_t last = end;
    // Blanks around the value go; a tab stays, to be named if it is where a number should be.
    while (begin < last && line_[begin] == ' ') ++begin;
    while (last > begin && line_[last - 1] == ' ') --last;
    column = line_.substr(begin, last - begin);
    at_ = ended_ ? end : end + 1;
    ++count_;
    return true;
  }
  if (empty_cells_ == 0) {
    // A run of blanks and tabs: a run of blanks is one separator, each tab ends a cell, so that
    // tabs in a row, and a tab that starts or ends the line, leave empty cells between them.
    std::size_t tabs = 0;
    while (at_ < line_.size() && is_space(line_[at_])) tabs += line_[at_++] == '\t';
    if (at_ == line_.size()) {
      empty_cells_ = count_ == 0 ? 0 : tabs;
    } else {
      empty_cells_ = count_ == 0 ? tabs : (tabs == 0 ? 0 : tabs - 1);
    }
  }
  if (empty_cells_ > 0) {
    --empty_cells_;
    column = line_.substr(at_, 0);
    ++count_;
    return true;
  }
  if (at_ == line_.size()) return false;
  std::size_t end = at_;
  while (end < line_.size() && !is_space(line_[end])) ++end;
  column = line_.substr(at_, end - at_);
  at_ = end;
  ++count_;
  return true;
}

bool LineColumns::rest(std::string_view& text) const {
  std::size_t begin = at_;
  if (comma_separated_) {
    if (ended_) return false;
    while (begin < line_.size() && line_[begin] == ' ') ++begin;
    text = line_.substr(begin);
    return true;
  }
  while (begin < line_.size() && is_space(line_[begin])) ++begin;
  text = line_.substr(begin);
  return !text.empty();
}

}  // namespace vorda_grid
