/*
 * Writes one position record and its grid coordinates x and y as a fixed-width line at set offsets
 * in the caller's buffer.
 */
#include "grid_record.hpp"

#include "field_writer.hpp"

namespace vorda {

void render_grid_record(const PositionRecord& record, double x, double y, char* out) {
  write_integer_field(out, 8, 1, record.no);
  out[8] = ' ';
  out[9] = record.ns;
  write_integer_field(out + 10, 3, 3, record.latdeg);
  write_fixed_field(out + 13, 10, 5, record.latmin);
  out[23] = ' ';
  out[24] = record.ew;
  write_integer_field(out + 25, 3, 3, record.londeg);
  write_fixed_field(out + 28, 10, 5, record.lonmin);
  out[38] = ' ';
  out[39] = ' ';
  write_fixed_field(out + 40, 16, 3, x);
  write_fixed_field(out + 56, 16, 3, y);
  // CR LF fills bytes 72 and 73, so out must hold 74 bytes; no null byte is written.
  out[72] = '\r';
  out[73] = '\n';
}

}  // namespace vorda
