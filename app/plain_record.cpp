#include "plain_record.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstring>

#include "plain_fields.hpp"

namespace vorda::plain_record {
namespace {

static_assert(columns <= 64, "one bit per column in a 64-bit mask");

using position_layout::FieldPlace;
namespace layout = position_layout;

// The columns of a field as bits of a mask.
constexpr std::uint64_t mask(FieldPlace field) {
  return ((std::uint64_t{1} << field.width) - 1) << field.first;
}

// Every field is read as one 64-bit word of the 8 bytes from its first column on.
static_assert(layout::lonmin.first + 8 <= columns && layout::londeg.first + 8 <= columns &&
              layout::latmin.first + 8 <= columns && layout::latdeg.first + 8 <= columns &&
              layout::no.first + 8 <= columns);
static_assert(layout::latmin.width == 8 && layout::lonmin.width == 8);

constexpr std::uint64_t integer_columns =
    mask(layout::no) | mask(layout::latdeg) | mask(layout::londeg);
constexpr std::uint64_t fixed_columns = mask(layout::latmin) | mask(layout::lonmin);
// Columns k whose right neighbour k + 1 lies in the same field (fields may touch).
constexpr std::uint64_t pair_starts = [] {
  std::uint64_t starts = 0;
  for (const FieldPlace field :
       {layout::no, layout::latdeg, layout::latmin, layout::londeg, layout::lonmin})
    starts |= mask(field) & (mask(field) >> 1);
  return starts;
}();

// The columns of a fixed-point field after its decimal point; none without a point.
constexpr std::uint64_t after_point(std::uint64_t points, FieldPlace field) {
  const std::uint64_t point = points & mask(field);
  return mask(field) & (0 - (point << 1));
}

// Whether every numeric field is plain: digits with blanks before them only; a fixed-point
// field may also hold one decimal point among or around its digits, and then also blanks
// after all of its digits. In those shapes every blank can count as a zero digit without
// changing the value: before the first digit it is a leading zero, after the last decimal a
// trailing one. Checked on neighbouring columns: no blank follows a digit, except after a
// point, and no digit follows a blank after a point.
constexpr bool all_plain(const ColumnKinds& kinds) {
  const std::uint64_t points = kinds.points & fixed_columns;
  const std::uint64_t others =
      (integer_columns | fixed_columns) & ~(kinds.digits | kinds.blanks | points);
  const std::uint64_t latmin_points = points & mask(layout::latmin);
  const std::uint64_t lonmin_points = points & mask(layout::lonmin);
  const std::uint64_t second_points =
      (latmin_points & (latmin_points - 1)) | (lonmin_points & (lonmin_points - 1));
  const std::uint64_t after =
      after_point(points, layout::latmin) | after_point(points, layout::lonmin);
  const std::uint64_t digit_then_blank = kinds.digits & (kinds.blanks >> 1) & pair_starts & ~after;
  const std::uint64_t blank_then_digit = kinds.blanks & (kinds.digits >> 1) & pair_starts & after;
  return (others | second_points | digit_then_blank | blank_then_digit) == 0;
}

// The 8 bytes from `at` as one word, the first byte lowest.
std::uint64_t load_word(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The number written by 8 digit bytes, the first byte (the lowest) most significant. Only
// the low 4 bits of each byte are used: a blank or a zero byte counts as the digit 0. Three
// multiplications join neighbouring digits, then pairs, then groups of four.
constexpr std::uint32_t eight_digits(std::uint64_t word) {
  word = ((word & 0x0F0F0F0F0F0F0F0F) * (10 * 0x100 + 1)) >> 8;
  word = ((word & 0x00FF00FF00FF00FF) * (100 * 0x10000 + 1)) >> 16;
  return static_cast<std::uint32_t>(((word & 0x0000FFFF0000FFFF) * (10000 * 0x100000000 + 1)) >>
                                    32);
}

// An integer field in a plain notation: its bytes moved to the top of the word, so that the
// bytes before them count as leading zeros.
std::int32_t integer_value(const char* line, FieldPlace field) {
  const std::uint64_t word = load_word(line + field.first) << (8 * (8 - field.width));
  return static_cast<std::int32_t>(eight_digits(word));
}

// How to take the decimal point out of an 8-byte fixed-point field: the bytes before it move
// one byte up, over it, and a zero byte enters at the front. Entry k is for a point in byte
// k; entry 8 is for a field without one, which stays as it is.
struct PointRemoval {
  std::uint64_t before;  // bytes before the point
  std::uint64_t after;   // bytes after the point
  unsigned shift;        // how far the bytes before the point move
  unsigned decimals;     // digits after the point, or the implied decimals without one
};

constexpr std::array<PointRemoval, 9> point_removals = [] {
  std::array<PointRemoval, 9> removals{};
  for (unsigned k = 0; k < 8; ++k) {
    const std::uint64_t up_to_point = (k == 0) ? 0 : ~std::uint64_t{0} >> (64 - 8 * k);
    const std::uint64_t through_point = ~std::uint64_t{0} >> (56 - 8 * k);
    removals[k] = {up_to_point, ~through_point, 8, 7 - k};
  }
  removals[8] = {~std::uint64_t{0}, 0, 0, layout::implied_decimals};
  return removals;
}();

// A fixed-point field in a plain notation: the digits without the point as one integer,
// divided by ten to the number of decimals. Both are exact doubles (at most 8 digits), so the
// one correctly rounded division gives the double nearest to the decimal value, as the field
// reader computes it; trailing blanks counted as zeros change neither value nor result.
double fixed_value(const char* line, std::uint64_t points_of_line, FieldPlace field) {
  const std::uint64_t points = (points_of_line & mask(field)) >> field.first;
  // The point's byte, or 8 for none: the lowest bit of the points, or bit 8 when there are
  // none.
  const unsigned point = static_cast<unsigned>(std::countr_zero(points | 0x100));
  const PointRemoval& removal = point_removals[point];
  const std::uint64_t word = load_word(line + field.first);
  const std::uint64_t digits = ((word & removal.before) << removal.shift) | (word & removal.after);
  return static_cast<double>(static_cast<std::int32_t>(eight_digits(digits))) /
         plain_fields::exact_powers_of_ten[removal.decimals];
}

// The kind bits of one byte, for classify_bytewise().
void add_kind(ColumnKinds& kinds, unsigned column, char c) {
  const std::uint64_t bit = std::uint64_t{1} << column;
  if (c >= '0' && c <= '9') kinds.digits |= bit;
  if (c == ' ') kinds.blanks |= bit;
  if (c == '.') kinds.points |= bit;
}

}  // namespace

ColumnKinds classify_bytewise(const char* line) {
  ColumnKinds kinds;
  for (unsigned column = 0; column < columns; ++column) add_kind(kinds, column, line[column]);
  return kinds;
}

ColumnKinds classify(const char* line) {
#if defined(__SSE2__)
  // Three loads of 16 bytes cover the 43 columns; the last overlaps the second, and the
  // columns both see get the same kind from each.
  constexpr unsigned starts[3] = {0, 16, columns - 16};
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i point = _mm_set1_epi8('.');
  ColumnKinds kinds;
  for (const unsigned start : starts) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + start));
    // A digit is a byte whose distance above "0", taken without sign, is at most 9.
    const __m128i above_zero = _mm_sub_epi8(bytes, zero);
    const __m128i digit = _mm_cmpeq_epi8(_mm_max_epu8(above_zero, nine), nine);
    const auto mask_of = [start](__m128i found) {
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(found))} << start;
    };
    kinds.digits |= mask_of(digit);
    kinds.blanks |= mask_of(_mm_cmpeq_epi8(bytes, blank));
    kinds.points |= mask_of(_mm_cmpeq_epi8(bytes, point));
  }
  return kinds;
#else
  return classify_bytewise(line);
#endif
}

std::optional<PositionRecord> read(const char* line) {
  const ColumnKinds kinds = classify(line);
  if (!all_plain(kinds)) return std::nullopt;
  PositionRecord record;
  record.no = integer_value(line, layout::no);
  record.ns = line[layout::ns_column];
  record.latdeg = integer_value(line, layout::latdeg);
  record.latmin = fixed_value(line, kinds.points, layout::latmin);
  record.ew = line[layout::ew_column];
  record.londeg = integer_value(line, layout::londeg);
  record.lonmin = fixed_value(line, kinds.points, layout::lonmin);
  return record;
}

}  // namespace vorda::plain_record
