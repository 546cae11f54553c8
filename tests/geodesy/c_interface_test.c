/* SPDX-License-Identifier: MIT */
/* The C interface, from a C program: the grid and geocentric calls, the worked examples of
 * the routines, the named ellipsoids, the version, the status codes and the text of the last
 * failure, which each thread has for itself.
 * Prints "N passed, N failed" and exits non-zero on any failure. */
#include <math.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>

#include "geodesy/geodesy.h"
#include "worked_examples.h"

/* Running tallies that every CHECK in main and its blocks adds to; main prints them at the end and
   exits with 1 if any check failed. */
static int passed = 0;
static int failed = 0;

/* Counts one result and, on failure, prints the condition's source text with its line, then
   returns so that later checks still run and a single run reports every failing check. */
static void check(int ok, const char* what, int line) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    fprintf(stderr, "c_interface_test.c:%d: failed: %s\n", line, what);
  }
}
/* The condition is evaluated once, inside the call, so calls placed in it run exactly once;
   #condition supplies the text printed on failure and __LINE__ the line of the CHECK itself. */
#define CHECK(condition) check((condition), #condition, __LINE__)

/* What another thread sees: no failure of its own at first, then its own. */
struct thread_texts {
  char before[128];
  char after[128];
};

/* Copies the thread's last-failure text before making any call, then makes a geocentric call with
   latitude -95.5, outside -90 to 90, and copies the text again, so main can compare both after the
   thread has ended. */
static void* fail_in_a_thread(void* argument) {
  struct thread_texts* texts = (struct thread_texts*)argument;
  /* Never read: only the status text that the failing call leaves matters here. */
  geodesy_cartesian c;
  snprintf(texts->before, sizeof texts->before, "%s", geodesy_last_error());
  geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, -95.5, 0.0, 0.0,
                             &c);
  snprintf(texts->after, sizeof texts->after, "%s", geodesy_last_error());
  return NULL;
}

/* Failing calls, each with its status and the text of its failure. */
static const struct {
  int status;
  const char* text;
} failing_calls[] = {
    {GEODESY_ARGUMENT, "latitude 91 outside -90 to 90 degrees"},
    {GEODESY_GRID_COORDINATE, "easting -5000000 outside the UTM range 0 to 1000000 metres"},
    {GEODESY_ARGUMENT,
     "longitude 357 is 174 degrees from the central meridian -177 of UTM zone 1, more than the "
     "60 degrees a given zone takes; the longitude lies in zone 30"},
    {GEODESY_ARGUMENT,
     "longitude 139.5 is 136.5 degrees from the central meridian 3 of zone 1, more than the 9 "
     "degrees a given zone takes with the converter's series; the longitude lies in zone 24"},
    {GEODESY_DOMAIN_ATAN2, "atan2: DOMAIN error"},
    {GEODESY_ARGUMENT, "ellipsoid name is a null pointer"},
};

/* Makes the failing call `i` of the table above and returns its status. */
static int failing_call(size_t i) {
  const double a = VORDA_GRS80_A, b = VORDA_GRS80_B, e = VORDA_GRS80_E, ep = VORDA_GRS80_EP;
  const double zero = 0.0, nan_value = nan("");
  const double grs80_a = GEODESY_GRS80_A, grs80_rf = GEODESY_GRS80_INVERSE_FLATTENING;
  double lam, phi, h, named_a, named_rf;
  geodesy_cartesian c;
  geodesy_geo_point geo;
  geodesy_utm_point u;
  geodesy_grid_point grid;
  switch (i) {
    case 0:
      return geodesy_geocentric_forward(grs80_a, grs80_rf, 91.0, 10.0, 0.0, &c);
    case 1:
      return geodesy_utm_reverse(grs80_a, grs80_rf, 31, 1, -5e6, 5e6, &geo);
    case 2:
      return geodesy_utm_forward(grs80_a, grs80_rf, 10.0, 357.0, 1, &u);
    case 3:
      return geodesy_grid_forward(grs80_a, grs80_rf, 35.5, 139.5, 1, &grid);
    case 4:
      return geodesy_kanage(&nan_value, &zero, &zero, &lam, &phi, &h, &a, &b, &ep, &e);
    default:
      return geodesy_ellipsoid_named(NULL, &named_a, &named_rf);
  }
}

/* Runs the checks block by block; no block stops at a failure, and the result is only the pair of
   tallies. */
int main(void) {
  const double a = VORDA_GRS80_A, b = VORDA_GRS80_B, e = VORDA_GRS80_E, ep = VORDA_GRS80_EP;
  const double f = VORDA_GRS80_F, zero = 0.0, nan_value = nan("");
  size_t i;

  /* The outputs start at -7 so that a call returning OK without writing them fails the comparison;
     the seconds are compared exactly, not within a tolerance. */
  for (i = 0; i < VORDA_COUNT_OF(vorda_dsapb_examples); ++i) {
    const vorda_dsapb_example* row = &vorda_dsapb_examples[i];
    int32_t ideg = -7, imin = -7;
    double sec = -7.0;
    CHECK(geodesy_dsapb(&row->mode, &row->angle, &ideg, &imin, &sec) == GEODESY_OK);
    CHECK(ideg == row->ideg && imin == row->imin && sec == row->sec);
  }

  /* Round trip on each worked example: genaka gives x, y, z, and kanage must take them back. The
     longitude must return bit-exact and the latitude within 2.3e-16 rad, and the height is
     compared with kanage_h, not with the row's h. */
  for (i = 0; i < VORDA_COUNT_OF(vorda_geocentric_examples); ++i) {
    const vorda_geocentric_example* row = &vorda_geocentric_examples[i];
    double x, y, z, lam, phi, h;
    CHECK(geodesy_genaka(&x, &y, &z, &e, &row->rn, &row->h, &row->g, &row->phi, &row->lam) ==
          GEODESY_OK);
    CHECK(fabs(x - row->x) <= row->xyz_tolerance && fabs(y - row->y) <= row->xyz_tolerance &&
          fabs(z - row->z) <= row->xyz_tolerance);
    CHECK(geodesy_kanage(&x, &y, &z, &lam, &phi, &h, &a, &b, &ep, &e) == GEODESY_OK);
    CHECK(lam == row->lam);
    CHECK(fabs(phi - row->phi) <= 2.3e-16);
    CHECK(fabs(h - row->kanage_h) <= 1e-8);
  }

  { /* The overview's example position: 35 39.1234 N, 139 44.5678 E. */
    /* Degrees and minutes to degrees, then to radians: 35 + 39.1234/60 = 35.6520567 degrees, and
       139 + 44.5678/60 = 139.7427967 degrees; VORDA_EXAMPLE_RHO turns radians back into degrees
       elsewhere in this file. */
    const double phi = (35.0 + 39.1234 / 60.0) / VORDA_EXAMPLE_RHO;
    const double lam = (139.0 + 44.5678 / 60.0) / VORDA_EXAMPLE_RHO;
    /* With zone 0 this call gives the same x and y as grid_forward, which picks zone 24 for this
       point in the zoned-grid block below. */
    const int32_t zone = 0;
    double x, y, arc;
    const double e2 = 0.006694380022900686;
    CHECK(geodesy_ublxy(&a, &zero, &f, &phi, &zone, &lam, &x, &y) == GEODESY_OK);
    CHECK(fabs(x - 3946085.401) < 0.0005 && fabs(y - 24386192.661) < 0.0005);
    CHECK(geodesy_s(&a, &e2, &phi, &arc) == GEODESY_OK);
    /* Only a loose bound on the meridian arc, 3.9e6 to 4.0e6 metres, with no exact value. */
    CHECK(arc > 3.9e6 && arc < 4.0e6);
  }

  { /* Failures come back as status codes. */
    const int32_t zone = 0;
    const double lam = 1.0, one = 1.0, z = 5e6, e2 = 0.0067;
    double x, y, arc, olam, ophi, oh;
    /* A NaN latitude fails inside ublxy's tangent; the status then maps both to the function's
       name and to the full message. */
    int status = geodesy_ublxy(&a, &zero, &f, &nan_value, &zone, &lam, &x, &y);
    CHECK(status == GEODESY_DOMAIN_TAN);
    CHECK(strcmp(geodesy_status_function(status), "tan") == 0);
    CHECK(strcmp(geodesy_status_message(status), "tan: DOMAIN error") == 0);
    CHECK(geodesy_s(&a, &e2, &nan_value, &arc) == GEODESY_DOMAIN_SIN);
    /* The NaN's position decides which function fails: NaN x fails in atan2, NaN z in atan, and
       NaN e (passed last) in sqrt. */
    CHECK(geodesy_kanage(&nan_value, &one, &z, &olam, &ophi, &oh, &a, &b, &ep, &e) ==
          GEODESY_DOMAIN_ATAN2);
    CHECK(geodesy_kanage(&one, &one, &nan_value, &olam, &ophi, &oh, &a, &b, &ep, &e) ==
          GEODESY_DOMAIN_ATAN);
    CHECK(geodesy_kanage(&one, &one, &z, &olam, &ophi, &oh, &a, &b, &ep, &nan_value) ==
          GEODESY_DOMAIN_SQRT);
    CHECK(strcmp(geodesy_status_function(GEODESY_DOMAIN_ATAN2), "atan2") == 0);
    /* Only the domain statuses name a function: OK and the zero-to-negative-power status give
       NULL, yet the latter still has its own message, and an unknown code still gets a text rather
       than NULL. */
    CHECK(geodesy_status_function(GEODESY_OK) == NULL);
    CHECK(geodesy_status_function(GEODESY_ZERO_TO_NEGATIVE_POWER) == NULL);
    CHECK(strcmp(geodesy_status_message(GEODESY_ZERO_TO_NEGATIVE_POWER),
                 "Real zero raised to negative power") == 0);
    CHECK(strcmp(geodesy_status_message(GEODESY_OK), "OK") == 0);
    CHECK(strcmp(geodesy_status_message(12345), "unknown status") == 0);
  }

  { /* The version: macros and string agree. */
    /* The expected version string is built from the three version macros in the same dotted form
       that geodesy_version must return. */
    char expected[64];
    snprintf(expected, sizeof expected, "%d.%d.%d", GEODESY_VERSION_MAJOR, GEODESY_VERSION_MINOR,
             GEODESY_VERSION_PATCH);
    CHECK(strcmp(geodesy_version(), expected) == 0);
  }

  { /* The zoned grid in degrees gives the converter's numbers, a western longitude
     * entering as a "W" record, and comes back. */
    const double lat = 35.0 + 39.1234 / 60.0, lon = 139.0 + 44.5678 / 60.0;
    const double phi = lat / VORDA_EXAMPLE_RHO, lam = lon / VORDA_EXAMPLE_RHO;
    /* 74 W entered as an eastern longitude: (360 - 74) / RHO is 286 degrees in radians, which must
       match grid_forward given -74.0 in degrees. */
    const double lam_west = 360.0 / VORDA_EXAMPLE_RHO - (74.0 / VORDA_EXAMPLE_RHO);
    const double phi_west = 40.5 / VORDA_EXAMPLE_RHO;
    const int32_t zone = 0;
    double x, y;
    geodesy_grid_point point;
    geodesy_geo_point geo;
    CHECK(geodesy_ublxy(&a, &zero, &f, &phi, &zone, &lam, &x, &y) == GEODESY_OK);
    CHECK(geodesy_grid_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, lat, lon, 0,
                               &point) == GEODESY_OK);
    /* Exact equality: grid_forward must give bit-identical coordinates to ublxy for the same
       point. */
    CHECK(point.zone == 24 && point.x == x && point.y == y);
    CHECK(point.convergence < 0.0 && point.scale > 0.9996);
    CHECK(geodesy_grid_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, point.x, point.y,
                               0, &geo) == GEODESY_OK);
    /* The reverse call must recover the degrees to 1e-11 and reproduce the forward call's
       convergence and scale. */
    CHECK(fabs(geo.lat - lat) < 1e-11 && fabs(geo.lon - lon) < 1e-11);
    CHECK(fabs(geo.convergence - point.convergence) < 1e-9 &&
          fabs(geo.scale - point.scale) < 1e-12);
    CHECK(geodesy_ublxy(&a, &zero, &f, &phi_west, &zone, &lam_west, &x, &y) == GEODESY_OK);
    CHECK(geodesy_grid_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 40.5, -74.0, 0,
                               &point) == GEODESY_OK);
    CHECK(point.zone == 48 && point.x == x && point.y == y);
  }

  { /* Geocentric both ways on the worked examples. */
    for (i = 0; i < VORDA_COUNT_OF(vorda_geocentric_examples); ++i) {
      const vorda_geocentric_example* row = &vorda_geocentric_examples[i];
      const double lat = row->phi * VORDA_EXAMPLE_RHO, lon = row->lam * VORDA_EXAMPLE_RHO;
      geodesy_cartesian c;
      geodesy_geodetic g;
      CHECK(geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, lat, lon,
                                       row->h + row->g, &c) == GEODESY_OK);
      CHECK(fabs(c.x - row->x) <= row->xyz_tolerance && fabs(c.y - row->y) <= row->xyz_tolerance &&
            fabs(c.z - row->z) <= row->xyz_tolerance);
      CHECK(geodesy_geocentric_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, c.x, c.y,
                                       c.z, &g) == GEODESY_OK);
      CHECK(fabs(g.lat - lat) < 1e-12 && fabs(g.h - row->kanage_h) < 1e-8);
    }
  }

  { /* Failures of the new calls leave the result untouched. */
    /* Every field starts at -7 so that each refused call below can be shown to leave its result
       unwritten. */
    geodesy_grid_point point = {-7, -7.0, -7.0, -7.0, -7.0};
    geodesy_geo_point geo = {-7.0, -7.0, -7.0, -7.0};
    geodesy_geodetic g = {-7.0, -7.0, -7.0};
    CHECK(geodesy_grid_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, nan_value, 10.0,
                               0, &point) == GEODESY_ARGUMENT);
    CHECK(point.zone == -7 && point.x == -7.0);
    /* In the reverse direction a NaN coordinate and zone 62 both count as grid-coordinate
       failures, while the forward call refuses zone 62 as an argument. */
    CHECK(geodesy_grid_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, nan_value,
                               24500000.0, 0, &geo) == GEODESY_GRID_COORDINATE);
    CHECK(geodesy_grid_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 4e6, 24500000.0,
                               62, &geo) == GEODESY_GRID_COORDINATE);
    CHECK(geo.lat == -7.0);
    /* A zero semi-major axis and an inverse flattening of 1 are both refused as ellipsoids before
       any conversion runs. */
    CHECK(geodesy_grid_forward(0.0, 298.0, 10.0, 10.0, 0, &point) == GEODESY_INVALID_ELLIPSOID);
    CHECK(geodesy_geocentric_reverse(GEODESY_GRS80_A, 1.0, 1.0, 1.0, 1.0, &g) ==
          GEODESY_INVALID_ELLIPSOID);
    CHECK(geodesy_geocentric_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, nan_value,
                                     1.0, 1.0, &g) == GEODESY_ARGUMENT);
    CHECK(g.lat == -7.0);
    CHECK(strcmp(geodesy_status_message(GEODESY_GRID_COORDINATE),
                 "grid coordinates outside the grid") == 0);
  }

  { /* Krüger's transverse Mercator, the zoned grid's accurate series, UTM: one worked point
       each way (51.5 N 0.1 W; PROJ and GeographicLib give these), and their refusals, which
       leave the result untouched. */
    const double grs80_a = GEODESY_GRS80_A, grs80_rf = GEODESY_GRS80_INVERSE_FLATTENING;
    /* Sentinel values, checked again after the refusals further down. */
    geodesy_projected_point p = {-7.0, -7.0, -7.0, -7.0};
    geodesy_grid_point gp = {-7, -7.0, -7.0, -7.0, -7.0};
    geodesy_utm_point u = {-7, -7, -7.0, -7.0, -7.0, -7.0};
    geodesy_geo_point geo = {-7.0, -7.0, -7.0, -7.0};
    /* Worked values compared to 0.5 mm; the reverse call must then return the latitude and
       longitude to 1e-12 degrees. */
    CHECK(geodesy_krueger_forward(grs80_a, grs80_rf, 0.9996, 3.0, 51.5, -0.1, &p) == GEODESY_OK);
    CHECK(fabs(p.northing - 5709986.341) < 0.0005 && fabs(p.easting + 215155.936) < 0.0005);
    CHECK(geodesy_krueger_reverse(grs80_a, grs80_rf, 0.9996, 3.0, p.northing, p.easting, &geo) ==
          GEODESY_OK);
    CHECK(fabs(geo.lat - 51.5) < 1e-12 && fabs(geo.lon + 0.1) < 1e-12);
    CHECK(geodesy_grid_forward_series(grs80_a, grs80_rf, GEODESY_SERIES_ACCURATE, 51.5, -0.1, 1,
                                      &gp) == GEODESY_OK);
    /* In zone 1 the zoned grid's x equals the Krüger northing above to 0.5 mm. */
    CHECK(gp.zone == 1 && fabs(gp.x - 5709986.341) < 0.0005 && fabs(gp.y - 1284844.064) < 0.0005);
    CHECK(geodesy_grid_reverse_series(grs80_a, grs80_rf, GEODESY_SERIES_ACCURATE, gp.x, gp.y, 0,
                                      &geo) == GEODESY_OK);
    CHECK(fabs(geo.lat - 51.5) < 1e-12 && fabs(geo.lon + 0.1) < 1e-12);
    /* At this point the converter's series agrees with the accurate series to 0.5 mm. */
    CHECK(geodesy_grid_forward_series(grs80_a, grs80_rf, GEODESY_SERIES_CONVERTER, 51.5, -0.1, 1,
                                      &gp) == GEODESY_OK);
    CHECK(fabs(gp.x - 5709986.341) < 0.0005 && fabs(gp.y - 1284844.064) < 0.0005);
    /* Zone 0 lets the call choose: it picks zone 30 and the northern hemisphere for 51.5 N 0.1 W
       on WGS84. */
    CHECK(geodesy_utm_forward(GEODESY_WGS84_A, GEODESY_WGS84_INVERSE_FLATTENING, 51.5, -0.1, 0,
                              &u) == GEODESY_OK);
    CHECK(u.zone == 30 && u.north == 1 && fabs(u.easting - 701277.665) < 0.0005 &&
          fabs(u.northing - 5709417.125) < 0.0005);
    CHECK(geodesy_utm_reverse(GEODESY_WGS84_A, GEODESY_WGS84_INVERSE_FLATTENING, 30, 1, u.easting,
                              u.northing, &geo) == GEODESY_OK);
    CHECK(fabs(geo.lat - 51.5) < 1e-12 && fabs(geo.lon + 0.1) < 1e-12);

    /* The successful calls above overwrote these fields, so one field of each result is reset to
       -7 and the last check of this block shows that no refusal below writes it. */
    p.northing = gp.x = u.easting = geo.lat = -7.0;
    CHECK(geodesy_krueger_forward(grs80_a, grs80_rf, 0.9996, 3.0, 91.0, 0.0, &p) ==
          GEODESY_ARGUMENT);
    CHECK(geodesy_krueger_forward(grs80_a, grs80_rf, 0.0, 3.0, 10.0, 0.0, &p) == GEODESY_ARGUMENT);
    CHECK(geodesy_krueger_reverse(grs80_a, grs80_rf, 0.9996, 3.0, 1.1e7, 0.0, &geo) ==
          GEODESY_GRID_COORDINATE);
    /* A series selector of 2 is refused as an argument. */
    CHECK(geodesy_grid_forward_series(grs80_a, grs80_rf, 2, 10.0, 10.0, 0, &gp) ==
          GEODESY_ARGUMENT);
    /* 1.0/0.0 is an infinite longitude, which is refused. */
    CHECK(geodesy_grid_forward(grs80_a, grs80_rf, 10.0, 1.0 / 0.0, 0, &gp) == GEODESY_ARGUMENT);
    CHECK(geodesy_grid_forward(grs80_a, grs80_rf, 10.0, 10.0, 62, &gp) == GEODESY_ARGUMENT);
    CHECK(geodesy_grid_reverse_series(grs80_a, grs80_rf, GEODESY_SERIES_ACCURATE, nan_value, 1.5e6,
                                      0, &geo) == GEODESY_GRID_COORDINATE);
    /* UTM forward refuses latitude 85 and zone 61, and UTM reverse refuses zone 0, although
       forward takes 0 to mean that it should choose the zone. */
    CHECK(geodesy_utm_forward(grs80_a, grs80_rf, 85.0, 10.0, 0, &u) == GEODESY_ARGUMENT);
    CHECK(geodesy_utm_forward(grs80_a, grs80_rf, 10.0, 10.0, 61, &u) == GEODESY_ARGUMENT);
    CHECK(geodesy_utm_reverse(grs80_a, grs80_rf, 0, 1, 500000.0, 0.0, &geo) == GEODESY_ARGUMENT);
    CHECK(geodesy_utm_forward(grs80_a, 0.5, 10.0, 10.0, 0, &u) == GEODESY_INVALID_ELLIPSOID);
    CHECK(p.northing == -7.0 && gp.x == -7.0 && u.easting == -7.0 && geo.lat == -7.0);
  }

  { /* The polar axis and the centre. */
    double olam, ophi, oh;
    /* The centre of the ellipsoid: longitude 0, latitude exactly pi/2, and a height of about minus
       the semi-minor axis. */
    CHECK(geodesy_kanage(&zero, &zero, &zero, &olam, &ophi, &oh, &a, &b, &ep, &e) == GEODESY_OK);
    CHECK(olam == 0.0 && ophi == 1.5707963267948966 && fabs(oh + b) < 1e-6);
  }

  { /* Named ellipsoids, an ellipsoid from two axes, and the geocentric calls on them. */
    /* Clarke 1866 has no inverse-flattening constant here, so it is derived as a / (a - b), the
       value that ellipsoid_from_axes must also give below. */
    struct {
      const char* name;
      double a, inverse_flattening;
    } rows[] = {
        {"grs80", GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING},
        {"wgs84", GEODESY_WGS84_A, GEODESY_WGS84_INVERSE_FLATTENING},
        {"bessel1841", GEODESY_BESSEL1841_A, GEODESY_BESSEL1841_INVERSE_FLATTENING},
        {"clarke1866", GEODESY_CLARKE1866_A,
         GEODESY_CLARKE1866_A / (GEODESY_CLARKE1866_A - GEODESY_CLARKE1866_B)},
        {"intl1924", GEODESY_INTL1924_A, GEODESY_INTL1924_INVERSE_FLATTENING},
        {"krassovsky1940", GEODESY_KRASSOVSKY1940_A, GEODESY_KRASSOVSKY1940_INVERSE_FLATTENING},
    };
    double named_a = -7.0, named_rf = -7.0, rf = -7.0;
    geodesy_cartesian c;
    geodesy_geodetic g;
    for (i = 0; i < VORDA_COUNT_OF(rows); ++i) {
      CHECK(geodesy_ellipsoid_named(rows[i].name, &named_a, &named_rf) == GEODESY_OK);
      CHECK(named_a == rows[i].a && named_rf == rows[i].inverse_flattening);
      /* Each ellipsoid must carry 52.5 N 13.4 E at 35 m height to geocentric coordinates and back,
         to 1e-12 degrees and 1e-8 m. */
      CHECK(geodesy_geocentric_forward(named_a, named_rf, 52.5, 13.4, 35.0, &c) == GEODESY_OK);
      CHECK(geodesy_geocentric_reverse(named_a, named_rf, c.x, c.y, c.z, &g) == GEODESY_OK);
      CHECK(fabs(g.lat - 52.5) < 1e-12 && fabs(g.lon - 13.4) < 1e-12 && fabs(g.h - 35.0) < 1e-8);
    }
    /* The Clarke 1866 axes must give an inverse flattening of 294.9786982 to within 5e-8. */
    CHECK(geodesy_ellipsoid_from_axes(GEODESY_CLARKE1866_A, GEODESY_CLARKE1866_B, &rf) ==
          GEODESY_OK);
    CHECK(fabs(rf - 294.9786982) < 5e-8);
    named_a = -7.0;
    named_rf = -7.0;
    rf = -7.0;
    /* Names are matched case-sensitively: "GRS80" is refused although "grs80" is accepted above,
       and neither refusal writes the outputs. */
    CHECK(geodesy_ellipsoid_named("GRS80", &named_a, &named_rf) == GEODESY_ARGUMENT);
    CHECK(geodesy_ellipsoid_named(NULL, &named_a, &named_rf) == GEODESY_ARGUMENT);
    CHECK(named_a == -7.0 && named_rf == -7.0);
    /* Equal axes, meaning no flattening, and a NaN axis are both refused without writing rf. */
    CHECK(geodesy_ellipsoid_from_axes(2.0, 2.0, &rf) == GEODESY_INVALID_ELLIPSOID);
    CHECK(geodesy_ellipsoid_from_axes(nan_value, 1.0, &rf) == GEODESY_INVALID_ELLIPSOID);
    CHECK(rf == -7.0);
  }

  { /* Arguments outside the geocentric calls' domains, and a point deep inside. */
    geodesy_cartesian c = {-7.0, -7.0, -7.0};
    geodesy_geodetic g = {-7.0, -7.0, -7.0};
    /* HUGE_VAL is infinity wherever the platform has one; an infinite longitude and height are
       refused like NaN. */
    const double infinity = HUGE_VAL;
    CHECK(geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 91.0, 10.0,
                                     0.0, &c) == GEODESY_ARGUMENT);
    CHECK(geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, nan_value,
                                     10.0, 0.0, &c) == GEODESY_ARGUMENT);
    CHECK(geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 10.0,
                                     infinity, 0.0, &c) == GEODESY_ARGUMENT);
    CHECK(geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 10.0, 10.0,
                                     nan_value, &c) == GEODESY_ARGUMENT);
    CHECK(c.x == -7.0);
    CHECK(geodesy_geocentric_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 1.0, 1.0,
                                     -infinity, &g) == GEODESY_ARGUMENT);
    CHECK(g.lat == -7.0);
    CHECK(strcmp(geodesy_status_message(GEODESY_ARGUMENT), "argument outside its domain") == 0);
    /* A point 1000 m from the axis and 1 m above the equatorial plane lies deep inside the
       ellipsoid, yet converts: latitude 88.66 degrees and a height near minus the semi-minor axis. */
    CHECK(geodesy_geocentric_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 1000.0, 0.0,
                                     1.0, &g) == GEODESY_OK);
    CHECK(fabs(g.lat - 88.66251175538241) < 1e-10 && fabs(g.h + 6356739.643424253) < 1e-6);
  }

  { /* The text of the last failure: the exception's own, naming the argument and value. */
    geodesy_cartesian c = {-7.0, -7.0, -7.0};
    geodesy_utm_point u;
    pthread_t thread;
    struct thread_texts texts;
    /* Each failing call must leave exactly its table text as the last failure. */
    for (i = 0; i < VORDA_COUNT_OF(failing_calls); ++i) {
      CHECK(failing_call(i) == failing_calls[i].status);
      CHECK(strcmp(geodesy_last_error(), failing_calls[i].text) == 0);
    }
    /* A successful call leaves the text; an ellipsoid's failure names the ellipsoid. */
    CHECK(geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 10.0,
                                     3.6e15 + 30.0, 0.0, &c) == GEODESY_OK);
    CHECK(strcmp(geodesy_last_error(), "ellipsoid name is a null pointer") == 0);
    CHECK(geodesy_utm_forward(GEODESY_GRS80_A, 0.5, 10.0, 10.0, 0, &u) ==
          GEODESY_INVALID_ELLIPSOID);
    /* The ellipsoid failure's text includes the offending inverse flattening, 0.5. */
    CHECK(strstr(geodesy_last_error(), "0.5") != NULL);
    /* Another thread has its own text. */
    CHECK(pthread_create(&thread, NULL, fail_in_a_thread, &texts) == 0);
    CHECK(pthread_join(thread, NULL) == 0);
    CHECK(strcmp(texts.before, "") == 0);
    CHECK(strcmp(texts.after, "latitude -95.5 outside -90 to 90 degrees") == 0);
    CHECK(strstr(geodesy_last_error(), "0.5") != NULL);
  }

  { /* Whole turns come off a longitude before the geocentric conversion uses it. */
    geodesy_cartesian far, near;
    /* 3.6e15 is exactly 10^13 whole turns of 360 degrees, and near 3.6e15 doubles are spaced 0.5
       apart, so 3.6e15 + 30 is exact and must reduce to 30 degrees, giving coordinates
       bit-identical to the direct call. */
    CHECK(geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 10.0,
                                     3.6e15 + 30.0, 0.0, &far) == GEODESY_OK);
    CHECK(geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 10.0, 30.0,
                                     0.0, &near) == GEODESY_OK);
    CHECK(far.x == near.x && far.y == near.y && far.z == near.z);
  }

  /* The summary line, then exit status 0 only when no check failed. */
  printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
