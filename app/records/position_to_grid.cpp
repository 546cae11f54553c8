// SPDX-License-Identifier: MIT
#include "records/position_to_grid.hpp"

#include <cmath>
#include <cstdint>

#include "geodesy/transverse_mercator.hpp"

namespace vorda {
namespace {

// GRS80, with the semi-minor axis derived from the inverse flattening.
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kSemiMinorAxis = 0.0;  // 0: derive from the flattening
constexpr double kInverseFlattening = 298.257222101;
constexpr std::int32_t kZoneOfLongitude = 0;  // no zone given: each position in its own

// The grid and the degrees per radian, worked out once for every record of a run.
struct Grid {
  // Degrees per radian from the platform's own pi; degrees become radians by division.
  double rho = 180.0 / std::atan2(0.0, -1.0);
  geodesy::ZonedTransverseMercator projection{kSemiMajorAxis, kSemiMinorAxis, kInverseFlattening};
};

}  // namespace

void grid_record_for(const PositionRecord& record, char* out) {
  static const Grid grid;
  const double rho = grid.rho;
  const double phi = (static_cast<double>(record.latdeg) + record.latmin / 60.0) / rho;
  const double lam = (static_cast<double>(record.londeg) + record.lonmin / 60.0) / rho;
  double x = 0.0;
  double y = 0.0;
  grid.projection.project(record.ns == 'S' ? -phi : phi, kZoneOfLongitude,
                          record.ew == 'W' ? 360.0 / rho - lam : lam, x, y);
  render_grid_record(record, x, y, out);
}

}  // namespace vorda
