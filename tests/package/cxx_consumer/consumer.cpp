// SPDX-License-Identifier: MIT
// A C++17 program outside vorda, built against the installed package: the zoned grid and the
// geocentric conversion in degrees, the reference values of DSAPB, GENAKA and KANAGE, the
// exceptions, the C interface beside the C++ one, and (when GeographicLib is there) the
// reference agreements on a sample. Prints "N passed, N failed"; exits non-zero on any
// failure.
#include <geodesy/geodesy.h>
#include <link.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <geodesy/geodesy.hpp>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "worked_examples.h"

#ifdef CONSUMER_WITH_GEOGRAPHICLIB
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#endif

// The consumer asks for C++17 and nothing in the installed target may raise it.
static_assert(__cplusplus == 201703L, "the consumer is compiled as C++17");

namespace {

// Used only to wrap longitude differences with std::remainder by 2π, so a difference of a whole
// turn counts as zero.
constexpr double kPi = 3.14159265358979323846;

// Running tallies that check() increments and main() prints. A failure never stops the run, so
// every later check still executes.
int passed = 0;
int failed = 0;

// Records one result. A failure also names the check on stderr so the summary can be traced back.
void check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::fprintf(stderr, "failed: %s\n", what.c_str());
  }
}

// GRS80 constants from worked_examples.h, passed positionally to the procedural calls below.
// Dividing degrees by kRho gives the radians those calls take.
constexpr double kA = VORDA_GRS80_A, kB = VORDA_GRS80_B, kE = VORDA_GRS80_E, kEP = VORDA_GRS80_EP,
                 kF = VORDA_GRS80_F, kRho = VORDA_EXAMPLE_RHO;

void worked_examples() {
  for (const auto& e : vorda_dsapb_examples) {
    std::int32_t ideg, imin;
    double sec;
    // Splits e.angle by e.mode into degrees, minutes and seconds. All three must equal the table
    // exactly, with no tolerance.
    geodesy::DSAPB(e.mode, e.angle, ideg, imin, sec);
    check(ideg == e.ideg && imin == e.imin && sec == e.sec,
          "DSAPB mode " + std::to_string(e.mode) + " angle " + std::to_string(e.angle));
  }
  for (const auto& e : vorda_geocentric_examples) {
    double x, y, z, lam, phi, h;
    // Converts each example to X, Y, Z. Its height comes as e.h and e.g, which classes() sums into
    // one height for Geocentric::forward.
    geodesy::GENAKA(x, y, z, kE, e.rn, e.h, e.g, e.phi, e.lam);
    check(std::fabs(x - e.x) <= e.xyz_tolerance && std::fabs(y - e.y) <= e.xyz_tolerance &&
              std::fabs(z - e.z) <= e.xyz_tolerance,
          "GENAKA phi " + std::to_string(e.phi));
    // Feeds GENAKA's output straight back, so this tests the round trip. The outcome's pass count
    // must match the table.
    const geodesy::KanageOutcome outcome =
        geodesy::kanage_with_outcome(x, y, z, lam, phi, h, kA, kB, kEP, kE);
    // Longitude must return bit for bit and latitude within about one unit in the last place
    // (2.3e-16 relative). Height must be within 1e-8 of kanage_h, not of the input height.
    check(outcome.passes == e.passes && lam == e.lam &&
              std::fabs(phi - e.phi) <= 2.3e-16 * std::fabs(e.phi) &&
              std::fabs(h - e.kanage_h) <= 1e-8,
          "KANAGE phi " + std::to_string(e.phi));
  }
  double x, y;
  // Y packs the zone: 24386192.661 = 24·10⁶ + 5·10⁵ + easting. That puts the point about 113.8 km
  // west of zone 24's central meridian, 6·24 − 3 = 141°.
  geodesy::UBLXY(kA, 0.0, kF, (35 + 39.1234 / 60) / kRho, 0, (139 + 44.5678 / 60) / kRho, x, y);
  check(std::fabs(x - 3946085.401) < 5e-4 && std::fabs(y - 24386192.661) < 5e-4, "UBLXY");
}

void classes() {
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  const double lat = 35 + 39.1234 / 60, lon = 139 + 44.5678 / 60;
  // Takes degrees, not radians, and picks the zone itself: 139.7428° east lands in zone 24.
  const geodesy::GridPoint p = grid.forward(lat, lon);
  double x, y;
  geodesy::UBLXY(kA, 0.0, kF, lat / kRho, 0, lon / kRho, x, y);
  // Exact equality: the class must give the same bits as UBLXY called with zone 0, not merely
  // close values.
  check(p.zone == 24 && p.x == x && p.y == y, "ZonedGrid::forward gives UBLXY's numbers");
  // Called without a zone, unlike the three-argument form used later. The round trip must recover
  // the degrees within 1e-11.
  const geodesy::GeoPoint g = grid.reverse(p.x, p.y);
  check(std::fabs(g.lat - lat) < 1e-11 && std::fabs(g.lon - lon) < 1e-11,
        "ZonedGrid::reverse undoes forward");
  // A western longitude lands in zone 48, consistent with 360 − 74 = 286° and 286 / 6 ≈ 47.7.
  const geodesy::GridPoint west = grid.forward(40.5, -74.0);
  check(west.zone == 48 && std::fabs(west.x - 4483734.9915) < 5e-5 &&
            std::fabs(west.y - 48584734.5389) < 5e-5,
        "ZonedGrid::forward of a western longitude");
  // Zone 62 must be rejected with GridCoordinateError. If reverse returns instead, check(false)
  // records a failure.
  try {
    grid.reverse(4e6, 24500000.0, 62);
    check(false, "zone 62 throws");
  } catch (const geodesy::GridCoordinateError&) {
    check(true, "zone 62 throws GridCoordinateError");
  }
  const geodesy::Geocentric geocentric(geodesy::Ellipsoid::grs80());
  const auto& e = vorda_geocentric_examples[0];
  // Geocentric takes degrees, so the table's radians are multiplied by kRho, and the two heights
  // are summed.
  const geodesy::Cartesian c = geocentric.forward(e.phi * kRho, e.lam * kRho, e.h + e.g);
  check(std::fabs(c.x - e.x) <= e.xyz_tolerance && std::fabs(c.y - e.y) <= e.xyz_tolerance &&
            std::fabs(c.z - e.z) <= e.xyz_tolerance,
        "Geocentric::forward");
  const geodesy::Geodetic d = geocentric.reverse(c.x, c.y, c.z);
  // Only height is checked, against the same kanage_h the KANAGE round trip produced.
  check(std::fabs(d.h - e.kanage_h) < 1e-8, "Geocentric::reverse");
  // The runtime string must be the three version macros joined by dots.
  check(std::string(geodesy_version()) == std::to_string(GEODESY_VERSION_MAJOR) + "." +
                                              std::to_string(GEODESY_VERSION_MINOR) + "." +
                                              std::to_string(GEODESY_VERSION_PATCH),
        "geodesy_version() and the version macros agree");
}

// Whether the shared geodesy library is among the objects loaded into this process.
bool shared_library_loaded() {
  // dl_iterate_phdr stops at the first nonzero callback return and passes it back. So 1 means some
  // loaded object's path contains "libgeodesy.so".
  const auto visit = [](dl_phdr_info* info, std::size_t, void*) -> int {
    const std::string_view name = info->dlpi_name;
    return name.find("libgeodesy.so") != std::string_view::npos ? 1 : 0;
  };
  return dl_iterate_phdr(visit, nullptr) == 1;
}

void library_kind_and_version() {
  // CONSUMER_EXPECT_SHARED comes from the build: nonzero expects the shared object in the process,
  // zero expects it absent.
  check(
      shared_library_loaded() == (CONSUMER_EXPECT_SHARED != 0),
      CONSUMER_EXPECT_SHARED ? "runs with the shared library" : "has the static library linked in");
  check(std::string(geodesy_version()) == CONSUMER_VORDA_VERSION,
        std::string("geodesy_version() is the package's version ") + CONSUMER_VORDA_VERSION);
}

void exceptions() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  double x, y;
  try {
    // A NaN latitude must raise MathError naming "tan" with a domain kind.
    geodesy::UBLXY(kA, 0.0, kF, nan, 0, 1.0, x, y);
    check(false, "UBLXY NaN latitude throws");
  } catch (const geodesy::MathError& e) {
    check(std::string(e.function()) == "tan" && e.kind() == geodesy::MathErrorKind::domain,
          "UBLXY MathError tan");
  }
  try {
    double lam, phi, h;
    geodesy::KANAGE(1.0, 2.0, nan, lam, phi, h, kA, kB, kEP, kE);
    check(false, "KANAGE NaN Z throws");
  } catch (const std::exception& e) {
    check(std::string(e.what()) == "atan: DOMAIN error", "KANAGE what()");
  }
}

#ifdef CONSUMER_WITH_GEOGRAPHICLIB
void reference_agreements() {
  // The second argument is inverse flattening.
  const GeographicLib::Geocentric earth(kA, 1.0 / kF);
  // The fixed seed keeps the 20000 samples identical between runs.
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  bool ok = true, same = true;
  for (int i = 0; i < 20000; ++i) {
    // Taking asin of a value uniform in [−1, 1) spreads latitudes evenly over a sphere's surface
    // instead of bunching them at the poles.
    const double lat = std::asin(2.0 * unit(random) - 1.0) * kRho;
    const double lon = 360.0 * unit(random) - 180.0;
    // Heights from −500 m up to 9000 m.
    const double h = -500.0 + 9500.0 * unit(random);
    double x, y, z, lam, phi, height;
    earth.Forward(lat, lon, h, x, y, z);
    geodesy::KANAGE(x, y, z, lam, phi, height, kA, kB, kEP, kE);
    // Once any sample misses, ok stays false. Longitudes are compared modulo 2π.
    ok = ok && std::fabs(phi - lat / kRho) <= 1e-10 &&
         std::fabs(std::remainder(lam - lon / kRho, 2 * kPi)) <= 1e-10 &&
         std::fabs(height - h) <= 1e-3;
    double c_lam, c_phi, c_h;
    // The C interface takes every argument by pointer. Its status must be 0 and its results must
    // match the C++ call bit for bit.
    same = same && geodesy_kanage(&x, &y, &z, &c_lam, &c_phi, &c_h, &kA, &kB, &kEP, &kE) == 0 &&
           c_lam == lam && c_phi == phi && c_h == height;
  }
  check(ok, "KANAGE inverts GeographicLib's Geocentric within 1e-10 rad and 1 mm");
  check(same, "the C interface gives the C++ results");

  const GeographicLib::TransverseMercatorExact tm(kA, 1.0 / kF, 0.9996);
  ok = true;
  // 60 zones × 15 latitudes × 4 offsets (d < 3 stops at 1.5) gives 3600 points, each within 0.1 mm
  // at scale 0.9996.
  for (std::int32_t zone = 1; zone <= 60; ++zone) {
    for (double lat = -84.0; lat <= 84.0; lat += 12.0) {
      for (double d = -3.0; d < 3.0; d += 1.5) {
        const double central = 6.0 * zone - 3.0;
        double easting, northing, x, y;
        tm.Forward(central, lat, central + d, easting, northing);
        geodesy::UBLXY(kA, 0.0, kF, lat / kRho, zone, (central + d) / kRho, x, y);
        ok = ok && std::fabs(x - northing) <= 1e-4 &&
             std::fabs(y - (zone * 1e6 + 5e5 + easting)) <= 1e-4;
      }
    }
  }
  check(ok, "UBLXY agrees with GeographicLib's TransverseMercatorExact within 0.1 mm");

  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  ok = true;
  // Only three zones, but d runs to +3 inclusive, so zone edges are covered: 3 × 15 × 5 = 225
  // points.
  for (int zone : {1, 31, 60}) {
    for (double lat = -84.0; lat <= 84.0; lat += 12.0) {
      for (double d = -3.0; d <= 3.0; d += 1.5) {
        const double central = 6.0 * zone - 3.0;
        double easting, northing, gamma, k;
        tm.Forward(central, lat, central + d, easting, northing, gamma, k);
        const geodesy::GeoPoint g = grid.reverse(northing, zone * 1e6 + 5e5 + easting, zone);
        // Degree differences become metres through a 6.4e6 m radius, so 1e-4 m is about 9e-10°.
        // Convergence and scale are compared directly.
        ok = ok && std::fabs(g.lat - lat) * 6.4e6 / kRho <= 1e-4 &&
             std::fabs(g.lon - (central + d)) * 6.4e6 / kRho <= 1e-4 &&
             std::fabs(g.convergence - gamma) <= 1e-9 && std::fabs(g.scale - k) <= 3e-10;
      }
    }
  }
  check(ok, "ZonedGrid::reverse agrees with GeographicLib's TransverseMercatorExact");
}
#endif

}  // namespace

// Runs every group even after failures. The exit status is 1 if any check failed.
int main() {
  worked_examples();
  classes();
  library_kind_and_version();
  exceptions();
#ifdef CONSUMER_WITH_GEOGRAPHICLIB
  reference_agreements();
#else
  // Without GeographicLib, the skipped checks count as neither passed nor failed.
  std::printf("GeographicLib not found: reference agreements not checked\n");
#endif
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
