// SPDX-License-Identifier: MIT
// The position record: one input line holding a point number and a latitude and longitude
// in degrees and decimal minutes with hemisphere letters.
//
//   columns  2-6   NO      integer, width 5
//           20     NS      hemisphere letter
//           21-22  LATDEG  integer, width 2
//           23-30  LATMIN  fixed point, width 8, 4 implied decimals
//           32     EW      hemisphere letter
//           33-35  LONDEG  integer, width 3
//           36-43  LONMIN  fixed point, width 8, 4 implied decimals
//
// Column 1, columns 7-19, 31 and everything after the last field are never read. A comma
// inside a numeric field ends that field early and moves every later field that is not at
// an absolute column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorda {

/// The layout of the position record, columns counted from 0, as the fields lie when no
/// comma moves them.
namespace position_layout {

/// Where a numeric field lies: its first column and its width.
struct FieldPlace {
  std::size_t first;
  std::size_t width;
};

inline constexpr FieldPlace no{1, 5};
inline constexpr std::size_t ns_column = 19;
inline constexpr FieldPlace latdeg{20, 2};
inline constexpr FieldPlace latmin{22, 8};
inline constexpr std::size_t ew_column = 31;
inline constexpr FieldPlace londeg{32, 3};
inline constexpr FieldPlace lonmin{35, 8};
/// Decimals implied in both minutes fields when they hold no decimal point.
inline constexpr int implied_decimals = 4;
/// Columns of the widest numeric field.
inline constexpr std::size_t widest_field = 8;
static_assert(no.width <= widest_field && latdeg.width <= widest_field &&
              latmin.width <= widest_field && londeg.width <= widest_field &&
              lonmin.width <= widest_field);

}  // namespace position_layout

/// The values of one position record, as read.
struct PositionRecord {
  std::int32_t no = 0;      ///< point number
  char ns = ' ';            ///< latitude hemisphere letter; only "S" means south
  std::int32_t latdeg = 0;  ///< latitude degrees
  double latmin = 0.0;      ///< latitude minutes
  char ew = ' ';            ///< longitude hemisphere letter; only "W" means west
  std::int32_t londeg = 0;  ///< longitude degrees
  double lonmin = 0.0;      ///< longitude minutes
};

/// The fields of a position record, in the order of the layout.
enum class PositionField { no, ns, latdeg, latmin, ew, londeg, lonmin };

/// Where the fields of one position record were read, columns counted from 0: where each
/// field began (after any comma moved it) and the text it was read from, and, when the
/// record was rejected, the field and the column of the first character its number cannot
/// hold.
struct PositionTrace {
  std::size_t first_column[7] = {};  ///< indexed by PositionField
  bool rejected = false;
  PositionField rejected_field = PositionField::no;
  std::size_t rejected_column = 0;

  /// The text a field was read from: its columns with blanks past the end of the line, up
  /// to the comma that ended it early; empty for the fields after a rejected one.
  std::string_view text(PositionField field) const {
    const auto f = static_cast<std::size_t>(field);
    return {texts[f], widths[f]};
  }

  // Filled as the fields are read; a text is read only up to its width.
  std::size_t widths[7] = {};
  char texts[7][position_layout::widest_field];
};

/// Reads a position record from one line (without its line end). Columns past the end of
/// the line read as blanks.
///
/// @return the record, or nothing when a numeric field is rejected (input conversion error).
std::optional<PositionRecord> parse_position_record(std::string_view line);

/// parse_position_record() that also tells where each field lay and, for a rejected record,
/// where the reading failed.
std::optional<PositionRecord> parse_position_record(std::string_view line, PositionTrace& trace);

}  // namespace vorda
