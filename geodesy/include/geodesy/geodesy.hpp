// The geodesy library of vorda: every public declaration.
//
// Angles are radians, lengths metres, all IEEE doubles; 32-bit integers are std::int32_t.
// Every routine takes its arguments by reference, never changes an input, writes its
// results into the caller's output arguments (only S returns a value) and keeps no state
// between calls, so all of them may be called from several threads at once.
//
//   UBLXY   zoned transverse Mercator projection          geodesy/transverse_mercator.hpp
//   S       meridian arc                                  geodesy/meridian_arc.hpp
//   DSAPB   angle to degrees/hours, minutes, seconds      geodesy/sexagesimal.hpp
//   GENAKA  geodetic to geocentric Cartesian              geodesy/geocentric.hpp
//   KANAGE  geocentric Cartesian to geodetic              geodesy/geocentric.hpp
//
// Failures (an elementary function refusing its argument, a zero raised to a negative
// power) are thrown as exceptions derived from geodesy::Error, itself a std::runtime_error
// (geodesy/errors.hpp). The library never writes to a stream and never ends the process.
// C and Fortran callers use geodesy/geodesy.h and the Fortran module `geodesy`.
#pragma once

#include "geodesy/errors.hpp"
#include "geodesy/geocentric.hpp"
#include "geodesy/int32_conversion.hpp"
#include "geodesy/meridian_arc.hpp"
#include "geodesy/sexagesimal.hpp"
#include "geodesy/transverse_mercator.hpp"
