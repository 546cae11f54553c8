// SPDX-License-Identifier: MIT
// Cutting one input line of vorda-grid into columns.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorda_grid {

/// The columns of a line, read one after the other.
///
/// A line whose first comma ends a first column of one word is comma-separated, as a
/// spreadsheet writes it: each column runs to the next comma, blanks around it dropped, and
/// may be empty; a comma is never a decimal point. Any other line has its columns separated
/// by blanks and tabs (a comma in the text after them is part of that text): a run of blanks
/// is one separator, and each tab ends a cell, so that two tabs in a row, or a tab that
/// starts or ends the line, leave an empty cell as a spreadsheet's tab-separated line does.
class LineColumns {
 public:
  explicit LineColumns(std::string_view line);

  /// Reads the next column into `column`.
  /// @return false when the line holds no more columns.
  bool next(std::string_view& column);

  /// The part of the line after the columns read, from the start of the next column to the
  /// end of the line, as it stands.
  /// @return false when no column follows (a comma-separated line ending in a comma has an
  ///   empty column after it).
  bool rest(std::string_view& text) const;

  /// The number of columns read so far: after next(), the 1-based number of that column.
  int count() const { return count_; }

  /// Whether the columns are comma-separated.
  bool comma_separated() const { return comma_separated_; }

  /// The separator to write between output columns: a comma for comma-separated lines, a
  /// blank for the others.
  char separator() const { return comma_separated_ ? ',' : ' '; }

 private:
  std::string_view line_;
  std::size_t at_ = 0;  // where the next column (or its separator) starts
  bool comma_separated_;
  bool ended_ = false;  // comma-separated: the last column has been read
  int count_ = 0;
  std::size_t empty_cells_ = 0;  // empty cells still to give before the one at at_
};

}  // namespace vorda_grid
