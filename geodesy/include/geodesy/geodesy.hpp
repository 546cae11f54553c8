// SPDX-License-Identifier: MIT
// The geodesy library of vorda: every public declaration.
//
// Two interfaces over one implementation.
//
// The classes, in degrees and metres, with inputs by value and results returned as small
// structs; each works on an Ellipsoid (geodesy/ellipsoid.hpp):
//
//   Ellipsoid   semi-major axis and inverse flattening; GRS80, WGS84   geodesy/ellipsoid.hpp
//   ZonedGrid   zoned transverse Mercator grid, forward and reverse    geodesy/zoned_grid.hpp
//   KruegerTransverseMercator  transverse Mercator, Krüger's series
//   geodesy/krueger_transverse_mercator.hpp Utm         the UTM grid, forward and reverse
//   geodesy/utm.hpp Geocentric  geodetic to geocentric Cartesian and back geodesy/geocentric.hpp
//
// The routines, in radians and metres, every argument by reference, results written into
// the caller's output arguments (only S returns a value), for existing callers:
//
//   UBLXY   zoned transverse Mercator projection          geodesy/transverse_mercator.hpp
//   S       meridian arc                                  geodesy/meridian_arc.hpp
//   DSAPB   angle to degrees/hours, minutes, seconds      geodesy/sexagesimal.hpp
//   GENAKA  geodetic to geocentric Cartesian              geodesy/geocentric.hpp
//   KANAGE  geocentric Cartesian to geodetic              geodesy/geocentric.hpp
//
// Nothing keeps state between calls and no object changes after its construction, so
// everything may be called from several threads at once. Failures are thrown as exceptions
// derived from geodesy::Error, itself a std::runtime_error (geodesy/errors.hpp); a class
// call fails with the same exception types for the inputs that make its routine fail. The
// library never writes to a stream and never ends the process. C and Fortran callers use
// geodesy/geodesy.h and the Fortran module `geodesy`.
//
// The headers ask C++17 of their users.
#pragma once

#include "geodesy/ellipsoid.hpp"
#include "geodesy/errors.hpp"
#include "geodesy/geo_point.hpp"
#include "geodesy/geocentric.hpp"
#include "geodesy/krueger_transverse_mercator.hpp"
#include "geodesy/meridian_arc.hpp"
#include "geodesy/sexagesimal.hpp"
#include "geodesy/transverse_mercator.hpp"
#include "geodesy/utm.hpp"
#include "geodesy/zoned_grid.hpp"
