/* C interface of the geodesy library of vorda.
 *
 * The five geodetic routines with the argument lists of the C++ interface (geodesy.hpp), in
 * the same order, every argument passed by pointer; inputs are pointers to const. The
 * pointers must be valid and non-null. Units, domains and the exact evaluation order are
 * documented with the C++ declarations in geodesy/transverse_mercator.hpp,
 * geodesy/meridian_arc.hpp, geodesy/sexagesimal.hpp and geodesy/geocentric.hpp; the results
 * are the same to the last bit.
 *
 * Instead of throwing, every function returns a status: GEODESY_OK (0) on success, a
 * non-zero code from the list below on failure. After a failure the outputs hold what the
 * routine had stored before it (see KANAGE in geocentric.hpp); treat them as undefined.
 * Every function is reentrant and thread-safe: the library keeps no state, not even a
 * last-error slot, so the status is the whole report. geodesy_status_function and
 * geodesy_status_message turn a status into text without any state either.
 *
 * The library never writes to a stream and never ends the process.
 *
 * From Fortran, use the module `geodesy` (geodesy.f90, installed beside this header), which
 * binds these functions and offers them under the routines' own names.
 */
#ifndef GEODESY_GEODESY_H
#define GEODESY_GEODESY_H

#include <stdint.h>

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
  GEODESY_ZERO_TO_NEGATIVE_POWER = 696, /* real zero raised to negative power (KANAGE, K = 0) */
  GEODESY_UNEXPECTED = -1               /* any other failure; the routines raise none today */
};

/* Name of the elementary function that failed for a status GEODESY_DOMAIN_*: "tan", "sin",
 * "sqrt", "atan" or "atan2". NULL for any other status. The string is static. */
const char* geodesy_status_function(int status);

/* Text of a status, as the C++ exception's what() gives it: "OK", "atan: DOMAIN error",
 * "Real zero raised to negative power", "unexpected error", or "unknown status" for a code
 * not in the list. The string is static. */
const char* geodesy_status_message(int status);

/* Meridian arc from the equator to latitude *PHI, metres, stored in *RESULT.
 * A: semi-major axis, metres. E2: first eccentricity squared. PHI: latitude, radians.
 * Fails with GEODESY_DOMAIN_SIN for a NaN or infinite latitude. */
int geodesy_s(const double* A, const double* E2, const double* PHI, double* RESULT);

/* Zoned transverse Mercator projection (scale 0.9996, false easting 500 000 m, zone number
 * in the millions of the easting). A: semi-major axis, m. B: semi-minor axis, m, or 0 to
 * derive it from F, the inverse flattening. PHI, LAM: latitude and longitude, radians.
 * IZONE: zone, 0 to choose it from LAM. X: northing, m. Y: zone-prefixed easting, m.
 * Fails with GEODESY_DOMAIN_TAN for a NaN or infinite latitude. */
int geodesy_ublxy(const double* A, const double* B, const double* F, const double* PHI,
                  const int32_t* IZONE, const double* LAM, double* X, double* Y);

/* Split of *ANGLE (radians) into degrees or hours *IDEG, minutes *IMIN and seconds *SEC,
 * as selected by *MODE. Never fails: always returns GEODESY_OK. */
int geodesy_dsapb(const int32_t* MODE, const double* ANGLE, int32_t* IDEG, int32_t* IMIN,
                  double* SEC);

/* Geodetic (PHI, LAM radians; heights H + G metres; RN prime-vertical radius metres; E first
 * eccentricity) to geocentric X, Y, Z metres. Never fails: always returns GEODESY_OK; a NaN
 * or infinite input gives NaN outputs. */
int geodesy_genaka(double* X, double* Y, double* Z, const double* E, const double* RN,
                   const double* H, const double* G, const double* PHI, const double* LAM);

/* Geocentric X, Y, Z (metres) to longitude *LAM and latitude *PHI (radians) and height *H
 * (metres). A: semi-major axis; B: semi-minor axis, never read; EP: second eccentricity;
 * E: first eccentricity. Fails with GEODESY_DOMAIN_ATAN2, _ATAN or _SQRT for a NaN input
 * (other than B) and with GEODESY_ZERO_TO_NEGATIVE_POWER when the iteration's factor K is
 * exactly 0. */
int geodesy_kanage(const double* X, const double* Y, const double* Z, double* LAM, double* PHI,
                   double* H, const double* A, const double* B, const double* EP, const double* E);

#ifdef __cplusplus
}
#endif

#endif /* GEODESY_GEODESY_H */
