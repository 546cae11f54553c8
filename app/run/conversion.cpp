#include "conversion.hpp"

#include <cmath>
#include <cstdint>

#include "geodesy/transverse_mercator.hpp"
#include "grid_record.hpp"
#include "position_record.hpp"

namespace vorda {
namespace {

// GRS80, with the semi-minor axis derived from the inverse flattening.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kSemiMinorAxis = 0.0;  // 0: derive from the flattening
constexpr double kInverseFlattening = 298.257222101;
constexpr std::int32_t kZoneFromLongitude = 0;  // no zone chosen: each position in its own

// Any status of a read but a line ends the run with the condition for it. The end of the
// input is end-of-file here: where a position record may begin, the caller handles it.
void require_line(LineReader::Status status) {
  switch (status) {
    case LineReader::Status::line:
      return;
    case LineReader::Status::end:
      throw InputFailure(Condition::end_of_file);
    case LineReader::Status::too_long:
      throw InputFailure(Condition::record_too_long);
    case LineReader::Status::error:
      throw InputFailure(Condition::read_error);
  }
}

// A position record as read, with its latitude and longitude in radians.
struct Position {
  PositionRecord record;
  double phi = 0.0;  // latitude, radians, north positive
  double lam = 0.0;  // longitude east, radians
};

// Degrees and minutes joined, each in double precision and in this order: minutes / 60, plus
// degrees, divided by degrees per radian (`rho`). Only the upper-case letters turn a value: a
// western longitude w becomes 360 - w, a southern latitude changes sign.
Position to_radians(const PositionRecord& record, double rho) {
  const double phi = (static_cast<double>(record.latdeg) + record.latmin / 60.0) / rho;
  const double lam = (static_cast<double>(record.londeg) + record.lonmin / 60.0) / rho;
  Position position;
  position.record = record;
  position.lam = record.ew == 'W' ? 360.0 / rho - lam : lam;
  position.phi = record.ns == 'S' ? -phi : phi;
  return position;
}

// Reads the next position record and the text line after it, which is not looked at.
// Returns false at the normal end of the input, where a position record would begin.
bool read_position(LineReader& reader, double rho, Position& position) {
  std::string_view line;
  const LineReader::Status status = reader.next(line);
  if (status == LineReader::Status::end) return false;
  require_line(status);

  const std::optional<PositionRecord> record = parse_position_record(line);
  if (!record) throw InputFailure(Condition::conversion_error);

  std::string_view text;
  require_line(reader.next(text));
  position = to_radians(*record, rho);
  return true;
}

}  // namespace

void convert(LineReader& reader, RecordWriter& writer) {
  // Degrees per radian from the platform's own pi; degrees become radians by division.
  const double rho = 180.0 / std::atan2(0.0, -1.0);
  // UBLXY on GRS80, with the terms that depend only on the ellipsoid worked out once.
  const geodesy::ZonedTransverseMercator grid(kSemiMajorAxis, kSemiMinorAxis, kInverseFlattening);
  char record_text[grid_record_size];

  Position position;
  while (read_position(reader, rho, position)) {
    double x = 0.0;
    double y = 0.0;
    grid.project(position.phi, kZoneFromLongitude, position.lam, x, y);
    render_grid_record(position.record, x, y, record_text);
    writer.write_record(record_text, grid_record_size);
  }
}

}  // namespace vorda
