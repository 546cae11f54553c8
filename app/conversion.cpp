#include "conversion.hpp"

#include <bit>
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
constexpr std::int32_t kChosenZone = 0;  // 0: each position in the zone of its longitude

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

// `if_true` when `condition` holds, else `if_false`, chosen bit for bit without a branch: the
// hemisphere letters of consecutive records follow no pattern that a branch could predict.
double choose(bool condition, double if_true, double if_false) {
  const std::uint64_t mask = 0 - static_cast<std::uint64_t>(condition);
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(if_true) & mask) |
                               (std::bit_cast<std::uint64_t>(if_false) & ~mask));
}

}  // namespace

void convert(LineReader& reader, RecordWriter& writer) {
  // Degrees per radian from the platform's own pi; degrees become radians by division.
  const double rho = 180.0 / std::atan2(0.0, -1.0);
  // UBLXY on GRS80, with the terms that depend only on the ellipsoid worked out once.
  const geodesy::ZonedTransverseMercator grid(kSemiMajorAxis, kSemiMinorAxis, kInverseFlattening);
  char record_text[grid_record_size];

  for (;;) {
    std::string_view line;
    const LineReader::Status status = reader.next(line);
    if (status == LineReader::Status::end) return;  // the normal end of the run
    require_line(status);

    const std::optional<PositionRecord> position = parse_position_record(line);
    if (!position) throw InputFailure(Condition::conversion_error);

    // The text line that follows every position record is read and not looked at.
    std::string_view text;
    require_line(reader.next(text));

    const PositionRecord& p = *position;
    double phi = (static_cast<double>(p.latdeg) + p.latmin / 60.0) / rho;
    double lam = (static_cast<double>(p.londeg) + p.lonmin / 60.0) / rho;
    // Only the upper-case letters turn a value: a western longitude w becomes 360 - w.
    lam = choose(p.ew == 'W', 360.0 / rho - lam, lam);
    phi = choose(p.ns == 'S', -phi, phi);

    double x = 0.0;
    double y = 0.0;
    grid.project(phi, kChosenZone, lam, x, y);

    render_grid_record(p, x, y, record_text);
    writer.write_record(record_text, grid_record_size);
  }
}

}  // namespace vorda
