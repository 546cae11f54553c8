/* SPDX-License-Identifier: MIT */
/* Reference values of DSAPB, GENAKA and KANAGE as tables.
 *
 * Plain C, so that the GoogleTest suite, the C interface test and the installed-package
 * consumer (tests/package) all check the same rows. X, Y and Z of the first two geocentric
 * rows are given to the micrometre; every other value is the shortest decimal of an exact
 * double result. */
#ifndef VORDA_TESTS_WORKED_EXAMPLES_H
#define VORDA_TESTS_WORKED_EXAMPLES_H

#include <stdint.h>

/* Degrees per radian, 180 / atan2(0, -1). Degrees given below become radians by dividing
 * by this, as the program does. */
#define VORDA_EXAMPLE_RHO 57.29577951308232

typedef struct {
  int32_t mode;
  double angle; /* radians */
  int32_t ideg;
  int32_t imin;
  double sec;
} vorda_dsapb_example;

static const vorda_dsapb_example vorda_dsapb_examples[] = {
    /* 1 radian in every form. */
    {4, 1.0, 57, 17, 44.80624709636322},
    {5, 1.0, 0, 3437, 44.80624709636322},
    {6, 1.0, 0, 0, 206264.80624709636},
    {1, 1.0, 3, 49, 10.987083139758397},
    {2, 1.0, 0, 229, 10.987083139758397},
    {3, 1.0, 0, 0, 13750.987083139758},
    {0, 1.0, 3, 49, 10.987083139758397},
    {-1, 1.0, 3, 49, 10.987083139758397},
    {7, 1.0, 57, 17, 44.80624709636322},
    /* Neither hours nor degrees are reduced to a day or a circle. */
    {1, 10.0, 38, 11, 49.87083139756578},
    {4, 10.0, 572, 57, 28.06247096369043},
    /* The sign sits on the first part that is not zero. */
    {4, -1.0, -57, 17, 44.80624709636322},
    {5, -1.0, 0, -3437, 44.80624709636322},
    {6, -1.0, 0, 0, -206264.80624709636},
    {4, -0.0005, 0, -1, 43.13240312354819},
    {4, -0.00001, 0, 0, -2.0626480624709638},
    /* No rounding of the seconds, no carry. */
    {4, 30.0 / VORDA_EXAMPLE_RHO, 29, 59, 59.99999999998545},
    {4, 60.0 / VORDA_EXAMPLE_RHO, 59, 59, 59.999999999970896},
    {1, 15.0 / VORDA_EXAMPLE_RHO, 0, 59, 59.999999999999545},
    {4, 45.0 / VORDA_EXAMPLE_RHO, 45, 0, 0.0},
    {4, 90.0 / VORDA_EXAMPLE_RHO, 90, 0, 0.0},
    {4, 180.0 / VORDA_EXAMPLE_RHO, 180, 0, 0.0},
};

/* GRS80: eccentricities from the inverse flattening 298.257222101. */
#define VORDA_GRS80_A 6378137.0
#define VORDA_GRS80_B 6356752.314140356
#define VORDA_GRS80_E 0.08181919104281579
#define VORDA_GRS80_EP 0.08209443815191719
#define VORDA_GRS80_F 298.257222101

typedef struct {
  double phi;
  double lam;
  double rn;
  double h;
  double g;
  double x;
  double y;
  double z;
  double xyz_tolerance; /* the table's last printed decimal, or 0 for an exact double */
  int32_t passes;       /* KANAGE passes */
  double kanage_h;
} vorda_geocentric_example;

static const vorda_geocentric_example vorda_geocentric_examples[] = {
    {0.6223553224403113, 2.4388794635055766, 6385404.404512436, 40.0, 0.0, -3959088.501643,
     3353098.845155, 3697478.975068, 5e-7, 3, 40.0},
    {-0.25678156619966575, -1.313360262125733, 6379514.451049895, 520.0, 30.0, 1571117.369478,
     -5967521.782214, -1609492.130905, 5e-7, 3, 550.0},
    {0.0, 0.0, 6378137.0, 0.0, 0.0, 6378137.0, 0.0, 0.0, 0.0, 1, 0.0},
    {1.5707963267948966, 0.0, 6399593.625864023, 0.0, 0.0, 3.9186209248790904e-10, 0.0,
     6356752.314140356, 0.0, 1, 0.0},
};

#define VORDA_COUNT_OF(array) (sizeof(array) / sizeof((array)[0]))

#endif /* VORDA_TESTS_WORKED_EXAMPLES_H */
