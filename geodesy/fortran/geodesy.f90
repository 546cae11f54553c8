!> Fortran interface of the geodesy library of vorda.
!!
!! Gives Fortran callers the five geodetic routines under their own names and with their
!! own argument lists, in the same order:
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
!! GEODESY_DOMAIN_* code when an elementary function refused its argument, or
!! GEODESY_ZERO_TO_NEGATIVE_POWER (696). Without STAT a failure is silent except in the
!! results: every REAL output (and the value of S) is then a quiet NaN. GEODESY_STATUS_FUNCTION
!! and GEODESY_STATUS_MESSAGE turn a status into text. Nothing here writes output or stops
!! the program, and nothing keeps state, so the routines are thread-safe.
!!
!! Build: compile this file with your program (it is installed as
!! include/geodesy/geodesy.f90; CMake users find its path in ${vorda_FORTRAN_MODULE}) and
!! link the library (vorda::geodesy, or -lgeodesy with the C++ run-time library).
module geodesy
  use, intrinsic :: iso_c_binding, only: c_double, c_int, c_int32_t, c_ptr, c_char, &
                                         c_associated, c_f_pointer
  use, intrinsic :: ieee_arithmetic, only: ieee_value, ieee_quiet_nan
  implicit none
  private

  public :: UBLXY, S, DSAPB, GENAKA, KANAGE
  public :: GEODESY_STATUS_FUNCTION, GEODESY_STATUS_MESSAGE

  integer(c_int), parameter, public :: GEODESY_OK = 0
  integer(c_int), parameter, public :: GEODESY_DOMAIN_TAN = 1
  integer(c_int), parameter, public :: GEODESY_DOMAIN_SIN = 2
  integer(c_int), parameter, public :: GEODESY_DOMAIN_SQRT = 3
  integer(c_int), parameter, public :: GEODESY_DOMAIN_ATAN = 4
  integer(c_int), parameter, public :: GEODESY_DOMAIN_ATAN2 = 5
  integer(c_int), parameter, public :: GEODESY_ZERO_TO_NEGATIVE_POWER = 696
  integer(c_int), parameter, public :: GEODESY_UNEXPECTED = -1

  interface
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

contains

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
