// SPDX-License-Identifier: MIT
#include "records/grid_record.hpp"

#include "records/field_writer.hpp"

namespace vorda {

void render_grid_record(const PositionRecord& record, double x, double y, char* out) {
  write_integer_field<8, 1>(out, record.no);
  out[8] = ' ';
  out[9] = record.ns;
  // Three columns and three digits, so 5 becomes "005", while a negative degree needs a fourth
  // column for its sign and becomes "***".
  write_integer_field<3, 3>(out + 10, record.latdeg);
  write_fixed_field<grid_minutes_width, grid_minutes_decimals>(out + 13, record.latmin);
  out[23] = ' ';
  out[24] = record.ew;
  write_integer_field<3, 3>(out + 25, record.londeg);
  write_fixed_field<grid_minutes_width, grid_minutes_decimals>(out + 28, record.lonmin);
  out[38] = ' ';
  out[39] = ' ';
  // X and Y take 16 columns each, ending at offset 71, so CR LF fills offsets 72 and 73, the last
  // of grid_record_size bytes.
  write_fixed_field<16, 3>(out + 40, x);
  write_fixed_field<16, 3>(out + 56, y);
  out[72] = '\r';
  out[73] = '\n';
}

}  // namespace vorda
