! SPDX-License-Identifier: MIT
!> Fortran interface of the geodesy library of vorda.
!!
!! The zoned grid both ways and the geocentric conversion over an ellipsoid given by its
!! semi-major axis A (metres) and inverse flattening (1/f), in degrees and metres, under the
!! names of the C interface:
!!
!!   CALL geodesy_grid_forward(A, INVERSE_FLATTENING, LAT, LON, ZONE, POINT [, STAT])
!!   CALL geodesy_grid_reverse(A, INVERSE_FLATTENING, X, Y, ZONE, POINT [, STAT])
!!   CALL geodesy_geocentric_forward(A, INVERSE_FLATTENING, LAT, LON, H, POINT [, STAT])
!!   CALL geodesy_geocentric_reverse(A, INVERSE_FLATTENING, X, Y, Z, POINT [, STAT])
!!   TEXT = geodesy_version()
!!   CALL geodesy_ellipsoid_named(NAME, A, INVERSE_FLATTENING [, STAT])
!!   CALL geodesy_ellipsoid_from_axes(A, B, INVERSE_FLATTENING [, STAT])
!!
!! POINT is TYPE(geodesy_grid_point) (zone, x, y, convergence, scale), geodesy_geo_point
!! (lat, lon, convergence, scale), geodesy_cartesian (x, y, z) or geodesy_geodetic (lat,
!! lon, h). GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING and the pairs of WGS84,
!! BESSEL1841, INTL1924 and KRASSOVSKY1940 (GEODESY_CLARKE1866_A and _B for Clarke 1866,
!! defined by its axes) name the ellipsoids; geodesy_ellipsoid_named gives the pair of a
!! name ("grs80", "wgs84", "bessel1841", "clarke1866", "intl1924", "krassovsky1940").
!! ZONE 0 chooses the zone from the longitude (forward) or reads it from the
!! millions of Y (reverse).
!!
!! Beside them, for existing callers, the five geodetic routines under their own names and
!! with their own argument lists, in the same order:
!!
!!   CALL UBLXY(A, B, F, PHI, IZONE, LAM, X, Y [, STAT])
!!   VALUE = S(A, E2, PHI [, STAT])
!!   CALL DSAPB(MODE, ANGLE, IDEG, IMIN, SEC [, STAT])
!!   CALL GENAKA(X, Y, Z, E, RN, H, G, PHI, LAM [, STAT])
!!   CALL KANAGE(X, Y, Z, LAM, PHI, H, A, B, EP, E [, STAT])
!!
!! Reals are REAL(C_DOUBLE) (double precision), integers INTEGER(C_INT32_T); angles are
!! radians and lengths metres. Units, domains and failures are documented in the C++
!! headers geodesy/geodesy.hpp (and those it includes) and the C header geodesy/geodesy.h,
!! which these routines call through BIND(C).
!!
!! STAT, optional, receives the status of geodesy.h: GEODESY_OK (0) on success, a
!! GEODESY_DOMAIN_* code (1 to 5) when an elementary function refused its argument,
!! GEODESY_INVALID_ELLIPSOID (6) for an ellipsoid outside its domain,
!! GEODESY_GRID_COORDINATE (7) for grid coordinates the grid cannot take back,
!! GEODESY_ARGUMENT (8) for an argument outside the call's domain (a latitude outside -90
!! to 90 degrees or not finite, a longitude, height or coordinate that is not finite, an
!! unknown name), GEODESY_ZERO_TO_NEGATIVE_POWER (696), or GEODESY_UNEXPECTED (-1), which
!! no call is known to return. Without STAT a failure is silent except in the
!! results: every REAL output (and the value of S) is then a quiet NaN. GEODESY_STATUS_FUNCTION
!! and GEODESY_STATUS_MESSAGE turn a status into text. Nothing here writes output or stops
!! the program, and nothing keeps state, so the routines are thread-safe.
!!
!! `use geodesy` makes the function S visible, and Fortran ignores case: a caller with a
!! variable s writes `use geodesy, only: ...` and renames it, for example
!! `use geodesy, only: UBLXY, arc_length => S`.
!!
!! Build: compile this file with your program (it is installed as
!! include/geodesy/geodesy.f90; CMake users find its path in ${vorda_FORTRAN_MODULE}) and
!! link the library (vorda::geodesy, or -lgeodesy with the C++ run-time library).
module geodesy
  use, intrinsic :: iso_c_binding, only: c_double, c_int, c_int32_t, c_ptr, c_char, &
                                         c_associated, c_f_pointer, c_null_char
  use, intrinsic :: ieee_arithmetic, only: ieee_value, ieee_quiet_nan
  implicit none
  private

  public :: geodesy_grid_forward, geodesy_grid_reverse
  public :: geodesy_geocentric_forward, geodesy_geocentric_reverse, geodesy_version
  public :: geodesy_grid_point, geodesy_geo_point, geodesy_cartesian, geodesy_geodetic
  public :: UBLXY, S, DSAPB, GENAKA, KANAGE
  public :: GEODESY_STATUS_FUNCTION, GEODESY_STATUS_MESSAGE
  public :: geodesy_ellipsoid_named, geodesy_ellipsoid_from_axes

  integer, parameter, public :: GEODESY_VERSION_MAJOR = 1
  integer, parameter, public :: GEODESY_VERSION_MINOR = 2
  integer, parameter, public :: GEODESY_VERSION_PATCH = 0

  real(c_double), parameter, public :: GEODESY_GRS80_A = 6378137.0_c_double
  real(c_double), parameter, public :: GEODESY_GRS80_INVERSE_FLATTENING = 298.257222101_c_double
  real(c_double), parameter, public :: GEODESY_WGS84_A = 6378137.0_c_double
  real(c_double), parameter, public :: GEODESY_WGS84_INVERSE_FLATTENING = 298.257223563_c_double
  ! Named ellipsoids: Clarke 1866 is defined by its two axes (its 1/f from
  ! geodesy_ellipsoid_from_axes or geodesy_ellipsoid_named), the others by a and 1/f.
  real(c_double), parameter, public :: GEODESY_BESSEL1841_A = 6377397.155_c_double
  real(c_double), parameter, public :: GEODESY_BESSEL1841_INVERSE_FLATTENING = &
                                       299.1528128_c_double
  real(c_double), parameter, public :: GEODESY_CLARKE1866_A = 6378206.4_c_double
  real(c_double), parameter, public :: GEODESY_CLARKE1866_B = 6356583.8_c_double
  real(c_double), parameter, public :: GEODESY_INTL1924_A = 6378388.0_c_double
  real(c_double), parameter, public :: GEODESY_INTL1924_INVERSE_FLATTENING = 297.0_c_double
  real(c_double), parameter, public :: GEODESY_KRASSOVSKY1940_A = 6378245.0_c_double
  real(c_double), parameter, public :: GEODESY_KRASSOVSKY1940_INVERSE_FLATTENING = &
                                       298.3_c_double

  !> A position on the zoned grid: zone, northing x and zone-prefixed easting y (metres),
  !! meridian convergence (degrees) and point scale.
  type, bind(C) :: geodesy_grid_point
    integer(c_int32_t) :: zone
    real(c_double) :: x, y, convergence, scale
  end type geodesy_grid_point

  !> A geodetic position from the zoned grid: latitude and longitude east (degrees),
  !! meridian convergence (degrees) and point scale.
  type, bind(C) :: geodesy_geo_point
    real(c_double) :: lat, lon, convergence, scale
  end type geodesy_geo_point

  !> Geocentric Cartesian coordinates, metres.
  type, bind(C) :: geodesy_cartesian
    real(c_double) :: x, y, z
  end type geodesy_cartesian

  !> Latitude and longitude (degrees) and height above the ellipsoid (metres).
  type, bind(C) :: geodesy_geodetic
    real(c_double) :: lat, lon, h
  end type geodesy_geodetic

  !> Krüger's transverse Mercator, the zoned grid's choice of series, and UTM:
  !!
  !!   CALL geodesy_grid_forward_series(A, INVERSE_FLATTENING, SERIES, LAT, LON, ZONE, POINT [, STAT])
  !!   CALL geodesy_grid_reverse_series(A, INVERSE_FLATTENING, SERIES, X, Y, ZONE, POINT [, STAT])
  !!   CALL geodesy_krueger_forward(A, INVERSE_FLATTENING, K0, CENTRAL_MERIDIAN, LAT, LON, POINT [, STAT])
  !!   CALL geodesy_krueger_reverse(A, INVERSE_FLATTENING, K0, CENTRAL_MERIDIAN, NORTHING, EASTING,
  !!                                POINT [, STAT])
  !!   CALL geodesy_utm_forward(A, INVERSE_FLATTENING, LAT, LON, ZONE, POINT [, STAT])
  !!   CALL geodesy_utm_reverse(A, INVERSE_FLATTENING, ZONE, NORTH, EASTING, NORTHING, POINT [, STAT])
  !!
  !! SERIES is GEODESY_SERIES_CONVERTER (the converter's digits) or GEODESY_SERIES_ACCURATE
  !! (Krüger's series). POINT is TYPE(geodesy_projected_point) (northing, easting,
  !! convergence, scale), geodesy_utm_point (zone, north, easting, northing, convergence,
  !! scale; north 1 or 0) or geodesy_geo_point. NORTH is LOGICAL. Degrees and metres; the
  !! domains are those of geodesy.h. STAT as above; without it a failure leaves NaN in the
  !! REAL fields of POINT.
  public :: geodesy_grid_forward_series, geodesy_grid_reverse_series
  public :: geodesy_krueger_forward, geodesy_krueger_reverse
  public :: geodesy_utm_forward, geodesy_utm_reverse
  public :: geodesy_projected_point, geodesy_utm_point

  integer(c_int32_t), parameter, public :: GEODESY_SERIES_CONVERTER = 0
  integer(c_int32_t), parameter, public :: GEODESY_SERIES_ACCURATE = 1

  !> A transverse Mercator position without false offsets: northing and easting (metres),
  !! meridian convergence (degrees) and point scale.
  type, bind(C) :: geodesy_projected_point
    real(c_double) :: northing, easting, convergence, scale
  end type geodesy_projected_point

  !> A UTM position: zone (1 to 60), north (1 or 0), easting and northing with the false
  !! offsets (metres), meridian convergence (degrees) and point scale.
  type, bind(C) :: geodesy_utm_point
    integer(c_int32_t) :: zone, north
    real(c_double) :: easting, northing, convergence, scale
  end type geodesy_utm_point

  interface
    function c_grid_forward_series(A, RF, SERIES, LAT, LON, ZONE, POINT) &
        bind(C, name="geodesy_grid_forward_series") result(status)
      import :: c_double, c_int, c_int32_t, geodesy_grid_point
      real(c_double), value :: A, RF
      integer(c_int32_t), value :: SERIES
      real(c_double), value :: LAT, LON
      integer(c_int32_t), value :: ZONE
      type(geodesy_grid_point), intent(out) :: POINT
      integer(c_int) :: status
    end function c_grid_forward_series

    function c_grid_reverse_series(A, RF, SERIES, X, Y, ZONE, POINT) &
        bind(C, name="geodesy_grid_reverse_series") result(status)
      import :: c_double, c_int, c_int32_t, geodesy_geo_point
      real(c_double), value :: A, RF
      integer(c_int32_t), value :: SERIES
      real(c_double), value :: X, Y
      integer(c_int32_t), value :: ZONE
      type(geodesy_geo_point), intent(out) :: POINT
      integer(c_int) :: status
    end function c_grid_reverse_series

    function c_krueger_forward(A, RF, K0, CM, LAT, LON, POINT) &
        bind(C, name="geodesy_krueger_forward") result(status)
      import :: c_double, c_int, geodesy_projected_point
      real(c_double), value :: A, RF, K0, CM, LAT, LON
      type(geodesy_projected_point), intent(out) :: POINT
      integer(c_int) :: status
    end function c_krueger_forward

    function c_krueger_reverse(A, RF, K0, CM, NORTHING, EASTING, POINT) &
        bind(C, name="geodesy_krueger_reverse") result(status)
      import :: c_double, c_int, geodesy_geo_point
      real(c_double), value :: A, RF, K0, CM, NORTHING, EASTING
      type(geodesy_geo_point), intent(out) :: POINT
      integer(c_int) :: status
    end function c_krueger_reverse

    function c_utm_forward(A, RF, LAT, LON, ZONE, POINT) bind(C, name="geodesy_utm_forward") &
        result(status)
      import :: c_double, c_int, c_int32_t, geodesy_utm_point
      real(c_double), value :: A, RF, LAT, LON
      integer(c_int32_t), value :: ZONE
      type(geodesy_utm_point), intent(out) :: POINT
      integer(c_int) :: status
    end function c_utm_forward

    function c_utm_reverse(A, RF, ZONE, NORTH, EASTING, NORTHING, POINT) &
        bind(C, name="geodesy_utm_reverse") result(status)
      import :: c_double, c_int, c_int32_t, geodesy_geo_point
      real(c_double), value :: A, RF
      integer(c_int32_t), value :: ZONE, NORTH
      real(c_double), value :: EASTING, NORTHING
      type(geodesy_geo_point), intent(out) :: POINT
      integer(c_int) :: status
    end function c_utm_reverse
  end interface

  integer(c_int), parameter, public :: GEODESY_OK = 0
  integer(c_int), parameter, public :: GEODESY_DOMAIN_TAN = 1
  integer(c_int), parameter, public :: GEODESY_DOMAIN_SIN = 2
  integer(c_int), parameter, public :: GEODESY_DOMAIN_SQRT = 3
  integer(c_int), parameter, public :: GEODESY_DOMAIN_ATAN = 4
  integer(c_int), parameter, public :: GEODESY_DOMAIN_ATAN2 = 5
  integer(c_int), parameter, public :: GEODESY_INVALID_ELLIPSOID = 6
  integer(c_int), parameter, public :: GEODESY_GRID_COORDINATE = 7
  integer(c_int), parameter, public :: GEODESY_ARGUMENT = 8
  integer(c_int), parameter, public :: GEODESY_ZERO_TO_NEGATIVE_POWER = 696
  integer(c_int), parameter, public :: GEODESY_UNEXPECTED = -1

  interface
    function c_grid_forward(A, RF, LAT, LON, ZONE, POINT) bind(C, name="geodesy_grid_forward") &
        result(status)
      import :: c_double, c_int, c_int32_t, geodesy_grid_point
      real(c_double), value :: A, RF, LAT, LON
      integer(c_int32_t), value :: ZONE
      type(geodesy_grid_point), intent(out) :: POINT
      integer(c_int) :: status
    end function c_grid_forward

    function c_grid_reverse(A, RF, X, Y, ZONE, POINT) bind(C, name="geodesy_grid_reverse") &
        result(status)
      import :: c_double, c_int, c_int32_t, geodesy_geo_point
      real(c_double), value :: A, RF, X, Y
      integer(c_int32_t), value :: ZONE
      type(geodesy_geo_point), intent(out) :: POINT
      integer(c_int) :: status
    end function c_grid_reverse

    function c_geocentric_forward(A, RF, LAT, LON, H, POINT) &
        bind(C, name="geodesy_geocentric_forward") result(status)
      import :: c_double, c_int, geodesy_cartesian
      real(c_double), value :: A, RF, LAT, LON, H
      type(geodesy_cartesian), intent(out) :: POINT
      integer(c_int) :: status
    end function c_geocentric_forward

    function c_geocentric_reverse(A, RF, X, Y, Z, POINT) &
        bind(C, name="geodesy_geocentric_reverse") result(status)
      import :: c_double, c_int, geodesy_geodetic
      real(c_double), value :: A, RF, X, Y, Z
      type(geodesy_geodetic), intent(out) :: POINT
      integer(c_int) :: status
    end function c_geocentric_reverse

    function c_version() bind(C, name="geodesy_version") result(text)
      import :: c_ptr
      type(c_ptr) :: text
    end function c_version

    function c_s(A, E2, PHI, RESULT) bind(C, name="geodesy_s") result(status)
      import :: c_double, c_int
      real(c_double), intent(in) :: A, E2, PHI
      real(c_double), intent(out) :: RESULT
      integer(c_int) :: status
    end function c_s

    function c_ublxy(A, B, F, PHI, IZONE, LAM, X, Y) bind(C, name="geodesy_ublxy") &
        result(status)
      import :: c_double, c_int, c_int32_t
      real(c_double), intent(in) :: A, B, F, PHI
      integer(c_int32_t), intent(in) :: IZONE
      real(c_double), intent(in) :: LAM
      real(c_double), intent(out) :: X, Y
      integer(c_int) :: status
    end function c_ublxy

    function c_dsapb(MODE, ANGLE, IDEG, IMIN, SEC) bind(C, name="geodesy_dsapb") &
        result(status)
      import :: c_double, c_int, c_int32_t
      integer(c_int32_t), intent(in) :: MODE
      real(c_double), intent(in) :: ANGLE
      integer(c_int32_t), intent(out) :: IDEG, IMIN
      real(c_double), intent(out) :: SEC
      integer(c_int) :: status
    end function c_dsapb

    function c_genaka(X, Y, Z, E, RN, H, G, PHI, LAM) bind(C, name="geodesy_genaka") &
        result(status)
      import :: c_double, c_int
      real(c_double), intent(out) :: X, Y, Z
      real(c_double), intent(in) :: E, RN, H, G, PHI, LAM
      integer(c_int) :: status
    end function c_genaka

    function c_kanage(X, Y, Z, LAM, PHI, H, A, B, EP, E) bind(C, name="geodesy_kanage") &
        result(status)
      import :: c_double, c_int
      real(c_double), intent(in) :: X, Y, Z
      real(c_double), intent(out) :: LAM, PHI, H
      real(c_double), intent(in) :: A, B, EP, E
      integer(c_int) :: status
    end function c_kanage

    function c_status_function(status) bind(C, name="geodesy_status_function") result(text)
      import :: c_int, c_ptr
      integer(c_int), value :: status
      type(c_ptr) :: text
    end function c_status_function

    function c_status_message(status) bind(C, name="geodesy_status_message") result(text)
      import :: c_int, c_ptr
      integer(c_int), value :: status
      type(c_ptr) :: text
    end function c_status_message
  end interface

  ! Named ellipsoids and ellipsoids from two axes.
  interface
    function c_ellipsoid_named(NAME, A, RF) bind(C, name="geodesy_ellipsoid_named") &
        result(status)
      import :: c_char, c_double, c_int
      character(kind=c_char), dimension(*), intent(in) :: NAME
      real(c_double), intent(inout) :: A, RF
      integer(c_int) :: status
    end function c_ellipsoid_named

    function c_ellipsoid_from_axes(A, B, RF) bind(C, name="geodesy_ellipsoid_from_axes") &
        result(status)
      import :: c_double, c_int
      real(c_double), value :: A, B
      real(c_double), intent(inout) :: RF
      integer(c_int) :: status
    end function c_ellipsoid_from_axes
  end interface

contains

  !> Zoned grid forward: LAT, LON in degrees (west negative, entered as a "W" record), ZONE
  !! 0 to choose it from the longitude. Without STAT a failure leaves NaN in POINT.
  subroutine geodesy_grid_forward(A, INVERSE_FLATTENING, LAT, LON, ZONE, POINT, STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING, LAT, LON
    integer(c_int32_t), intent(in) :: ZONE
    type(geodesy_grid_point), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_grid_forward(A, INVERSE_FLATTENING, LAT, LON, ZONE, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_grid_point(0, nan(), nan(), nan(), nan())
  end subroutine geodesy_grid_forward

  !> Zoned grid reverse: northing X and zone-prefixed easting Y in metres, ZONE 0 to read it
  !! from the millions of Y, else 1 to 61. Without STAT a failure leaves NaN in POINT.
  subroutine geodesy_grid_reverse(A, INVERSE_FLATTENING, X, Y, ZONE, POINT, STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING, X, Y
    integer(c_int32_t), intent(in) :: ZONE
    type(geodesy_geo_point), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_grid_reverse(A, INVERSE_FLATTENING, X, Y, ZONE, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_geo_point(nan(), nan(), nan(), nan())
  end subroutine geodesy_grid_reverse

  !> Geodetic (LAT, LON degrees, H metres) to geocentric Cartesian coordinates, metres.
  subroutine geodesy_geocentric_forward(A, INVERSE_FLATTENING, LAT, LON, H, POINT, STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING, LAT, LON, H
    type(geodesy_cartesian), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_geocentric_forward(A, INVERSE_FLATTENING, LAT, LON, H, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_cartesian(nan(), nan(), nan())
  end subroutine geodesy_geocentric_forward

  !> Geocentric Cartesian coordinates (metres) to latitude, longitude (degrees) and height.
  subroutine geodesy_geocentric_reverse(A, INVERSE_FLATTENING, X, Y, Z, POINT, STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING, X, Y, Z
    type(geodesy_geodetic), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_geocentric_reverse(A, INVERSE_FLATTENING, X, Y, Z, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_geodetic(nan(), nan(), nan())
  end subroutine geodesy_geocentric_reverse

  !> The ellipsoid of NAME ("grs80", "wgs84", "bessel1841", "clarke1866", "intl1924" or
  !! "krassovsky1940"; trailing blanks ignored) as its semi-major axis A (metres) and inverse
  !! flattening. STAT GEODESY_ARGUMENT for any other name; without STAT a failure leaves NaN
  !! in A and INVERSE_FLATTENING.
  subroutine geodesy_ellipsoid_named(NAME, A, INVERSE_FLATTENING, STAT)
    character(len=*), intent(in) :: NAME
    real(c_double), intent(out) :: A, INVERSE_FLATTENING
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    A = nan()
    INVERSE_FLATTENING = nan()
    status = c_ellipsoid_named(trim(NAME)//c_null_char, A, INVERSE_FLATTENING)
    if (present(STAT)) STAT = status
  end subroutine geodesy_ellipsoid_named

  !> The inverse flattening a / (a - b) of the ellipsoid with axes A > B > 0 (metres). STAT
  !! GEODESY_INVALID_ELLIPSOID otherwise; without STAT a failure leaves NaN in it.
  subroutine geodesy_ellipsoid_from_axes(A, B, INVERSE_FLATTENING, STAT)
    real(c_double), intent(in) :: A, B
    real(c_double), intent(out) :: INVERSE_FLATTENING
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    INVERSE_FLATTENING = nan()
    status = c_ellipsoid_from_axes(A, B, INVERSE_FLATTENING)
    if (present(STAT)) STAT = status
  end subroutine geodesy_ellipsoid_from_axes

  !> The library's version, "MAJOR.MINOR.PATCH".
  function geodesy_version() result(text)
    character(len=:), allocatable :: text
    text = from_c(c_version())
  end function geodesy_version

  !> Meridian arc length from the equator to latitude PHI, metres.
  function S(A, E2, PHI, STAT) result(arc)
    real(c_double), intent(in) :: A, E2, PHI
    integer(c_int), intent(out), optional :: STAT
    real(c_double) :: arc
    integer(c_int) :: status
    status = c_s(A, E2, PHI, arc)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK .and. .not. present(STAT)) arc = nan()
  end function S

  !> Zoned transverse Mercator projection: northing X and zone-prefixed easting Y, metres.
  subroutine UBLXY(A, B, F, PHI, IZONE, LAM, X, Y, STAT)
    real(c_double), intent(in) :: A, B, F, PHI
    integer(c_int32_t), intent(in) :: IZONE
    real(c_double), intent(in) :: LAM
    real(c_double), intent(out) :: X, Y
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_ublxy(A, B, F, PHI, IZONE, LAM, X, Y)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK .and. .not. present(STAT)) then
      X = nan()
      Y = nan()
    end if
  end subroutine UBLXY

  !> Split of ANGLE (radians) into degrees or hours, minutes and seconds. Never fails.
  subroutine DSAPB(MODE, ANGLE, IDEG, IMIN, SEC, STAT)
    integer(c_int32_t), intent(in) :: MODE
    real(c_double), intent(in) :: ANGLE
    integer(c_int32_t), intent(out) :: IDEG, IMIN
    real(c_double), intent(out) :: SEC
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_dsapb(MODE, ANGLE, IDEG, IMIN, SEC)
    if (present(STAT)) STAT = status
  end subroutine DSAPB

  !> Geodetic to geocentric Cartesian coordinates. Never fails; NaN inputs give NaN outputs.
  subroutine GENAKA(X, Y, Z, E, RN, H, G, PHI, LAM, STAT)
    real(c_double), intent(out) :: X, Y, Z
    real(c_double), intent(in) :: E, RN, H, G, PHI, LAM
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_genaka(X, Y, Z, E, RN, H, G, PHI, LAM)
    if (present(STAT)) STAT = status
  end subroutine GENAKA

  !> Geocentric Cartesian to geodetic coordinates, by iteration.
  subroutine KANAGE(X, Y, Z, LAM, PHI, H, A, B, EP, E, STAT)
    real(c_double), intent(in) :: X, Y, Z
    real(c_double), intent(out) :: LAM, PHI, H
    real(c_double), intent(in) :: A, B, EP, E
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_kanage(X, Y, Z, LAM, PHI, H, A, B, EP, E)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK .and. .not. present(STAT)) then
      LAM = nan()
      PHI = nan()
      H = nan()
    end if
  end subroutine KANAGE

  !> Name of the elementary function that failed ("tan", "sin", "sqrt", "atan", "atan2")
  !! for a status GEODESY_DOMAIN_*; an empty string for any other status.
  function GEODESY_STATUS_FUNCTION(STATUS) result(text)
    integer(c_int), intent(in) :: STATUS
    character(len=:), allocatable :: text
    text = from_c(c_status_function(STATUS))
  end function GEODESY_STATUS_FUNCTION

  !> Text of a status, e.g. "atan: DOMAIN error" or "Real zero raised to negative power".
  function GEODESY_STATUS_MESSAGE(STATUS) result(text)
    integer(c_int), intent(in) :: STATUS
    character(len=:), allocatable :: text
    text = from_c(c_status_message(STATUS))
  end function GEODESY_STATUS_MESSAGE

  !> Zoned grid forward with the series chosen (GEODESY_SERIES_CONVERTER or _ACCURATE).
  subroutine geodesy_grid_forward_series(A, INVERSE_FLATTENING, SERIES, LAT, LON, ZONE, POINT, &
                                         STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING
    integer(c_int32_t), intent(in) :: SERIES
    real(c_double), intent(in) :: LAT, LON
    integer(c_int32_t), intent(in) :: ZONE
    type(geodesy_grid_point), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_grid_forward_series(A, INVERSE_FLATTENING, SERIES, LAT, LON, ZONE, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_grid_point(0, nan(), nan(), nan(), nan())
  end subroutine geodesy_grid_forward_series

  !> Zoned grid reverse with the series chosen.
  subroutine geodesy_grid_reverse_series(A, INVERSE_FLATTENING, SERIES, X, Y, ZONE, POINT, STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING
    integer(c_int32_t), intent(in) :: SERIES
    real(c_double), intent(in) :: X, Y
    integer(c_int32_t), intent(in) :: ZONE
    type(geodesy_geo_point), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_grid_reverse_series(A, INVERSE_FLATTENING, SERIES, X, Y, ZONE, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_geo_point(nan(), nan(), nan(), nan())
  end subroutine geodesy_grid_reverse_series

  !> Transverse Mercator on Krüger's series, scale K0 on CENTRAL_MERIDIAN (degrees east):
  !! LAT, LON in degrees to northing and easting in metres without false offsets.
  subroutine geodesy_krueger_forward(A, INVERSE_FLATTENING, K0, CENTRAL_MERIDIAN, LAT, LON, &
                                     POINT, STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING, K0, CENTRAL_MERIDIAN, LAT, LON
    type(geodesy_projected_point), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_krueger_forward(A, INVERSE_FLATTENING, K0, CENTRAL_MERIDIAN, LAT, LON, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_projected_point(nan(), nan(), nan(), nan())
  end subroutine geodesy_krueger_forward

  !> Its reverse: the longitude comes back as CENTRAL_MERIDIAN plus the offset east of it.
  subroutine geodesy_krueger_reverse(A, INVERSE_FLATTENING, K0, CENTRAL_MERIDIAN, NORTHING, &
                                     EASTING, POINT, STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING, K0, CENTRAL_MERIDIAN, NORTHING, EASTING
    type(geodesy_geo_point), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_krueger_reverse(A, INVERSE_FLATTENING, K0, CENTRAL_MERIDIAN, NORTHING, EASTING, &
                               POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_geo_point(nan(), nan(), nan(), nan())
  end subroutine geodesy_krueger_reverse

  !> UTM forward: ZONE 0 for the standard zone (80 S to 84 N), 1 to 60 to force one.
  subroutine geodesy_utm_forward(A, INVERSE_FLATTENING, LAT, LON, ZONE, POINT, STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING, LAT, LON
    integer(c_int32_t), intent(in) :: ZONE
    type(geodesy_utm_point), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    status = c_utm_forward(A, INVERSE_FLATTENING, LAT, LON, ZONE, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_utm_point(0, 0, nan(), nan(), nan(), nan())
  end subroutine geodesy_utm_forward

  !> UTM reverse: ZONE 1 to 60, NORTH true for the northern hemisphere.
  subroutine geodesy_utm_reverse(A, INVERSE_FLATTENING, ZONE, NORTH, EASTING, NORTHING, POINT, &
                                 STAT)
    real(c_double), intent(in) :: A, INVERSE_FLATTENING
    integer(c_int32_t), intent(in) :: ZONE
    logical, intent(in) :: NORTH
    real(c_double), intent(in) :: EASTING, NORTHING
    type(geodesy_geo_point), intent(out) :: POINT
    integer(c_int), intent(out), optional :: STAT
    integer(c_int) :: status
    integer(c_int32_t) :: hemisphere
    hemisphere = 0
    if (NORTH) hemisphere = 1
    status = c_utm_reverse(A, INVERSE_FLATTENING, ZONE, hemisphere, EASTING, NORTHING, POINT)
    if (present(STAT)) STAT = status
    if (status /= GEODESY_OK) POINT = geodesy_geo_point(nan(), nan(), nan(), nan())
  end subroutine geodesy_utm_reverse

  ! A quiet NaN, for the outputs of a failed call made without STAT.
  function nan() result(value)
    real(c_double) :: value
    value = ieee_value(0.0_c_double, ieee_quiet_nan)
  end function nan

  ! Copies a static, NUL-terminated C string; a null pointer gives "".
  function from_c(pointer) result(text)
    type(c_ptr), intent(in) :: pointer
    character(len=:), allocatable :: text
    character(kind=c_char), pointer :: chars(:)
    integer :: length, i
    if (.not. c_associated(pointer)) then
      text = ""
      return
    end if
    call c_f_pointer(pointer, chars, [4096])
    length = 0
    do while (chars(length + 1) /= achar(0))
      length = length + 1
    end do
    allocate (character(len=length) :: text)
    do i = 1, length
      text(i:i) = chars(i)
    end do
  end function from_c

end module geodesy
