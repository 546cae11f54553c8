// Reading a whole position record at once when it is written in the plain notations.
//
// Nearly every position record has its numeric fields in one of a few shapes: blanks, then
// digits, and in a fixed-point field perhaps a decimal point among them and blanks after the
// decimals ("    1", " 5", "  391234", " 39.1234", "39.1    "). Such a record is read here
// from its 43 columns in one go: the kind of every column (digit, blank, point, other) is
// found at once, the shapes of the five fields are checked on those kinds with a few
// operations on bit masks, and each field's digits are turned into a number eight at a time
// in one 64-bit word, a blank counting as a leading zero. Nothing branches on the characters:
// the notations vary from one record to the next, and such branches would mostly be
// mispredicted.
//
// The record is the one the field-by-field reading gives (position_record.hpp), bit for bit.
// For a record in any other notation (a sign, a comma, an exponent, a blank between digits,
// trailing blanks without a decimal point, ...) the reader gives nothing, and the caller
// turns to the field-by-field reading, which knows the whole rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "position_record.hpp"

namespace vorda::plain_record {

/// Columns a line must have for the plain reading: the last field ends in column 43.
inline constexpr std::size_t columns =
    position_layout::lonmin.first + position_layout::lonmin.width;

/// The kind of each of the 43 columns of a position record: bit k of a mask stands for
/// column k + 1.
struct ColumnKinds {
  std::uint64_t digits = 0;  ///< "0" to "9"
  std::uint64_t blanks = 0;  ///< " "
  std::uint64_t points = 0;  ///< "."
};

/// The kinds of the `columns` bytes at `line`, one byte at a time.
ColumnKinds classify_bytewise(const char* line);

/// The same kinds as classify_bytewise(), sixteen bytes at a time where the processor has
/// the vector instructions for it. Reads exactly the `columns` bytes at `line`.
ColumnKinds classify(const char* line);

/// Reads the position record in the `columns` bytes at `line` (any bytes may follow; none
/// is read).
///
/// @return the record, when every numeric field is in a plain notation; else nothing, which
///   says nothing about whether the record can be read.
std::optional<PositionRecord> read(const char* line);

}  // namespace vorda::plain_record
