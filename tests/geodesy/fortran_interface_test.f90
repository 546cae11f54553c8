! SPDX-License-Identifier: MIT
! The Fortran interface module, from a Fortran program: the grid and geocentric calls, the
! routines under their own names, the named ellipsoids, a few worked examples, and the status
! and text of a failure.
! Exits with status 1 on any failure.
program fortran_interface_test
  use, intrinsic :: iso_c_binding, only: c_double, c_int, c_int32_t
  use, intrinsic :: ieee_arithmetic, only: ieee_value, ieee_quiet_nan, ieee_is_nan
  use geodesy
  implicit none

  real(c_double), parameter :: A = 6378137.0_c_double, B = 6356752.314140356_c_double
  real(c_double), parameter :: E = 0.08181919104281579_c_double
  real(c_double), parameter :: EP = 0.08209443815191719_c_double
  real(c_double), parameter :: F = 298.257222101_c_double
  real(c_double), parameter :: RHO = 57.29577951308232_c_double
  integer :: passed = 0, failed = 0
  integer(c_int32_t) :: ideg, imin
  integer(c_int) :: stat
  real(c_double) :: sec, x, y, z, lam, phi, h, arc, bad, named_a, named_rf
  type(geodesy_grid_point) :: grid
  type(geodesy_geo_point) :: geo
  type(geodesy_cartesian) :: cartesian
  type(geodesy_geodetic) :: geodetic
  character(len=32) :: version
  type(geodesy_projected_point) :: projected
  type(geodesy_utm_point) :: utm

  ! The grid and geocentric calls, in degrees.
  write (version, '(I0, ".", I0, ".", I0)') GEODESY_VERSION_MAJOR, GEODESY_VERSION_MINOR, &
    GEODESY_VERSION_PATCH
  call check(geodesy_version() == trim(version), 'version')
  call geodesy_grid_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                            35.0_c_double + 39.1234_c_double / 60, &
                            139.0_c_double + 44.5678_c_double / 60, 0_c_int32_t, grid, stat)
  call check(stat == GEODESY_OK .and. grid%zone == 24 .and. &
             abs(grid%x - 3946085.401_c_double) < 5e-4_c_double .and. &
             abs(grid%y - 24386192.661_c_double) < 5e-4_c_double, 'grid forward')
  call geodesy_grid_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, grid%x, grid%y, &
                            0_c_int32_t, geo, stat)
  call check(stat == GEODESY_OK .and. &
             abs(geo%lat - (35.0_c_double + 39.1234_c_double / 60)) < 1e-11_c_double .and. &
             abs(geo%lon - (139.0_c_double + 44.5678_c_double / 60)) < 1e-11_c_double .and. &
             abs(geo%convergence - grid%convergence) < 1e-9_c_double, 'grid reverse')
  call geodesy_grid_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 40.5_c_double, &
                            -74.0_c_double, 0_c_int32_t, grid)
  call check(grid%zone == 48 .and. abs(grid%x - 4483734.9915_c_double) < 5e-5_c_double .and. &
             abs(grid%y - 48584734.5389_c_double) < 5e-5_c_double, 'grid forward west')
  call geodesy_grid_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 4e6_c_double, &
                            24500000.0_c_double, 62_c_int32_t, geo, stat)
  call check(stat == GEODESY_GRID_COORDINATE, 'grid reverse zone 62')
  call geodesy_grid_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 4e6_c_double, &
                            24500000.0_c_double, 62_c_int32_t, geo)
  call check(ieee_is_nan(geo%lat) .and. ieee_is_nan(geo%lon), 'grid reverse NaN without STAT')
  call geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                                  0.6223553224403113_c_double * RHO, &
                                  2.4388794635055766_c_double * RHO, 40.0_c_double, cartesian)
  call check(abs(cartesian%x - (-3959088.501643_c_double)) < 5e-7_c_double .and. &
             abs(cartesian%y - 3353098.845155_c_double) < 5e-7_c_double .and. &
             abs(cartesian%z - 3697478.975068_c_double) < 5e-7_c_double, 'geocentric forward')
  call geodesy_geocentric_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                                  cartesian%x, cartesian%y, cartesian%z, geodetic, stat)
  call check(stat == GEODESY_OK .and. abs(geodetic%h - 40.0_c_double) < 1e-8_c_double .and. &
             abs(geodetic%lat - 0.6223553224403113_c_double * RHO) < 1e-12_c_double, &
             'geocentric reverse')
  call geodesy_geocentric_reverse(GEODESY_GRS80_A, 0.5_c_double, 1.0_c_double, 1.0_c_double, &
                                  1.0_c_double, geodetic, stat)
  call check(stat == GEODESY_INVALID_ELLIPSOID, 'invalid ellipsoid')

  ! Named ellipsoids, an ellipsoid from two axes, and arguments outside their domain.
  call geodesy_ellipsoid_named('clarke1866', named_a, named_rf, stat)
  call check(stat == GEODESY_OK .and. named_a == GEODESY_CLARKE1866_A .and. &
             abs(named_rf - 294.9786982_c_double) < 5e-8_c_double, 'named clarke1866')
  call geodesy_ellipsoid_named('krassovsky1940  ', named_a, named_rf, stat)
  call check(stat == GEODESY_OK .and. named_a == GEODESY_KRASSOVSKY1940_A .and. &
             named_rf == GEODESY_KRASSOVSKY1940_INVERSE_FLATTENING, 'named, trailing blanks')
  call geodesy_ellipsoid_named('hayford', named_a, named_rf, stat)
  call check(stat == GEODESY_ARGUMENT, 'unknown name')
  call geodesy_ellipsoid_named('hayford', named_a, named_rf)
  call check(ieee_is_nan(named_a) .and. ieee_is_nan(named_rf), 'unknown name NaN without STAT')
  call geodesy_ellipsoid_from_axes(GEODESY_CLARKE1866_A, GEODESY_CLARKE1866_B, named_rf, stat)
  call check(stat == GEODESY_OK .and. abs(named_rf - 294.9786982_c_double) < 5e-8_c_double, &
             'from axes')
  call geodesy_ellipsoid_from_axes(1.0_c_double, 2.0_c_double, named_rf, stat)
  call check(stat == GEODESY_INVALID_ELLIPSOID, 'from axes, b above a')
  call geodesy_geocentric_forward(GEODESY_BESSEL1841_A, GEODESY_BESSEL1841_INVERSE_FLATTENING, &
                                  91.0_c_double, 0.0_c_double, 0.0_c_double, cartesian, stat)
  call check(stat == GEODESY_ARGUMENT, 'latitude 91')
  call geodesy_geocentric_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                                  1000.0_c_double, 0.0_c_double, 1.0_c_double, geodetic, stat)
  call check(stat == GEODESY_OK .and. abs(geodetic%lat - 88.66251175538241_c_double) < &
             1e-10_c_double .and. abs(geodetic%h + 6356739.643424253_c_double) < 1e-6_c_double, &
             'geocentric reverse deep inside')

  call DSAPB(4_c_int32_t, 1.0_c_double, ideg, imin, sec)
  call check(ideg == 57 .and. imin == 17 .and. sec == 44.80624709636322_c_double, 'DSAPB 4')
  call DSAPB(1_c_int32_t, 1.0_c_double, ideg, imin, sec, stat)
  call check(stat == GEODESY_OK .and. ideg == 3 .and. imin == 49 .and. &
             sec == 10.987083139758397_c_double, 'DSAPB 1')
  call DSAPB(4_c_int32_t, -0.0005_c_double, ideg, imin, sec)
  call check(ideg == 0 .and. imin == -1 .and. sec == 43.13240312354819_c_double, 'DSAPB sign')

  call GENAKA(x, y, z, E, 6385404.404512436_c_double, 40.0_c_double, 0.0_c_double, &
              0.6223553224403113_c_double, 2.4388794635055766_c_double)
  call check(abs(x - (-3959088.501643_c_double)) < 5e-7_c_double .and. &
             abs(y - 3353098.845155_c_double) < 5e-7_c_double .and. &
             abs(z - 3697478.975068_c_double) < 5e-7_c_double, 'GENAKA')
  call KANAGE(x, y, z, lam, phi, h, A, B, EP, E, stat)
  call check(stat == GEODESY_OK .and. lam == 2.4388794635055766_c_double .and. &
             abs(phi - 0.6223553224403113_c_double) < 2e-16_c_double .and. &
             abs(h - 40.0_c_double) < 1e-8_c_double, 'KANAGE')

  call UBLXY(A, 0.0_c_double, F, (35.0_c_double + 39.1234_c_double / 60) / RHO, 0_c_int32_t, &
             (139.0_c_double + 44.5678_c_double / 60) / RHO, x, y)
  call check(abs(x - 3946085.401_c_double) < 5e-4_c_double .and. &
             abs(y - 24386192.661_c_double) < 5e-4_c_double, 'UBLXY')
  arc = S(A, 0.006694380022900686_c_double, 0.0_c_double)
  call check(arc == 0.0_c_double, 'S')

  ! Failures: a status with STAT, NaN results without it.
  bad = ieee_value(0.0_c_double, ieee_quiet_nan)
  call UBLXY(A, 0.0_c_double, F, bad, 0_c_int32_t, 1.0_c_double, x, y, stat)
  call check(stat == GEODESY_DOMAIN_TAN, 'UBLXY status')
  call check(GEODESY_STATUS_FUNCTION(stat) == 'tan', 'status function')
  call check(GEODESY_STATUS_MESSAGE(stat) == 'tan: DOMAIN error', 'status message')
  call UBLXY(A, 0.0_c_double, F, bad, 0_c_int32_t, 1.0_c_double, x, y)
  call check(ieee_is_nan(x) .and. ieee_is_nan(y), 'UBLXY NaN without STAT')
  arc = S(A, 0.0067_c_double, bad, stat)
  call check(stat == GEODESY_DOMAIN_SIN, 'S status')
  call check(ieee_is_nan(S(A, 0.0067_c_double, bad)), 'S NaN without STAT')
  call KANAGE(1.0_c_double, 1.0_c_double, bad, lam, phi, h, A, B, EP, E, stat)
  call check(stat == GEODESY_DOMAIN_ATAN, 'KANAGE status')
  call check(GEODESY_STATUS_MESSAGE(GEODESY_ZERO_TO_NEGATIVE_POWER) == &
             'Real zero raised to negative power', '696 message')
  call check(GEODESY_STATUS_FUNCTION(GEODESY_OK) == '', 'no function for OK')

  ! Krüger's transverse Mercator, the zoned grid's accurate series and UTM: 51.5 N 0.1 W each
  ! way, as PROJ and GeographicLib give it, and their refusals.
  call geodesy_krueger_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                               0.9996_c_double, 3.0_c_double, 51.5_c_double, -0.1_c_double, &
                               projected, stat)
  call check(stat == GEODESY_OK .and. abs(projected%northing - 5709986.341_c_double) < 5e-4 .and. &
             abs(projected%easting + 215155.936_c_double) < 5e-4, 'krueger forward')
  call geodesy_krueger_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                               0.9996_c_double, 3.0_c_double, projected%northing, &
                               projected%easting, geo, stat)
  call check(stat == GEODESY_OK .and. abs(geo%lat - 51.5_c_double) < 1e-12_c_double .and. &
             abs(geo%lon + 0.1_c_double) < 1e-12_c_double, 'krueger reverse')
  call geodesy_grid_forward_series(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                                   GEODESY_SERIES_ACCURATE, 51.5_c_double, -0.1_c_double, &
                                   1_c_int32_t, grid, stat)
  call check(stat == GEODESY_OK .and. grid%zone == 1 .and. &
             abs(grid%y - 1284844.064_c_double) < 5e-4_c_double, 'accurate grid forward')
  call geodesy_grid_reverse_series(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                                   GEODESY_SERIES_ACCURATE, grid%x, grid%y, 0_c_int32_t, geo, stat)
  call check(stat == GEODESY_OK .and. abs(geo%lon + 0.1_c_double) < 1e-12_c_double, &
             'accurate grid reverse')
  call geodesy_utm_forward(GEODESY_WGS84_A, GEODESY_WGS84_INVERSE_FLATTENING, 51.5_c_double, &
                           -0.1_c_double, 0_c_int32_t, utm, stat)
  call check(stat == GEODESY_OK .and. utm%zone == 30 .and. utm%north == 1 .and. &
             abs(utm%easting - 701277.665_c_double) < 5e-4_c_double .and. &
             abs(utm%northing - 5709417.125_c_double) < 5e-4_c_double, 'utm forward')
  call geodesy_utm_reverse(GEODESY_WGS84_A, GEODESY_WGS84_INVERSE_FLATTENING, 30_c_int32_t, &
                           .true., utm%easting, utm%northing, geo, stat)
  call check(stat == GEODESY_OK .and. abs(geo%lat - 51.5_c_double) < 1e-12_c_double .and. &
             abs(geo%lon + 0.1_c_double) < 1e-12_c_double, 'utm reverse')
  call geodesy_utm_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 85.0_c_double, &
                           0.0_c_double, 0_c_int32_t, utm, stat)
  call check(stat == GEODESY_ARGUMENT .and. ieee_is_nan(utm%easting), 'utm beyond 84 N')
  call geodesy_utm_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 30_c_int32_t, &
                           .false., bad, 0.0_c_double, geo, stat)
  call check(stat == GEODESY_GRID_COORDINATE .and. ieee_is_nan(geo%lat), 'utm reverse NaN')
  call geodesy_krueger_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                               0.9996_c_double, 3.0_c_double, bad, 0.0_c_double, projected)
  call check(ieee_is_nan(projected%northing), 'krueger NaN without STAT')
  call geodesy_grid_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 91.0_c_double, &
                            10.0_c_double, 0_c_int32_t, grid, stat)
  call check(stat == GEODESY_ARGUMENT, 'grid latitude 91')
  call geodesy_grid_forward_series(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                                   7_c_int32_t, 10.0_c_double, 10.0_c_double, 0_c_int32_t, &
                                   grid, stat)
  call check(stat == GEODESY_ARGUMENT, 'unknown series')

  ! The text of the last failure names the argument and its value; a success leaves it.
  call geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                                  91.0_c_double, 10.0_c_double, 0.0_c_double, cartesian, stat)
  call check(stat == GEODESY_ARGUMENT .and. &
             GEODESY_LAST_ERROR() == 'latitude 91 outside -90 to 90 degrees', 'last error latitude')
  call geodesy_utm_reverse(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 54_c_int32_t, &
                           .true., 3946085.401_c_double, 386192.661_c_double, geo, stat)
  call check(stat == GEODESY_GRID_COORDINATE .and. GEODESY_LAST_ERROR() == &
             'easting 3946085.401 outside the UTM range 0 to 1000000 metres', 'last error easting')
  call geodesy_utm_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, 35.5_c_double, &
                           139.5_c_double, 24_c_int32_t, utm, stat)
  call check(stat == GEODESY_ARGUMENT .and. GEODESY_LAST_ERROR() == &
             'longitude 139.5 is 178.5 degrees from the central meridian -39 of UTM zone 24, '// &
             'more than the 60 degrees a given zone takes; the longitude lies in zone 54', &
             'last error forced zone')
  call geodesy_geocentric_forward(GEODESY_GRS80_A, GEODESY_GRS80_INVERSE_FLATTENING, &
                                  10.0_c_double, 3.6e15_c_double + 30, 0.0_c_double, cartesian, &
                                  stat)
  call check(stat == GEODESY_OK .and. GEODESY_LAST_ERROR() == 'longitude 139.5 is 178.5 '// &
             'degrees from the central meridian -39 of UTM zone 24, more than the 60 degrees '// &
             'a given zone takes; the longitude lies in zone 54', 'last error after success')

  ! The centre of the ellipsoid.
  call KANAGE(0.0_c_double, 0.0_c_double, 0.0_c_double, lam, phi, h, A, B, EP, E, stat)
  call check(stat == GEODESY_OK .and. lam == 0 .and. phi == 1.5707963267948966_c_double .and. &
             abs(h + B) < 1e-6_c_double, 'KANAGE centre')

  print '(I0, " passed, ", I0, " failed")', passed, failed
  if (failed /= 0) error stop 1

contains

  subroutine check(ok, what)
    logical, intent(in) :: ok
    character(len=*), intent(in) :: what
    if (ok) then
      passed = passed + 1
    else
      failed = failed + 1
      print '("failed: ", A)', what
    end if
  end subroutine check

end program fortran_interface_test
