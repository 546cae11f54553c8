// SPDX-License-Identifier: MIT
// The C interface: each function calls the C++ routine and turns its exceptions into a
// status code. No exception crosses the C boundary.
#include "geodesy/geodesy.h"

#include <cstring>
#include <exception>
#include <string>

#include "geodesy/ellipsoid.hpp"
#include "geodesy/errors.hpp"
#include "geodesy/geocentric.hpp"
#include "geodesy/krueger_transverse_mercator.hpp"
#include "geodesy/meridian_arc.hpp"
#include "geodesy/sexagesimal.hpp"
#include "geodesy/transverse_mercator.hpp"
#include "geodesy/utm.hpp"
#include "geodesy/zoned_grid.hpp"

namespace {

// Ties a domain status to the name of the checked function that raises it and to the text that
// geodesy_status_message gives for it.
struct DomainStatus {
  int status;
  const char* function;
  const char* message;
};

// status_of, geodesy_status_function and geodesy_status_message all read this one table. Each
// message is the text that MathError builds for a domain error of that function, as in "sqrt:
// DOMAIN error".
constexpr DomainStatus kDomainStatuses[] = {
    {GEODESY_DOMAIN_TAN, "tan", "tan: DOMAIN error"},
    {GEODESY_DOMAIN_SIN, "sin", "sin: DOMAIN error"},
    {GEODESY_DOMAIN_SQRT, "sqrt", "sqrt: DOMAIN error"},
    {GEODESY_DOMAIN_ATAN, "atan", "atan: DOMAIN error"},
    {GEODESY_DOMAIN_ATAN2, "atan2", "atan2: DOMAIN error"},
};

// Only a domain error whose function name is in the table gets its own status. MathError("atan2",
// domain) maps to GEODESY_DOMAIN_ATAN2, while any other kind, or a domain error of an unlisted
// function, gives GEODESY_UNEXPECTED.
int status_of(const geodesy::MathError& error) noexcept {
  if (error.kind() != geodesy::MathErrorKind::domain) return GEODESY_UNEXPECTED;
  for (const auto& s : kDomainStatuses) {
    if (std::strcmp(error.function(), s.function) == 0) return s.status;
  }
  return GEODESY_UNEXPECTED;
}

// The text of the calling thread's last failure, which geodesy_last_error returns: the
// message of the exception, kept in the thread's own string.
thread_local std::string last_error_text;
// Points into last_error_text, or at a static text when the copy failed. A successful call leaves
// it as it was, and the pointer stays valid until the same thread's next failure reassigns the
// string.
thread_local const char* last_error = "";

// Keeps `text` as the thread's last failure. Should the copy fail for want of memory, a
// static text says so instead.
void remember(const char* text) noexcept {
  try {
    last_error_text = text;
    last_error = last_error_text.c_str();
  } catch (...) {
    last_error = "no memory to keep the text of the last failure";
  }
}

// The status of `status` with `text` kept as the thread's last failure.
int failure(int status, const char* text) noexcept {
  remember(text);
  return status;
}

// Runs a routine and maps what it throws to a status, keeping the exception's text.
template <typename Routine>
int guarded(Routine&& routine) noexcept {
  // Each exception goes to the first clause whose type it matches, so the std::exception and
  // catch-all clauses take only what the library's own types do not. Every clause returns and none
  // rethrows, as the noexcept requires.
  try {
    routine();
    return GEODESY_OK;
  } catch (const geodesy::MathError& error) {
    return failure(status_of(error), error.what());
  } catch (const geodesy::ZeroToNegativePower& error) {
    return failure(GEODESY_ZERO_TO_NEGATIVE_POWER, error.what());
  } catch (const geodesy::InvalidEllipsoid& error) {
    return failure(GEODESY_INVALID_ELLIPSOID, error.what());
  } catch (const geodesy::ArgumentError& error) {
    return failure(GEODESY_ARGUMENT, error.what());
  } catch (const geodesy::GridCoordinateError& error) {
    return failure(GEODESY_GRID_COORDINATE, error.what());
  } catch (const std::exception& error) {
    return failure(GEODESY_UNEXPECTED, error.what());
  } catch (...) {
    return failure(GEODESY_UNEXPECTED, "unexpected error");
  }
}

}  // namespace

extern "C" {

// Gives the checked function's name for a domain status and nullptr for every other status,
// GEODESY_OK included.
const char* geodesy_status_function(int status) {
  for (const auto& s : kDomainStatuses) {
    if (s.status == status) return s.function;
  }
  return nullptr;
}

// Reads only the calling thread's pointer, so a failure on another thread never changes what is
// returned here.
const char* geodesy_last_error(void) {
  return last_error;
}

const char* geodesy_version(void) {
// The two levels of macro make the preprocessor expand each version number before turning it into
// text. The adjacent literals then join into one static string.
#define GEODESY_STRINGIFY_(x) #x
#define GEODESY_STRINGIFY(x) GEODESY_STRINGIFY_(x)
  return GEODESY_STRINGIFY(GEODESY_VERSION_MAJOR) "." GEODESY_STRINGIFY(
      GEODESY_VERSION_MINOR) "." GEODESY_STRINGIFY(GEODESY_VERSION_PATCH);
#undef GEODESY_STRINGIFY
#undef GEODESY_STRINGIFY_
}

// The fixed statuses are tested first, then the domain table. Any other number gives "unknown
// status".
const char* geodesy_status_message(int status) {
  if (status == GEODESY_OK) return "OK";
  if (status == GEODESY_INVALID_ELLIPSOID) return "invalid ellipsoid";
  if (status == GEODESY_GRID_COORDINATE) return "grid coordinates outside the grid";
  if (status == GEODESY_ARGUMENT) return "argument outside its domain";
  if (status == GEODESY_ZERO_TO_NEGATIVE_POWER) return "Real zero raised to negative power";
  if (status == GEODESY_UNEXPECTED) return "unexpected error";
  for (const auto& s : kDomainStatuses) {
    if (s.status == status) return s.message;
  }
  return "unknown status";
}

int geodesy_s(const double* A, const double* E2, const double* PHI, double* RESULT) {
  // S runs before the assignment, so when it throws, *RESULT keeps its former value and only the
  // status and the kept text change.
  return guarded([&] { *RESULT = geodesy::S(*A, *E2, *PHI); });
}

int geodesy_ublxy(const double* A, const double* B, const double* F, const double* PHI,
                  const int32_t* IZONE, const double* LAM, double* X, double* Y) {
  return guarded([&] { geodesy::UBLXY(*A, *B, *F, *PHI, *IZONE, *LAM, *X, *Y); });
}

int geodesy_dsapb(const int32_t* MODE, const double* ANGLE, int32_t* IDEG, int32_t* IMIN,
                  double* SEC) {
  // DSAPB is called outside the guard, so this always reports GEODESY_OK once DSAPB returns.
  geodesy::DSAPB(*MODE, *ANGLE, *IDEG, *IMIN, *SEC);
  return GEODESY_OK;
}

int geodesy_genaka(double* X, double* Y, double* Z, const double* E, const double* RN,
                   const double* H, const double* G, const double* PHI, const double* LAM) {
  // GENAKA is noexcept and carries a NaN or infinite angle into the outputs as NaN, so there is no
  // failure to report.
  geodesy::GENAKA(*X, *Y, *Z, *E, *RN, *H, *G, *PHI, *LAM);
  return GEODESY_OK;
}

int geodesy_kanage(const double* X, const double* Y, const double* Z, double* LAM, double* PHI,
                   double* H, const double* A, const double* B, const double* EP, const double* E) {
  // KANAGE drops the outcome of the iteration, that is, whether it settled within its passes. Only
  // a thrown error changes the status.
  return guarded([&] { geodesy::KANAGE(*X, *Y, *Z, *LAM, *PHI, *H, *A, *B, *EP, *E); });
}

int geodesy_grid_forward(double a, double inverse_flattening, double lat, double lon, int32_t zone,
                         geodesy_grid_point* result) {
  // The ellipsoid is built anew on each call, so an invalid a or 1/f fails with
  // GEODESY_INVALID_ELLIPSOID and no projection runs. *result is written only after forward
  // returns.
  return guarded([&] {
    const geodesy::GridPoint p =
        geodesy::ZonedGrid(geodesy::Ellipsoid(a, inverse_flattening)).forward(lat, lon, zone);
    *result = geodesy_grid_point{p.zone, p.x, p.y, p.convergence, p.scale};
  });
}

int geodesy_grid_reverse(double a, double inverse_flattening, double x, double y, int32_t zone,
                         geodesy_geo_point* result) {
  return guarded([&] {
    const geodesy::GeoPoint p =
        geodesy::ZonedGrid(geodesy::Ellipsoid(a, inverse_flattening)).reverse(x, y, zone);
    *result = geodesy_geo_point{p.lat, p.lon, p.convergence, p.scale};
  });
}

int geodesy_geocentric_forward(double a, double inverse_flattening, double lat, double lon,
                               double h, geodesy_cartesian* result) {
  // Geocentric::forward throws ArgumentError for a latitude outside -90 to 90 or a non-finite
  // longitude or height, which comes back as GEODESY_ARGUMENT.
  return guarded([&] {
    const geodesy::Cartesian c =
        geodesy::Geocentric(geodesy::Ellipsoid(a, inverse_flattening)).forward(lat, lon, h);
    *result = geodesy_cartesian{c.x, c.y, c.z};
  });
}

int geodesy_geocentric_reverse(double a, double inverse_flattening, double x, double y, double z,
                               geodesy_geodetic* result) {
  // Geocentric::reverse refuses a non-finite x, y or z with ArgumentError, reported as
  // GEODESY_ARGUMENT.
  return guarded([&] {
    const geodesy::Geodetic g =
        geodesy::Geocentric(geodesy::Ellipsoid(a, inverse_flattening)).reverse(x, y, z);
    *result = geodesy_geodetic{g.lat, g.lon, g.h};
  });
}

// ---------------------------------------------------------------------------------------
// Named ellipsoids and ellipsoids from two axes.

int geodesy_ellipsoid_named(const char* name, double* a, double* inverse_flattening) {
  // Ellipsoid::named takes a std::string_view, which cannot be built from a null pointer. That
  // case is therefore refused here, outside the guard, with its text kept as the last failure.
  if (name == nullptr) return failure(GEODESY_ARGUMENT, "ellipsoid name is a null pointer");
  return guarded([&] {
    // An unknown name throws ArgumentError, reported as GEODESY_ARGUMENT. The kept text shows the
    // name escaped and cut to 40 bytes.
    const geodesy::Ellipsoid ellipsoid = geodesy::Ellipsoid::named(name);
    *a = ellipsoid.a();
    *inverse_flattening = ellipsoid.inverse_flattening();
  });
}

int geodesy_ellipsoid_from_axes(double a, double b, double* inverse_flattening) {
  // A b that is not positive, finite and below a fails in the Ellipsoid constructor with
  // GEODESY_INVALID_ELLIPSOID. For a = 6378137 and b = 6356752, the difference is 21385 and 1/f is
  // 6378137 / 21385, about 298.253.
  return guarded(
      [&] { *inverse_flattening = geodesy::Ellipsoid::from_axes(a, b).inverse_flattening(); });
}

}  // extern "C"

// ---- Krüger's transverse Mercator, the zoned grid's series, UTM ----

namespace {

// This is called inside the caller's guard, so a series number that matches neither constant
// throws ArgumentError and comes back as GEODESY_ARGUMENT.
geodesy::GridSeries grid_series(int32_t series) {
  if (series == GEODESY_SERIES_CONVERTER) return geodesy::GridSeries::converter;
  if (series == GEODESY_SERIES_ACCURATE) return geodesy::GridSeries::accurate;
  throw geodesy::ArgumentError("series " + std::to_string(series) + " is neither 0 nor 1");
}

// Copies the four fields shared by the zoned grid, Krüger and UTM reverse results into the C
// struct.
geodesy_geo_point c_geo_point(const geodesy::GeoPoint& p) {
  return geodesy_geo_point{p.lat, p.lon, p.convergence, p.scale};
}

}  // namespace

extern "C" {

int geodesy_grid_forward_series(double a, double inverse_flattening, int32_t series, double lat,
                                double lon, int32_t zone, geodesy_grid_point* result) {
  return guarded([&] {
    // The ellipsoid and the series are both constructor arguments, whose order of evaluation C++
    // leaves unspecified. With both invalid, either GEODESY_INVALID_ELLIPSOID or GEODESY_ARGUMENT
    // may come back.
    const geodesy::ZonedGrid grid(geodesy::Ellipsoid(a, inverse_flattening), grid_series(series));
    const geodesy::GridPoint p = grid.forward(lat, lon, zone);
    *result = geodesy_grid_point{p.zone, p.x, p.y, p.convergence, p.scale};
  });
}

int geodesy_grid_reverse_series(double a, double inverse_flattening, int32_t series, double x,
                                double y, int32_t zone, geodesy_geo_point* result) {
  return guarded([&] {
    const geodesy::ZonedGrid grid(geodesy::Ellipsoid(a, inverse_flattening), grid_series(series));
    *result = c_geo_point(grid.reverse(x, y, zone));
  });
}

int geodesy_krueger_forward(double a, double inverse_flattening, double scale_factor,
                            double central_meridian, double lat, double lon,
                            geodesy_projected_point* result) {
  return guarded([&] {
    // The scale factor goes to the constructor and the central meridian to each call. The C struct
    // takes northing before easting.
    const geodesy::KruegerTransverseMercator tm(geodesy::Ellipsoid(a, inverse_flattening),
                                                scale_factor);
    const geodesy::ProjectedPoint p = tm.forward(central_meridian, lat, lon);
    *result = geodesy_projected_point{p.northing, p.easting, p.convergence, p.scale};
  });
}

int geodesy_krueger_reverse(double a, double inverse_flattening, double scale_factor,
                            double central_meridian, double northing, double easting,
                            geodesy_geo_point* result) {
  return guarded([&] {
    const geodesy::KruegerTransverseMercator tm(geodesy::Ellipsoid(a, inverse_flattening),
                                                scale_factor);
    *result = c_geo_point(tm.reverse(central_meridian, northing, easting));
  });
}

int geodesy_utm_forward(double a, double inverse_flattening, double lat, double lon, int32_t zone,
                        geodesy_utm_point* result) {
  return guarded([&] {
    const geodesy::Utm utm(geodesy::Ellipsoid(a, inverse_flattening));
    // The C struct holds the hemisphere as 1 for north and 0 for south.
    const geodesy::UtmPoint p = utm.forward(lat, lon, zone);
    *result =
        geodesy_utm_point{p.zone, p.north ? 1 : 0, p.easting, p.northing, p.convergence, p.scale};
  });
}

int geodesy_utm_reverse(double a, double inverse_flattening, int32_t zone, int32_t north,
                        double easting, double northing, geodesy_geo_point* result) {
  return guarded([&] {
    // Any nonzero north selects the northern hemisphere, not only 1.
    const geodesy::Utm utm(geodesy::Ellipsoid(a, inverse_flattening));
    *result = c_geo_point(utm.reverse(zone, north != 0, easting, northing));
  });
}

}  // extern "C"

// ---- end of Krüger's transverse Mercator, the zoned grid's series, UTM ----
