/* SPDX-License-Identifier: MIT */
/* C interface of the geodesy library of vorda.
 *
 * First the zoned grid both ways and the geocentric conversion over an
 * ellipsoid given by its semi-major axis and inverse flattening, in degrees and metres.
 * Inputs are values; each call returns a status and writes its results through one struct
 * pointer, only on success. These are the C++ classes ZonedGrid and Geocentric
 * (geodesy/zoned_grid.hpp, geodesy/geocentric.hpp); the numbers are the same to the bit.
 *
 * Then the five geodetic routines with the argument lists of the C++ interface (geodesy.hpp), in
 * the same order, every argument passed by pointer; inputs are pointers to const. The
 * pointers must be valid and non-null. Units, domains and the exact evaluation order are
 * documented with the C++ declarations in geodesy/transverse_mercator.hpp,
 * geodesy/meridian_arc.hpp, geodesy/sexagesimal.hpp and geodesy/geocentric.hpp; the results
 * are the same to the last bit.
 *
 * Instead of throwing, every function returns a status: GEODESY_OK (0) on success, a
 * non-zero code from the list below on failure. After a failure the outputs hold what the
 * routine had stored before it (see KANAGE in geocentric.hpp); treat them as undefined.
 * Every function is reentrant and thread-safe. A failed call also keeps the text of its
 * failure for the calling thread, the text that names the argument and its value
 * ("latitude 91 outside -90 to 90 degrees"): geodesy_last_error returns it. That text is
 * the library's only state, one per thread; geodesy_status_function and
 * geodesy_status_message turn a status into its general text without any.
 *
 * The library never writes to a stream and never ends the process.
 *
 * From Fortran, use the module `geodesy` (geodesy.f90, installed beside this header), which
 * binds these functions and offers them under the routines' own names.
 */
#ifndef GEODESY_GEODESY_H
#define GEODESY_GEODESY_H

#include <stdint.h>

#include "geodesy/export.h"
/* GEODESY_VERSION_MAJOR, _MINOR and _PATCH: the version of vorda, which the library shares;
 * geodesy_version() returns the same numbers as a string. */
#include "geodesy/version.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes. */
enum {
  GEODESY_OK = 0,                       /* success */
  GEODESY_DOMAIN_TAN = 1,               /* tan refused its argument (NaN or infinite) */
  GEODESY_DOMAIN_SIN = 2,               /* sin refused its argument (NaN or infinite) */
  GEODESY_DOMAIN_SQRT = 3,              /* sqrt refused its argument (NaN or below -0) */
  GEODESY_DOMAIN_ATAN = 4,              /* atan refused its argument (NaN) */
  GEODESY_DOMAIN_ATAN2 = 5,             /* atan2 refused a NaN, or two infinities */
  GEODESY_INVALID_ELLIPSOID = 6,        /* a not finite and positive, or 1/f not finite above 1 */
  GEODESY_GRID_COORDINATE = 7,          /* grid reverse: NaN or infinite coordinate, zone
                                           outside 0 to 61 (read: 1 to 61), point off the
                                           grid, UTM coordinates outside their ranges */
  GEODESY_ARGUMENT = 8,                 /* an argument outside the call's domain (a latitude
                                           outside -90 to 90 or not finite, a longitude that
                                           is not finite, an unknown zone or name) */
  GEODESY_ZERO_TO_NEGATIVE_POWER = 696, /* real zero raised to negative power (KANAGE, K = 0) */
  GEODESY_UNEXPECTED = -1               /* any other failure; no call is known to raise one */
};

/* The text of the calling thread's last failed call: what went wrong, naming the argument
 * and its value, as the C++ exception's what() gives it ("latitude 91 outside -90 to 90
 * degrees", "easting 3946085.401 outside the UTM range 0 to 1000000 metres", "atan: DOMAIN
 * error"). "" when no call of this thread has failed. A successful call leaves it as it
 * is, so read it right after the failed call. The string belongs to the calling thread and
 * stays valid until its next failed call or its end; copy it to keep it longer. */
GEODESY_API const char* geodesy_last_error(void);

/* The library's version, "MAJOR.MINOR.PATCH", the numbers of geodesy/version.h that the
 * library was built with. Static string. */
GEODESY_API const char* geodesy_version(void);

/* Constants of the ellipsoids that the library names: semi-major axis (metres) and inverse
 * flattening. GRS80: Moritz, "Geodetic Reference System 1980". WGS84: NIMA TR8350.2, 2000. */
#define GEODESY_GRS80_A 6378137.0
#define GEODESY_GRS80_INVERSE_FLATTENING 298.257222101
#define GEODESY_WGS84_A 6378137.0
#define GEODESY_WGS84_INVERSE_FLATTENING 298.257223563

/* Named ellipsoids (see geodesy/ellipsoid.hpp for the sources of their constants).
 * Bessel 1841, International 1924 and Krassovsky 1940 are defined by a and 1/f; Clarke 1866
 * by its two axes, so its 1/f is derived, a / (a - b): geodesy_ellipsoid_from_axes or
 * geodesy_ellipsoid_named give it. */
#define GEODESY_BESSEL1841_A 6377397.155
#define GEODESY_BESSEL1841_INVERSE_FLATTENING 299.1528128
#define GEODESY_CLARKE1866_A 6378206.4
#define GEODESY_CLARKE1866_B 6356583.8
#define GEODESY_INTL1924_A 6378388.0
#define GEODESY_INTL1924_INVERSE_FLATTENING 297.0
#define GEODESY_KRASSOVSKY1940_A 6378245.0
#define GEODESY_KRASSOVSKY1940_INVERSE_FLATTENING 298.3

/* The ellipsoid of a name, a NUL-terminated string: "grs80", "wgs84", "bessel1841",
 * "clarke1866", "intl1924" or "krassovsky1940" (lower case, exactly), as its semi-major
 * axis *a (metres) and inverse flattening *inverse_flattening, the pair every call below
 * takes. Fails with
 * GEODESY_ARGUMENT for a null or unknown name; *a and *inverse_flattening are written only
 * on success. */
GEODESY_API int geodesy_ellipsoid_named(const char* name, double* a, double* inverse_flattening);

/* The inverse flattening a / (a - b) of the ellipsoid with semi-major axis a and semi-minor
 * axis b (metres), written to *inverse_flattening on success. Fails with
 * GEODESY_INVALID_ELLIPSOID unless a is finite and positive and b finite, positive and
 * below a. The calls below rebuild b from a and this 1/f, within a few units in the last
 * place of the b given. */
GEODESY_API int geodesy_ellipsoid_from_axes(double a, double b, double* inverse_flattening);

/* A position on the zoned grid. */
typedef struct geodesy_grid_point {
  int32_t zone;       /* zone the point was projected in */
  double x;           /* northing, metres */
  double y;           /* zone-prefixed easting, metres */
  double convergence; /* meridian convergence, degrees, grid north clockwise from true north */
  double scale;       /* point scale, dimensionless */
} geodesy_grid_point;

/* A geodetic position from the zoned grid. */
typedef struct geodesy_geo_point {
  double lat;         /* latitude, degrees */
  double lon;         /* longitude east, degrees: central meridian of the zone plus offset */
  double convergence; /* meridian convergence, degrees */
  double scale;       /* point scale, dimensionless */
} geodesy_geo_point;

/* Geocentric Cartesian coordinates, metres. */
typedef struct geodesy_cartesian {
  double x, y, z;
} geodesy_cartesian;

/* Geodetic coordinates: latitude and longitude in degrees (longitude -180 to 180), height
 * above the ellipsoid in metres. */
typedef struct geodesy_geodetic {
  double lat, lon, h;
} geodesy_geodetic;

/* Every call below takes the ellipsoid as a (semi-major axis, metres) and inverse_flattening
 * (1/f) and fails with GEODESY_INVALID_ELLIPSOID unless a is finite and positive and 1/f is
 * finite and greater than 1. *result is written only when the call returns GEODESY_OK. */

/* Zoned grid forward: latitude lat and longitude lon in degrees (west negative, entered
 * as a "W" record; -0 as +0, zone 1; any finite longitude, reduced by whole turns), zone 0
 * to choose it from the longitude, else the zone to use, 1 to 61, for a longitude up to 9
 * degrees from its central meridian (the converter's series is 1.6 mm off the exact
 * projection there at 45 degrees north, 9.6 m at 30 degrees). Fails with GEODESY_ARGUMENT
 * for a latitude outside -90 to 90 or not finite, a longitude that is not finite, a zone
 * outside 0 to 61, or a given zone more than 9 degrees away. */
GEODESY_API int geodesy_grid_forward(double a, double inverse_flattening, double lat, double lon,
                                     int32_t zone, geodesy_grid_point* result);

/* Zoned grid reverse: northing x and zone-prefixed easting y, metres; zone 0 to read it from
 * the millions of y, else 1 to 61. Fails with GEODESY_GRID_COORDINATE for a NaN or infinite
 * coordinate, a zone outside 0 to 61 (1 to 61 when read from y), or a point off the grid. */
GEODESY_API int geodesy_grid_reverse(double a, double inverse_flattening, double x, double y,
                                     int32_t zone, geodesy_geo_point* result);

/* Geocentric forward: latitude and longitude in degrees (any finite longitude, reduced by
 * whole turns), height h in metres. Fails with
 * GEODESY_ARGUMENT for a latitude outside -90 to 90 or not finite, or a longitude or height
 * that is not finite. */
GEODESY_API int geodesy_geocentric_forward(double a, double inverse_flattening, double lat,
                                           double lon, double h, geodesy_cartesian* result);

/* Geocentric reverse, in closed form: x, y, z in metres. Every finite point has an answer
 * (the centre, the axis and the interior included; see Geocentric::reverse). Fails with
 * GEODESY_ARGUMENT for a coordinate that is not finite. */
GEODESY_API int geodesy_geocentric_reverse(double a, double inverse_flattening, double x, double y,
                                           double z, geodesy_geodetic* result);

/* Name of the elementary function that failed for a status GEODESY_DOMAIN_*: "tan", "sin",
 * "sqrt", "atan" or "atan2". NULL for any other status. The string is static. */
GEODESY_API const char* geodesy_status_function(int status);

/* Text of a status, as the C++ exception's what() gives it: "OK", "atan: DOMAIN error",
 * "Real zero raised to negative power", "unexpected error", or "unknown status" for a code
 * not in the list. The string is static. */
GEODESY_API const char* geodesy_status_message(int status);

/* Meridian arc from the equator to latitude *PHI, metres, stored in *RESULT.
 * A: semi-major axis, metres. E2: first eccentricity squared. PHI: latitude, radians.
 * Fails with GEODESY_DOMAIN_SIN for a NaN or infinite latitude, or one so large (beyond
 * about 2.2e307) that 8 PHI overflows. */
GEODESY_API int geodesy_s(const double* A, const double* E2, const double* PHI, double* RESULT);

/* Zoned transverse Mercator projection (scale 0.9996, false easting 500 000 m, zone number
 * in the millions of the easting). A: semi-major axis, m. B: semi-minor axis, m, or 0 to
 * derive it from F, the inverse flattening. PHI, LAM: latitude and longitude, radians.
 * IZONE: zone, 0 to choose it from LAM. X: northing, m. Y: zone-prefixed easting, m.
 * Fails with GEODESY_DOMAIN_TAN for a NaN or infinite latitude; outside real ellipsoids and
 * latitudes also with GEODESY_DOMAIN_SIN (a latitude beyond about 2.2e307, whose 8 PHI
 * overflows) and GEODESY_DOMAIN_SQRT (a degenerate ellipsoid, such as A = 0). */
GEODESY_API int geodesy_ublxy(const double* A, const double* B, const double* F, const double* PHI,
                              const int32_t* IZONE, const double* LAM, double* X, double* Y);

/* Split of *ANGLE (radians) into degrees or hours *IDEG, minutes *IMIN and seconds *SEC,
 * as selected by *MODE. Never fails: always returns GEODESY_OK. */
GEODESY_API int geodesy_dsapb(const int32_t* MODE, const double* ANGLE, int32_t* IDEG,
                              int32_t* IMIN, double* SEC);

/* Geodetic (PHI, LAM radians; heights H + G metres; RN prime-vertical radius metres; E first
 * eccentricity) to geocentric X, Y, Z metres. Never fails: always returns GEODESY_OK; a NaN
 * or infinite input gives NaN outputs. */
GEODESY_API int geodesy_genaka(double* X, double* Y, double* Z, const double* E, const double* RN,
                               const double* H, const double* G, const double* PHI,
                               const double* LAM);

/* Geocentric X, Y, Z (metres) to longitude *LAM and latitude *PHI (radians) and height *H
 * (metres). A: semi-major axis; B: semi-minor axis, never read; EP: second eccentricity;
 * E: first eccentricity. Fails with GEODESY_DOMAIN_ATAN2, _ATAN or _SQRT for a NaN input
 * (other than B) and with GEODESY_ZERO_TO_NEGATIVE_POWER when the iteration's factor K is
 * exactly 0. */
GEODESY_API int geodesy_kanage(const double* X, const double* Y, const double* Z, double* LAM,
                               double* PHI, double* H, const double* A, const double* B,
                               const double* EP, const double* E);

/* ---- Krüger's transverse Mercator, the zoned grid's series, UTM ----
 *
 * Geographic arguments: a latitude outside -90 to 90 or not finite, or a longitude or
 * central meridian that is not finite, fails with GEODESY_ARGUMENT, as does a zone outside
 * the call's range. Grid coordinates that cannot be taken back (not finite, beyond the
 * pole) fail with GEODESY_GRID_COORDINATE. The classes behind these calls are
 * KruegerTransverseMercator (geodesy/krueger_transverse_mercator.hpp), ZonedGrid with its
 * GridSeries (geodesy/zoned_grid.hpp) and Utm (geodesy/utm.hpp). */

/* The series of the zoned grid. */
enum {
  GEODESY_SERIES_CONVERTER = 0, /* the converter's Gauss-Krueger series (UBLXY's digits) */
  GEODESY_SERIES_ACCURATE = 1   /* Krüger's series, within 10 nm of the exact projection */
};

/* A position projected by the transverse Mercator projection, without false offsets. */
typedef struct geodesy_projected_point {
  double northing;    /* metres from the equator */
  double easting;     /* metres from the central meridian */
  double convergence; /* meridian convergence, degrees */
  double scale;       /* point scale, dimensionless */
} geodesy_projected_point;

/* A position on the UTM grid. */
typedef struct geodesy_utm_point {
  int32_t zone;       /* 1 to 60 */
  int32_t north;      /* 1 in the northern hemisphere, 0 in the southern */
  double easting;     /* metres, with the false easting 500 000 m */
  double northing;    /* metres, with the false northing 10 000 000 m in the south */
  double convergence; /* meridian convergence, degrees */
  double scale;       /* point scale, dimensionless */
} geodesy_utm_point;

/* Zoned grid forward and reverse with the series chosen: GEODESY_SERIES_CONVERTER gives
 * what geodesy_grid_forward and geodesy_grid_reverse give, GEODESY_SERIES_ACCURATE Krüger's
 * series. A given zone takes a longitude up to 9 degrees from its central meridian with the
 * converter's series and up to 60 with Krüger's; farther fails with GEODESY_ARGUMENT. Any
 * other series fails with GEODESY_ARGUMENT. */
GEODESY_API int geodesy_grid_forward_series(double a, double inverse_flattening, int32_t series,
                                            double lat, double lon, int32_t zone,
                                            geodesy_grid_point* result);
GEODESY_API int geodesy_grid_reverse_series(double a, double inverse_flattening, int32_t series,
                                            double x, double y, int32_t zone,
                                            geodesy_geo_point* result);

/* Transverse Mercator on Krüger's series with scale factor k0 (finite, positive) on the
 * central meridian (degrees east). Forward: latitude and longitude in degrees. Reverse:
 * northing and easting in metres from the equator and the central meridian; the longitude
 * comes back as the central meridian plus the offset (-180 to 180) east of it. */
GEODESY_API int geodesy_krueger_forward(double a, double inverse_flattening, double scale_factor,
                                        double central_meridian, double lat, double lon,
                                        geodesy_projected_point* result);
GEODESY_API int geodesy_krueger_reverse(double a, double inverse_flattening, double scale_factor,
                                        double central_meridian, double northing, double easting,
                                        geodesy_geo_point* result);

/* UTM forward: zone 0 chooses the standard zone (Norway and Svalbard included) for
 * latitudes from 80 S to 84 N and fails with GEODESY_ARGUMENT beyond; 1 to 60 forces that
 * zone for a longitude up to 60 degrees from its central meridian and fails with
 * GEODESY_ARGUMENT farther, as it does for a result outside the UTM ranges below.
 * UTM reverse: zone 1 to 60, north 1 or 0 (any non-zero value counts as 1), easting 0 to
 * 1 000 000 m, northing -9 100 000 to 9 600 000 m in the north and 900 000 to
 * 19 600 000 m in the south (GeographicLib's ranges, both ends included); other
 * coordinates fail with GEODESY_GRID_COORDINATE. The longitude comes back in -180 to 180.
 * Every result of the forward call is one the reverse call takes. */
GEODESY_API int geodesy_utm_forward(double a, double inverse_flattening, double lat, double lon,
                                    int32_t zone, geodesy_utm_point* result);
GEODESY_API int geodesy_utm_reverse(double a, double inverse_flattening, int32_t zone,
                                    int32_t north, double easting, double northing,
                                    geodesy_geo_point* result);

/* ---- end of Krüger's transverse Mercator, the zoned grid's series, UTM ---- */

#ifdef __cplusplus
}
#endif

#endif /* GEODESY_GEODESY_H */
