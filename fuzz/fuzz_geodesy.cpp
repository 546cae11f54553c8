// SPDX-License-Identifier: MIT
// Fuzz target: the library routines fed arbitrary doubles.
//
// The first byte chooses a check, the bytes after it are its arguments: a double or a
// 32-bit integer from each 8 or 4 bytes as they lie in memory (missing bytes are zeros), or
// a double spread over a range from 8 bytes where a check needs a point inside the
// routine's domain. Checked beyond the absence of crashes and of undefined behaviour:
// - UBLXY and S throw MathError only as documented ("tan" or "sin" for a latitude that is
//   not finite), apart from the degenerate cases noted at each check; PHI and -PHI give
//   opposite northings and equal eastings;
// - UBLXY on GRS80 throws nothing for a finite latitude, and inside its domain returns
//   finite values in a zone whose central meridian is within 3 degrees of the point;
// - DSAPB returns for every input; inside its domain the parts have their ranges, carry the
//   sign on the first non-zero part and add up to the angle; outputs that are also inputs
//   change nothing;
// - GENAKA throws nothing, and outputs that are also inputs change nothing;
// - KANAGE returns for every input (at most 1000 passes), throws only MathError from atan2,
//   atan or sqrt and ZeroToNegativePower, never reads B, and outputs that are also inputs
//   change nothing;
// - KANAGE inverts GENAKA on GRS80 for points from 500 m below to 9 km above the ellipsoid,
//   away from the polar axis, within the tolerances of its iteration and in at most 4 passes;
// - ZonedGrid on any ellipsoid, with either series: forward throws only ArgumentError, and
//   only for a latitude outside -90 to 90, a longitude that is not finite, a zone outside 0
//   to 61 or (Krüger's series) a point without a finite image; reverse throws only
//   GridCoordinateError, and a point that reverse accepts has a finite latitude within
//   +-90 degrees and a finite longitude; the ellipsoid refuses only with InvalidEllipsoid,
//   and only outside its domain or where the squares of its axes leave double's range;
// - ZonedGrid::reverse undoes forward on GRS80 within 1 micrometre on the ground, up to 84
//   degrees of latitude and 9 degrees from the central meridian, with the zone given.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "geodesy/geodesy.hpp"

namespace {

constexpr double kPi = std::numbers::pi;

// GRS80: semi-major axis, inverse flattening, first and second eccentricity.
constexpr double kA = 6378137.0;
constexpr double kF = 298.257222101;
constexpr double kE = 0.08181919104281579;
constexpr double kEP = 0.08209443815191719;

class Arguments {
 public:
  Arguments(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <typename T>
  T take() {
    T value{};
    const std::size_t n = size_ < sizeof value ? size_ : sizeof value;
    if (n > 0) std::memcpy(&value, data_, n);
    data_ += n;
    size_ -= n;
    return value;
  }

  double real() { return take<double>(); }
  std::int32_t integer() { return take<std::int32_t>(); }

  // A double from `low` to `high`, both included.
  double in_range(double low, double high) {
    const double fraction = static_cast<double>(take<std::uint64_t>()) * 0x1p-64;
    return low + (high - low) * fraction;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// What a routine that may throw did: the function named by a MathError, "696" for
// ZeroToNegativePower, or empty when it returned.
struct Result {
  std::string failure;
  double first = 0.0;
  double second = 0.0;
};

bool same_or_both_nan(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool identical(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

Result ublxy(double a, double b, double f, double phi, std::int32_t zone, double lam) {
  Result r;
  try {
    geodesy::UBLXY(a, b, f, phi, zone, lam, r.first, r.second);
  } catch (const geodesy::MathError& error) {
    r.failure = error.function();
  }
  return r;
}

std::string describe(const char* routine, std::initializer_list<double> values) {
  std::string text = routine;
  char number[40];
  for (const double v : values) {
    std::snprintf(number, sizeof number, " %a", v);
    text += number;
  }
  return text;
}

void check_ublxy_any(Arguments& in) {
  const double a = in.real();
  const double b = in.real();
  const double f = in.real();
  const double phi = in.real();
  const std::int32_t zone = in.integer();
  const double lam = in.real();
  const std::string args = describe("UBLXY", {a, b, f, phi, static_cast<double>(zone), lam});

  const Result r = ublxy(a, b, f, phi, zone, lam);
  if (!std::isfinite(phi)) {
    FUZZ_CHECK(r.failure == "tan", args);
    return;
  }
  // A finite latitude can still fail: the meridian arc takes the sine of 8 PHI, which is
  // infinite for |PHI| above DBL_MAX / 8, and a degenerate ellipsoid (A zero or beyond
  // 1e154, a semi-minor axis or flattening that makes e^2 a NaN) leaves a NaN under the
  // square root of the radius of curvature.
  FUZZ_CHECK(r.failure.empty() || (r.failure == "sin" && std::fabs(phi) > DBL_MAX / 8) ||
                 r.failure == "sqrt",
             args);

  const Result mirrored = ublxy(a, b, f, -phi, zone, lam);
  FUZZ_CHECK(mirrored.failure == r.failure, args);
  if (r.failure.empty()) {
    FUZZ_CHECK(same_or_both_nan(mirrored.first, -r.first), args);
    FUZZ_CHECK(same_or_both_nan(mirrored.second, r.second), args);
  }
}

void check_ublxy_grs80(Arguments& in) {
  // Inside the domain: a latitude from pole to pole, a longitude over the full turn.
  const double phi = in.in_range(-kPi / 2, kPi / 2);
  const double lam = in.in_range(0.0, 2 * kPi);
  std::string args = describe("UBLXY GRS80", {phi, lam});
  Result r = ublxy(kA, 0.0, kF, phi, 0, lam);
  FUZZ_CHECK(r.failure.empty(), args);
  FUZZ_CHECK(std::isfinite(r.first) && std::isfinite(r.second), args);
  FUZZ_CHECK(std::fabs(r.first) <= 1e7, args);
  const double zone = std::floor(r.second / 1e6);
  FUZZ_CHECK(zone >= 1 && zone <= 61, args);
  const double offset = r.second - (zone * 1e6 + 5e5);
  FUZZ_CHECK(std::fabs(offset) <= 3.4e5, args);
  const double degrees = lam * (180 / kPi);
  FUZZ_CHECK(std::fabs(degrees - (6 * zone - 3)) <= 3 + 1e-9, args);

  // Any finite latitude that the meridian arc can take, any longitude: no failure.
  const double wild_phi = in.real();
  const double wild_lam = in.real();
  if (!std::isfinite(wild_phi) || std::fabs(wild_phi) > DBL_MAX / 8) return;
  args = describe("UBLXY GRS80", {wild_phi, wild_lam});
  r = ublxy(kA, 0.0, kF, wild_phi, 0, wild_lam);
  FUZZ_CHECK(r.failure.empty(), args);
}

void check_s(Arguments& in) {
  const double a = in.real();
  const double e2 = in.real();
  const double phi = in.real();
  const std::string args = describe("S", {a, e2, phi});
  auto arc = [&](double latitude) {
    Result r;
    try {
      r.first = geodesy::S(a, e2, latitude);
    } catch (const geodesy::MathError& error) {
      r.failure = error.function();
    }
    return r;
  };
  const Result r = arc(phi);
  if (!std::isfinite(phi)) {
    FUZZ_CHECK(r.failure == "sin", args);
    return;
  }
  // As in UBLXY: the sine of 8 PHI is refused for |PHI| above DBL_MAX / 8.
  FUZZ_CHECK(r.failure.empty() || (r.failure == "sin" && std::fabs(phi) > DBL_MAX / 8), args);
  const Result mirrored = arc(-phi);
  FUZZ_CHECK(mirrored.failure == r.failure, args);
  if (r.failure.empty()) FUZZ_CHECK(same_or_both_nan(mirrored.first, -r.first), args);
}

void check_dsapb(Arguments& in) {
  const std::int32_t mode = in.integer();
  const double angle = in.real();
  const std::string args = describe("DSAPB", {static_cast<double>(mode), angle});

  std::int32_t ideg = 7;
  std::int32_t imin = 7;
  double sec = 7.0;
  geodesy::DSAPB(mode, angle, ideg, imin, sec);

  // The seconds may be the angle itself.
  std::int32_t alias_deg = 7;
  std::int32_t alias_min = 7;
  double shared = angle;
  geodesy::DSAPB(mode, shared, alias_deg, alias_min, shared);
  FUZZ_CHECK(alias_deg == ideg && alias_min == imin && identical(shared, sec), args);

  if (angle == 0.0 || std::isnan(angle)) {
    FUZZ_CHECK(ideg == 0 && imin == 0 && identical(sec, 0.0), args);
    return;
  }
  const int form = mode <= 0 ? 1 : mode >= 7 ? 4 : mode;
  double total = std::fabs(angle) * geodesy::seconds_of_arc_per_radian;
  if (form < 4) total /= 15;
  const bool seconds_only = form == 3 || form == 6;
  const bool in_domain = std::isfinite(total) && (seconds_only || total < 2147483700.0);
  if (!in_domain) return;  // the routine returned; its parts have no meaning here

  // Magnitudes of the parts: the minimum 32-bit value cannot occur inside the domain.
  FUZZ_CHECK(ideg != INT32_MIN && imin != INT32_MIN, args);
  const std::int64_t deg = ideg < 0 ? -std::int64_t{ideg} : ideg;
  const std::int64_t min = imin < 0 ? -std::int64_t{imin} : imin;
  const double seconds = std::fabs(sec);
  if (seconds_only) {
    FUZZ_CHECK(ideg == 0 && imin == 0 && seconds == total, args);
  } else {
    FUZZ_CHECK(seconds >= 0 && seconds < 60, args);
    std::int64_t minutes = min;
    if (form == 2 || form == 5) {
      FUZZ_CHECK(ideg == 0, args);
    } else {
      FUZZ_CHECK(min <= 59, args);
      minutes += 60 * deg;
    }
    const double sum = static_cast<double>(60 * minutes) + seconds;
    FUZZ_CHECK(std::fabs(sum - total) <= std::nextafter(total, INFINITY) - total, args);
  }

  // The sign sits on the first part that is not zero, and only there.
  if (angle > 0) {
    FUZZ_CHECK(ideg >= 0 && imin >= 0 && !std::signbit(sec), args);
  } else if (ideg != 0) {
    FUZZ_CHECK(ideg < 0 && imin >= 0 && !std::signbit(sec), args);
  } else if (imin != 0) {
    FUZZ_CHECK(imin < 0 && !std::signbit(sec), args);
  } else {
    FUZZ_CHECK(std::signbit(sec), args);
  }
}

void check_genaka(Arguments& in) {
  double v[6];
  for (double& value : v) value = in.real();
  const std::string args = describe("GENAKA", {v[0], v[1], v[2], v[3], v[4], v[5]});
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  geodesy::GENAKA(x, y, z, v[0], v[1], v[2], v[3], v[4], v[5]);

  // X, Y, Z written over PHI, LAM and E.
  double w[6];
  std::memcpy(w, v, sizeof w);
  geodesy::GENAKA(w[4], w[5], w[0], w[0], w[1], w[2], w[3], w[4], w[5]);
  FUZZ_CHECK(identical(w[4], x) && identical(w[5], y) && identical(w[0], z), args);
}

struct KanageResult {
  std::string failure;
  double lam = 0.0;
  double phi = 0.0;
  double h = 0.0;
  geodesy::KanageOutcome outcome;
};

KanageResult kanage(const double (&v)[7]) {
  KanageResult r;
  try {
    r.outcome =
        geodesy::kanage_with_outcome(v[0], v[1], v[2], r.lam, r.phi, r.h, v[3], v[4], v[5], v[6]);
  } catch (const geodesy::MathError& error) {
    r.failure = error.function();
  } catch (const geodesy::ZeroToNegativePower&) {
    r.failure = "696";
  }
  return r;
}

void check_kanage(Arguments& in) {
  double v[7];  // X, Y, Z, A, B, EP, E
  for (double& value : v) value = in.real();
  const std::string args = describe("KANAGE", {v[0], v[1], v[2], v[3], v[4], v[5], v[6]});

  const KanageResult r = kanage(v);
  FUZZ_CHECK(r.failure.empty() || r.failure == "atan2" || r.failure == "atan" ||
                 r.failure == "sqrt" || r.failure == "696",
             args);
  if (r.failure.empty()) {
    FUZZ_CHECK(r.outcome.passes >= 0 && r.outcome.passes <= geodesy::kanage_max_passes, args);
    FUZZ_CHECK(r.outcome.converged || r.outcome.passes == geodesy::kanage_max_passes, args);
    if (r.outcome.passes == 0) FUZZ_CHECK(v[0] * v[0] + v[1] * v[1] == 0.0, args);
  }

  // B is never read.
  double other_b[7];
  std::memcpy(other_b, v, sizeof v);
  other_b[4] = v[4] == 0.0 ? std::nan("") : 0.0;
  const KanageResult b = kanage(other_b);
  FUZZ_CHECK(b.failure == r.failure, args);
  if (r.failure.empty())
    FUZZ_CHECK(identical(b.lam, r.lam) && identical(b.phi, r.phi) && identical(b.h, r.h), args);

  // LAM, PHI and H written over X, Y and Z.
  double w[7];
  std::memcpy(w, v, sizeof w);
  std::string failure;
  try {
    geodesy::KANAGE(w[0], w[1], w[2], w[0], w[1], w[2], w[3], w[4], w[5], w[6]);
  } catch (const geodesy::MathError& error) {
    failure = error.function();
  } catch (const geodesy::ZeroToNegativePower&) {
    failure = "696";
  }
  FUZZ_CHECK(failure == r.failure, args);
  if (r.failure.empty())
    FUZZ_CHECK(identical(w[0], r.lam) && identical(w[1], r.phi) && identical(w[2], r.h), args);
}

void check_round_trip(Arguments& in) {
  // From 500 m below to 9 km above GRS80, at least 1e-3 radians (6 km) from the polar axis.
  const double phi = in.in_range(-(kPi / 2 - 1e-3), kPi / 2 - 1e-3);
  const double lam = in.in_range(-kPi, kPi);
  const double h = in.in_range(-500.0, 4500.0);
  const double g = in.in_range(0.0, 4500.0);
  const std::string args = describe("GENAKA-KANAGE", {phi, lam, h, g});

  const double s = std::sin(phi);
  const double rn = kA / std::sqrt(1 - kE * kE * (s * s));
  double v[7] = {0.0, 0.0, 0.0, kA, 0.0, kEP, kE};
  geodesy::GENAKA(v[0], v[1], v[2], kE, rn, h, g, phi, lam);
  const KanageResult r = kanage(v);
  FUZZ_CHECK(r.failure.empty(), args);
  FUZZ_CHECK(r.outcome.converged && r.outcome.passes >= 1 && r.outcome.passes <= 4, args);
  FUZZ_CHECK(std::fabs(r.phi - phi) <= 1e-11, args);
  FUZZ_CHECK(std::fabs(r.h - (h + g)) <= geodesy::kanage_height_tolerance, args);
  FUZZ_CHECK(std::fabs(std::remainder(r.lam - lam, 2 * kPi)) <= 1e-12, args);
}

// Whether a longitude lies farther from a given zone's central meridian than the series
// takes there, within a rounding either way.
bool beyond_grid_zone(double lon, int zone, geodesy::GridSeries series) {
  const double dlon = std::remainder(std::fmod(lon, 360.0) - (6.0 * zone - 3.0), 360.0);
  return std::fabs(dlon) >= geodesy::ZonedGrid::max_zone_distance(series) - 1e-9;
}

void check_grid_any(Arguments& in) {
  const double a = in.real();
  const double inverse_flattening = in.real();
  const double lat = in.real();
  const double lon = in.real();
  const std::int32_t zone = in.integer();
  const double x = in.real();
  const double y = in.real();
  const std::string args =
      describe("ZonedGrid", {a, inverse_flattening, lat, lon, double(zone), x, y});

  geodesy::Ellipsoid ellipsoid = geodesy::Ellipsoid::grs80();
  try {
    ellipsoid = geodesy::Ellipsoid(a, inverse_flattening);
  } catch (const geodesy::InvalidEllipsoid&) {
    // Refused only outside the domain, where the axes' squares leave double's range, or
    // where 1/f is so close to 1 that e^2 rounds to 1.
    FUZZ_CHECK(!(a >= 1e-100 && a <= 1e100 && inverse_flattening >= 1.0 + 1e-7 &&
                 inverse_flattening <= 1e100),
               args);
  }
  const bool in_domain =
      lat >= -90.0 && lat <= 90.0 && std::isfinite(lon) && zone >= 0 && zone <= 61;
  for (const auto series : {geodesy::GridSeries::converter, geodesy::GridSeries::accurate}) {
    const geodesy::ZonedGrid grid(ellipsoid, series);
    try {
      const geodesy::GridPoint p = grid.forward(lat, lon, zone);
      FUZZ_CHECK(in_domain, args);
      FUZZ_CHECK(
          series == geodesy::GridSeries::converter || (std::isfinite(p.x) && std::isfinite(p.y)),
          args);
    } catch (const geodesy::ArgumentError&) {
      FUZZ_CHECK(!in_domain || series == geodesy::GridSeries::accurate ||
                     (zone != 0 && beyond_grid_zone(lon, zone, series)),
                 args);
    }
    const int given = static_cast<int>(static_cast<std::uint32_t>(zone) % 64);  // 0 to 63
    try {
      const geodesy::GeoPoint g = grid.reverse(x, y, given);
      FUZZ_CHECK(std::isfinite(x) && std::isfinite(y) && given <= 61, args);
      FUZZ_CHECK(std::fabs(g.lat) <= 90.0 && std::isfinite(g.lon), args);
    } catch (const geodesy::GridCoordinateError&) {
    }
  }
}

void check_grid_round_trip(Arguments& in) {
  const double lat = in.in_range(-84.0, 84.0);
  const double offset = in.in_range(-9.0, 9.0);
  const int zone = 2 + static_cast<int>(in.in_range(0.0, 58.0));  // 2 to 60
  const double lon = 6.0 * zone - 3.0 + offset;
  const std::string args = describe("ZonedGrid round trip", {lat, lon, double(zone)});

  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  const geodesy::GridPoint p = grid.forward(lat, lon, zone);
  const geodesy::GeoPoint g = grid.reverse(p.x, p.y, zone);
  const double radius = 6.4e6;  // metres, above every radius of curvature but the polar one
  const double ground =
      std::hypot((g.lat - lat) / 180.0 * kPi * radius,
                 (g.lon - lon) / 180.0 * kPi * radius * std::cos(lat / 180.0 * kPi));
  FUZZ_CHECK(ground <= 1e-6, args);
}

// An ellipsoid named by a byte: one of the named ones.
geodesy::Ellipsoid named_ellipsoid(std::uint8_t choice) {
  switch (choice % 6) {
    case 0:
      return geodesy::Ellipsoid::grs80();
    case 1:
      return geodesy::Ellipsoid::wgs84();
    case 2:
      return geodesy::Ellipsoid::bessel1841();
    case 3:
      return geodesy::Ellipsoid::clarke1866();
    case 4:
      return geodesy::Ellipsoid::intl1924();
    default:
      return geodesy::Ellipsoid::krassovsky1940();
  }
}

// An ellipsoid from fuzzed axis and inverse flattening, or GRS80 where they are refused.
geodesy::Ellipsoid any_ellipsoid(double a, double inverse_flattening) {
  try {
    return geodesy::Ellipsoid(a, inverse_flattening);
  } catch (const geodesy::InvalidEllipsoid&) {
    return geodesy::Ellipsoid::grs80();
  }
}

// Distance on the ground between two geodetic positions a few metres apart at most, metres,
// on a sphere larger than any radius of curvature but the polar one of a flat ellipsoid.
double ground_distance(double lat1, double lon1, double lat2, double lon2) {
  const double radius = 6.4e6;
  const double dlon = std::remainder(lon2 - lon1, 360.0);
  return std::hypot((lat2 - lat1) / 180.0 * kPi * radius,
                    dlon / 180.0 * kPi * radius * std::cos(lat1 / 180.0 * kPi));
}

// Geocentric::reverse of a finite point, with the checks that hold for every one: a
// latitude within +-90 degrees, a longitude within +-180, a height that is never a NaN and
// infinite only when the distance from the centre leaves double's range.
geodesy::Geodetic checked_reverse(const geodesy::Geocentric& geocentric, double x, double y,
                                  double z, const std::string& args) {
  geodesy::Geodetic g{};
  try {
    g = geocentric.reverse(x, y, z);
  } catch (const geodesy::Error&) {
    FUZZ_CHECK(!"Geocentric::reverse refused a finite point", args);
  }
  FUZZ_CHECK(g.lat >= -90.0 && g.lat <= 90.0, args);
  FUZZ_CHECK(g.lon >= -180.0 && g.lon <= 180.0, args);
  FUZZ_CHECK(!std::isnan(g.h), args);
  if (std::isinf(g.h)) {
    const double largest = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
    FUZZ_CHECK(g.h > 0 && largest > DBL_MAX / 2, args);
  }
  return g;
}

// forward(reverse(p)) comes back to p. reverse's latitude is within 1e-10 degrees of the
// nearest point's and its height within 1 micrometre or 2 units in the last place: a
// latitude off by d moves the point forward gives by about d times its distance from the
// centre of curvature of the meridian there, which is at most the distance from the
// ellipsoid's centre plus the polar radius of curvature. Deep inside, near the evolute, the
// latitude is only one of the normals through p, badly conditioned, but that distance is then close
// to zero.
void check_geocentric_round_trip(const geodesy::Geocentric& geocentric, double x, double y,
                                 double z, const std::string& args) {
  const geodesy::Geodetic g = checked_reverse(geocentric, x, y, z, args);
  if (!std::isfinite(g.h)) return;
  const double size = std::fmax(std::fabs(x), std::fmax(std::fabs(y), std::fabs(z)));
  if (size > DBL_MAX / 4) return;  // forward's sums may round past double's range
  geodesy::Cartesian c{};
  try {
    c = geocentric.forward(g.lat, g.lon, g.h);
  } catch (const geodesy::Error&) {
    FUZZ_CHECK(!"Geocentric::forward refused what reverse gave", args);
  }
  // The largest radius of curvature of the meridian, the polar one: a^2 / b.
  const double a = geocentric.ellipsoid().a();
  const double inverse_flattening = geocentric.ellipsoid().inverse_flattening();
  const double polar_radius = a * (inverse_flattening / (inverse_flattening - 1));
  const double tolerance = 1e-6 + 4e-16 * std::fabs(g.h) + 2e-12 * (2 * size + polar_radius) +
                           16 * DBL_EPSILON * (size + polar_radius);
  const double error =
      std::fmax(std::fabs(c.x - x), std::fmax(std::fabs(c.y - y), std::fabs(c.z - z)));
  FUZZ_CHECK(error <= tolerance, args);

  // The height is the distance to the nearest point: no longer than the distance to the
  // equator or the pole of the point's meridian.
  if (size < 1e150) {
    const double p = std::hypot(x, y);
    const double b = a * (1 - 1 / geocentric.ellipsoid().inverse_flattening());
    const double to_equator = std::hypot(p - a, z);
    const double to_pole = std::hypot(p, std::fabs(z) - b);
    FUZZ_CHECK(std::fabs(g.h) <= std::fmin(to_equator, to_pole) + tolerance, args);
  }
}

void check_geocentric_any(Arguments& in) {
  const double a = in.real();
  const double inverse_flattening = in.real();
  const double x = in.real();
  const double y = in.real();
  const double z = in.real();
  const double lat = in.real();
  const double lon = in.real();
  const double h = in.real();
  const std::string args = describe("Geocentric", {a, inverse_flattening, x, y, z, lat, lon, h});
  const geodesy::Geocentric geocentric(any_ellipsoid(a, inverse_flattening));

  if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) {
    check_geocentric_round_trip(geocentric, x, y, z, args);
  } else {
    bool refused = false;
    try {
      static_cast<void>(geocentric.reverse(x, y, z));
    } catch (const geodesy::ArgumentError&) {
      refused = true;
    }
    FUZZ_CHECK(refused, args);
  }

  const bool in_domain = lat >= -90.0 && lat <= 90.0 && std::isfinite(lon) && std::isfinite(h);
  try {
    const geodesy::Cartesian c = geocentric.forward(lat, lon, h);
    FUZZ_CHECK(in_domain, args);
    if (std::fabs(h) < DBL_MAX / 4)
      FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z), args);
    else
      FUZZ_CHECK(!std::isnan(c.x) && !std::isnan(c.y) && !std::isnan(c.z), args);
  } catch (const geodesy::ArgumentError&) {
    FUZZ_CHECK(!in_domain, args);
  }
}

void check_geocentric_scaled(Arguments& in) {
  // A point at a scale from 2^-60 to 2^79 times the semi-major axis, or within twice the
  // cusps of the evolute of the axis (2 a e^2) and from 2^-1020 a to a of the equatorial
  // plane, on a named ellipsoid.
  const auto choice = in.take<std::uint8_t>();
  const auto exponent = in.take<std::uint8_t>();
  const geodesy::Geocentric geocentric(named_ellipsoid(choice));
  const double a = geocentric.ellipsoid().a();
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  if (exponent % 4 == 0) {
    const double f = 1 / geocentric.ellipsoid().inverse_flattening();
    const double cusp = a * f * (2 - f);
    const double p = in.in_range(0.0, 2 * cusp);
    const double angle = in.in_range(-kPi, kPi);
    x = p * std::cos(angle);
    y = p * std::sin(angle);
    z = in.in_range(-1.0, 1.0) * std::ldexp(a, -4 * (exponent / 4));  // down to 2^-1020 a
  } else {
    const double scale = std::ldexp(a, exponent % 140 - 60);
    x = in.in_range(-scale, scale);
    y = in.in_range(-scale, scale);
    z = in.in_range(-scale, scale);
  }
  const std::string args = describe("Geocentric scaled", {a, x, y, z});
  check_geocentric_round_trip(geocentric, x, y, z, args);
}

// Whether a position lies so close to the point of the equator 90 degrees from the central
// meridian, which a transverse Mercator projection sends to infinity, that its image is not
// a finite double: the projection refuses it.
bool near_singular_point(double lat, double lon, double meridian) {
  const double dlon = std::remainder(std::fmod(lon, 360.0) - std::fmod(meridian, 360.0), 360.0);
  return std::fabs(lat) < 1e-6 && std::fabs(std::fabs(dlon) - 90.0) < 1e-6;
}

// Krüger's transverse Mercator: refuses exactly the documented arguments and the points
// next to the singular one, answers finite values for the others, and on GRS80 and WGS84 comes back
// by reverse within 20 nanometres (10 each way from the exact projection) up to 89.9 degrees and 15
// degrees from the central meridian.
void check_krueger(Arguments& in) {
  const auto choice = in.take<std::uint8_t>();
  const double k0 = in.real();
  const double meridian = in.real();
  const double lat = in.real();
  const double lon = in.real();
  const double northing = in.real();
  const double easting = in.real();
  const std::string args =
      describe("Krueger", {double(choice), k0, meridian, lat, lon, northing, easting});
  const geodesy::Ellipsoid ellipsoid = named_ellipsoid(choice);

  bool refused = false;
  try {
    const geodesy::KruegerTransverseMercator any(ellipsoid, k0);
  } catch (const geodesy::ArgumentError&) {
    refused = true;
  }
  FUZZ_CHECK(refused == !(std::isfinite(k0) && k0 > 0), args);

  const geodesy::KruegerTransverseMercator tm(ellipsoid, 0.9996);
  const bool in_domain =
      lat >= -90.0 && lat <= 90.0 && std::isfinite(lon) && std::isfinite(meridian);
  try {
    const geodesy::ProjectedPoint p = tm.forward(meridian, lat, lon);
    FUZZ_CHECK(in_domain, args);
    FUZZ_CHECK(std::isfinite(p.northing) && std::isfinite(p.easting) &&
                   std::isfinite(p.convergence) && std::isfinite(p.scale) && p.scale > 0,
               args);
  } catch (const geodesy::ArgumentError&) {
    FUZZ_CHECK(!in_domain || near_singular_point(lat, lon, meridian), args);
  }

  try {
    const geodesy::GeoPoint g = tm.reverse(meridian, northing, easting);
    FUZZ_CHECK(std::isfinite(meridian) && std::isfinite(northing) && std::isfinite(easting), args);
    FUZZ_CHECK(std::fabs(northing) <= tm.pole_northing() + 1e-3, args);
    FUZZ_CHECK(g.lat >= -90.0 && g.lat <= 90.0 && std::isfinite(g.lon) &&
                   std::isfinite(g.convergence) && std::isfinite(g.scale),
               args);
  } catch (const geodesy::ArgumentError&) {
    FUZZ_CHECK(!std::isfinite(meridian), args);
  } catch (const geodesy::GridCoordinateError&) {
    FUZZ_CHECK(std::isfinite(meridian), args);
  }

  // Round trip inside the documented accuracy.
  const geodesy::KruegerTransverseMercator exact(
      choice % 2 == 0 ? geodesy::Ellipsoid::grs80() : geodesy::Ellipsoid::wgs84(), 0.9996);
  const double central = in.in_range(-540.0, 540.0);
  const double phi = in.in_range(-89.9, 89.9);
  const double lambda = central + in.in_range(-15.0, 15.0);
  const std::string trip = describe("Krueger round trip", {central, phi, lambda});
  const geodesy::ProjectedPoint p = exact.forward(central, phi, lambda);
  const geodesy::GeoPoint g = exact.reverse(central, p.northing, p.easting);
  FUZZ_CHECK(ground_distance(phi, lambda, g.lat, g.lon) <= 2e-8, trip);
  FUZZ_CHECK(std::fabs(g.convergence - p.convergence) <= 2e-9, trip);
  FUZZ_CHECK(std::fabs(g.scale - p.scale) <= 2e-12, trip);
}

// Whether a position lies beyond the reach of a given UTM zone: farther from its central
// meridian than a given zone takes (within a rounding either way), next to the singular
// point, or projecting outside the UTM ranges.
bool beyond_given_zone(double lat, double lon, int zone) {
  const double central = 6.0 * zone - 183.0;
  const double dlon = std::remainder(std::fmod(lon, 360.0) - central, 360.0);
  if (std::fabs(std::fabs(dlon) - geodesy::Utm::max_zone_distance) <= 1e-9) return true;
  if (std::fabs(dlon) > geodesy::Utm::max_zone_distance) return true;
  if (near_singular_point(lat, lon, central)) return true;
  const geodesy::KruegerTransverseMercator tm(geodesy::Ellipsoid::grs80(),
                                              geodesy::Utm::scale_factor);
  try {
    const geodesy::ProjectedPoint q = tm.forward(central, lat, lon);
    const bool north = lat >= 0.0;
    return !geodesy::Utm::in_range(
        north, q.easting + geodesy::Utm::false_easting,
        north ? q.northing : q.northing + geodesy::Utm::false_northing_south);
  } catch (const geodesy::ArgumentError&) {
    return true;
  }
}

// UTM: refuses exactly the documented arguments and, in a given zone, the points beyond its
// reach; a standard zone holds the longitude, a given one is kept, and every answer lies in
// the ranges that reverse takes; the grid point comes back by reverse within 20 nanometres.
void check_utm(Arguments& in) {
  const double lat = in.real();
  const double lon = in.real();
  const std::int32_t zone = in.integer();
  const std::string args = describe("Utm", {lat, lon, double(zone)});
  const geodesy::Utm utm;
  const bool in_domain = lat >= -90.0 && lat <= 90.0 && std::isfinite(lon) && zone >= 0 &&
                         zone <= 60 && (zone != 0 || (lat >= -80.0 && lat <= 84.0));
  try {
    const geodesy::UtmPoint p = utm.forward(lat, lon, zone);
    FUZZ_CHECK(in_domain, args);
    FUZZ_CHECK(p.zone >= 1 && p.zone <= 60 && (zone == 0 || p.zone == zone), args);
    FUZZ_CHECK(p.north == (lat >= 0.0), args);  // -0 is north
    FUZZ_CHECK(geodesy::Utm::in_range(p.north, p.easting, p.northing), args);
    const geodesy::GeoPoint back = utm.reverse(p.zone, p.north, p.easting, p.northing);
    FUZZ_CHECK(std::isfinite(back.lat) && std::isfinite(back.lon), args);
  } catch (const geodesy::ArgumentError&) {
    FUZZ_CHECK(!in_domain || (zone != 0 && beyond_given_zone(lat, lon, zone)), args);
  }

  const double phi = in.in_range(-80.0, 84.0);
  const double lambda = in.in_range(-180.0, 180.0);
  const std::string trip = describe("Utm round trip", {phi, lambda});
  const geodesy::UtmPoint p = utm.forward(phi, lambda);
  const double central = 6.0 * p.zone - 183.0;
  FUZZ_CHECK(std::fabs(std::remainder(lambda - central, 360.0)) <= 9.0, trip);
  const geodesy::GeoPoint g = utm.reverse(p.zone, p.north, p.easting, p.northing);
  FUZZ_CHECK(g.lon >= -180.0 && g.lon <= 180.0, trip);
  FUZZ_CHECK(ground_distance(phi, lambda, g.lat, g.lon) <= 2e-8, trip);
}

// The zoned grid with either series, any finite longitude, the zone chosen from it: the
// point comes back by reverse, the longitude by whole turns, within the series' accuracy
// (1 micrometre for the converter's up to 84 degrees, 20 nanometres for Krüger's up to
// 89.9 degrees).
void check_grid_series_round_trip(Arguments& in) {
  const bool accurate = in.take<std::uint8_t>() % 2 == 1;
  const double phi = in.in_range(accurate ? -89.9 : -84.0, accurate ? 89.9 : 84.0);
  double lon = in.real();
  if (!std::isfinite(lon)) lon = in.in_range(-360.0, 360.0);
  const std::string args = describe(accurate ? "ZonedGrid accurate" : "ZonedGrid", {phi, lon});
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80(), accurate
                                                                 ? geodesy::GridSeries::accurate
                                                                 : geodesy::GridSeries::converter);
  const geodesy::GridPoint p = grid.forward(phi, lon);
  FUZZ_CHECK(p.zone >= 1 && p.zone <= 61, args);
  FUZZ_CHECK(std::floor(p.y / 1e6) == p.zone, args);
  const geodesy::GeoPoint g = grid.reverse(p.x, p.y, p.zone);
  const double reduced = std::fmod(lon, 360.0);
  FUZZ_CHECK(std::fabs(std::remainder(g.lon - (6.0 * p.zone - 3.0), 360.0)) <= 3.0 + 1e-9, args);
  FUZZ_CHECK(ground_distance(phi, reduced, g.lat, g.lon) <= (accurate ? 2e-8 : 1e-6), args);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Arguments in(data + 1, size - 1);
  switch (data[0] % 14) {
    case 0:
      check_ublxy_any(in);
      break;
    case 1:
      check_ublxy_grs80(in);
      break;
    case 2:
      check_s(in);
      break;
    case 3:
      check_dsapb(in);
      break;
    case 4:
      check_genaka(in);
      break;
    case 5:
      check_kanage(in);
      break;
    case 6:
      check_round_trip(in);
      break;
    case 7:
      check_grid_any(in);
      break;
    case 8:
      check_grid_round_trip(in);
      break;
    case 9:
      check_geocentric_any(in);
      break;
    case 10:
      check_geocentric_scaled(in);
      break;
    case 11:
      check_krueger(in);
      break;
    case 12:
      check_utm(in);
      break;
    default:
      check_grid_series_round_trip(in);
      break;
  }
  return 0;
}
