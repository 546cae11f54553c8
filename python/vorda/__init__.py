# SPDX-License-Identifier: MIT
"""vorda: survey positions onto vorda's grid and back, over numpy arrays.

The geodesy library of vorda for numpy users, and vorda's record files. Every function
takes numpy arrays or scalars, broadcast against each other as numpy broadcasts them, and
returns numpy arrays of the broadcast shape (0-dimensional ones for scalars). The work is
done in C++ without the GIL, on every core for large arrays.

Units: degrees for angles (latitude north positive, longitude east positive, west
negative), metres for lengths.

The grid (vorda's): transverse Mercator zones of 6 degrees counted eastward from the prime
meridian (zone n has its central meridian at 6n - 3 degrees east), scale 0.9996 on the
central meridian, false easting 500 000 m, the zone number in the millions of the easting,
no false northing.

    grid_forward(lat, lon)            -> northing, easting, zone
    grid_reverse(northing, easting)   -> lat, lon
    utm_forward(lat, lon)             -> zone, north, easting, northing
    utm_reverse(zone, north, e, n)    -> lat, lon
    geocentric_forward(lat, lon, h)   -> x, y, z
    geocentric_reverse(x, y, z)       -> lat, lon, h
    dsapb(mode, angle)                -> degrees (or hours), minutes, seconds
    read_positions(path)              -> the position records of a "vorda.txt"
    read_grid(path)                   -> the grid records of a "vorda.xy"
    convert(source, target)           -> a "vorda.xy" written from a "vorda.txt"

Arguments. Nothing is guessed: what could be read two ways is refused.
- Numbers (lat, lon, h, northing, easting, x, y, z, angle) are ints or floats of any
  width, alone, in sequences or in arrays.
- Whole numbers (zone, mode) are ints, or floats without a fraction: 32.0 is zone 32, while
  31.999999, -0.5 or NaN is outside the domain (below), never cut to a whole number.
- north is True or False (Python's or numpy's bools).
- A bool where a number belongs (an argument out of place), text ("35.5"), None, complex
  numbers, dates and other objects raise TypeError naming the argument, as does an array of
  Python objects holding one of them, with its index. accurate and convergence are True or
  False; ellipsoid and errors are str.

Errors. An element outside a call's domain (a latitude beyond 90 degrees, a NaN where a
number is needed, a zone that does not exist or is no whole number, a result that would not
be finite) raises DomainError, a ValueError whose message names the element's index and
values; with errors="nan" such elements give NaN instead (0 for a zone or a whole-number
part, False for north), and the call goes on. No call returns an infinity. The record files
fail as vorda's converter fails on them, with RecordError (a ValueError) carrying the
condition number and the line. Both exceptions keep their fields through pickle and copy,
so that a process pool raises them in the caller.

Masked arrays. When an argument is a numpy masked array, every result is a masked array
with the arguments' masks, broadcast and combined. A masked element is not converted and
never reported: its results hold NaN (0, False) under the mask.

Ctrl-C. A long call answers Ctrl-C within a fraction of a second with KeyboardInterrupt
(in the main thread, where Python runs its signal handlers); it returns nothing, and its
results so far are dropped. convert leaves whole records in its target.

Ellipsoids, by name: "grs80" (vorda's, the default), "wgs84", "bessel1841", "clarke1866",
"intl1924" and "krassovsky1940".
"""

from __future__ import annotations

import os
from typing import Any

import numpy as np

from ._errors import DomainError, RecordError
from . import _vorda

__all__ = [
    "DomainError",
    "ELLIPSOIDS",
    "RecordError",
    "POSITION_DTYPE",
    "GRID_DTYPE",
    "grid_forward",
    "grid_reverse",
    "utm_forward",
    "utm_reverse",
    "geocentric_forward",
    "geocentric_reverse",
    "dsapb",
    "read_positions",
    "read_grid",
    "convert",
]

#: The names of the ellipsoids that the functions accept.
ELLIPSOIDS = ("grs80", "wgs84", "bessel1841", "clarke1866", "intl1924", "krassovsky1940")

#: The fields of a position record as read_positions gives them.
POSITION_DTYPE = np.dtype(
    [
        ("no", "<i4"),  # point number
        ("ns", "S1"),  # latitude letter, as read
        ("latdeg", "<i4"),  # latitude degrees, as read
        ("latmin", "<f8"),  # latitude minutes, as read
        ("ew", "S1"),  # longitude letter, as read
        ("londeg", "<i4"),  # longitude degrees, as read
        ("lonmin", "<f8"),  # longitude minutes, as read
        ("lat", "<f8"),  # latitude, degrees, south negative
        ("lon", "<f8"),  # longitude, degrees, west negative
    ]
)

#: The fields of a grid record as read_grid gives them.
GRID_DTYPE = np.dtype(
    [
        ("no", "<i4"),  # point number
        ("ns", "S1"),  # latitude letter
        ("latdeg", "<f8"),  # latitude degrees (NaN for asterisks)
        ("latmin", "<f8"),  # latitude minutes
        ("ew", "S1"),  # longitude letter
        ("londeg", "<f8"),  # longitude degrees (NaN for asterisks)
        ("lonmin", "<f8"),  # longitude minutes
        ("x", "<f8"),  # northing, metres
        ("y", "<f8"),  # zone-prefixed easting, metres
    ]
)


def grid_forward(
    lat: Any,
    lon: Any,
    zone: Any = 0,
    accurate: bool = False,
    ellipsoid: str = "grs80",
    convergence: bool = False,
    errors: str = "raise",
) -> tuple[np.ndarray, ...]:
    """Project latitude and longitude onto vorda's grid.

    lat: geodetic latitude, degrees, -90 to 90, north positive.
    lon: longitude, degrees, east positive, west negative. Between -360 and 360 it enters as
        vorda enters a position record: a negative longitude as a "W" one, so that the
        results are vorda's to the last digit (on GRS80, the default); -0 is 0 east (where
        vorda puts "W" 0 in zone 61). Other longitudes are reduced by whole turns.
    zone: zone to project into, 1 to 61; 0 (the default) chooses it from the longitude
        (zone n holds 6(n - 1) up to but not including 6n degrees east). A given zone takes
        the equivalent longitude nearest its central meridian, up to 9 degrees from it with
        vorda's series (1.6 mm off the exact projection there at 45 degrees north, 9.6 m at
        30 degrees) and up to 60 with accurate=True; farther is outside the domain. A whole
        number: an int, or a float such as 24.0; 23.5 is outside the domain.
    accurate: False (the default) for vorda's own series, the Gauss-Krueger power series
        that vorda's digits come from; True for Krueger's series in the third flattening,
        within 10 nanometres of the exact projection, also far from the central meridian.
    ellipsoid: the ellipsoid's name (ELLIPSOIDS), "grs80" unless given.
    convergence: also return the meridian convergence (degrees, grid north clockwise from
        true north) and the point scale (dimensionless).
    errors: "raise" (DomainError for an element outside the domain) or "nan".

    Returns (northing, easting, zone): northing in metres from the equator (negative in the
    south), easting in metres with the zone number in its millions (zone * 1 000 000 +
    500 000 + offset east of the central meridian), zone as int32; then convergence and
    scale when asked for.
    """
    return tuple(_vorda.grid_forward(lat, lon, zone, accurate, ellipsoid, convergence, errors))


def grid_reverse(
    northing: Any,
    easting: Any,
    zone: Any = 0,
    accurate: bool = False,
    ellipsoid: str = "grs80",
    convergence: bool = False,
    errors: str = "raise",
) -> tuple[np.ndarray, ...]:
    """Take grid coordinates of vorda's grid back to latitude and longitude.

    northing: metres from the equator, negative in the south.
    easting: metres, zone-prefixed as vorda writes it (zone * 1 000 000 + 500 000 + offset).
    zone: the zone the point was projected in, 1 to 61; 0 (the default) reads it from the
        millions of the easting. A point more than about 4.5 degrees from its central
        meridian has an offset beyond 500 km: give its zone.
    accurate, ellipsoid, convergence, errors: as for grid_forward.

    Returns (lat, lon) in degrees, the longitude east as the zone gives it (its central
    meridian 6 zone - 3 plus the offset, so 0 to 360 and in zone 61 beyond); then
    convergence (degrees) and scale when asked for.
    """
    return tuple(
        _vorda.grid_reverse(northing, easting, zone, accurate, ellipsoid, convergence, errors)
    )


def utm_forward(
    lat: Any,
    lon: Any,
    zone: Any = 0,
    ellipsoid: str = "grs80",
    convergence: bool = False,
    errors: str = "raise",
) -> tuple[np.ndarray, ...]:
    """Project latitude and longitude onto the UTM grid (Krueger's series).

    lat: geodetic latitude, degrees, -90 to 90; -80 to 84 when the zone is chosen.
    lon: longitude, degrees east (west negative); any finite value, reduced by whole turns.
    zone: 0 (the default) chooses the standard zone, Norway's and Svalbard's exceptions
        included; 1 to 60 forces that zone (central meridian 6 zone - 183 degrees), as
        GeoConvert -z does: a point more than 60 degrees from the central meridian, or whose
        easting or northing falls outside the ranges that utm_reverse takes, is outside the
        domain. A whole number: an int, or a float such as 32.0; 31.999999 is outside the
        domain.
    ellipsoid, convergence, errors: as for grid_forward.

    Returns (zone, north, easting, northing): zone as int32, north as bool (latitude 0 or
    more), easting in metres with the false easting 500 000 m, northing in metres with the
    false northing 10 000 000 m in the south; then convergence (degrees) and scale when
    asked for. Agrees with the exact transverse Mercator projection within 10 nanometres.
    """
    return tuple(_vorda.utm_forward(lat, lon, zone, ellipsoid, convergence, errors))


def utm_reverse(
    zone: Any,
    north: Any,
    easting: Any,
    northing: Any,
    ellipsoid: str = "grs80",
    convergence: bool = False,
    errors: str = "raise",
) -> tuple[np.ndarray, ...]:
    """Take UTM coordinates back to latitude and longitude.

    zone: 1 to 60, a whole number (an int, or a float such as 32.0; 31.999999 is outside
    the domain, not zone 31). north: True for the northern hemisphere, False for the
    southern (whose northings carry the false northing 10 000 000 m); a bool, or an array of
    bools: 1, "N", "S", None and NaN are refused with TypeError, since each could mean
    either. easting, northing: metres, with the false offsets, in GeoConvert's ranges (both
    ends included): eastings 0 to 1 000 000, northings -9 100 000 to 9 600 000 in the north
    and 900 000 to 19 600 000 in the south; others, such as a swapped pair, are outside the
    domain. ellipsoid, convergence, errors: as for grid_forward.

    Returns (lat, lon) in degrees, the longitude -180 to 180; then convergence (degrees)
    and scale when asked for.
    """
    return tuple(
        _vorda.utm_reverse(zone, north, easting, northing, ellipsoid, convergence, errors)
    )


def geocentric_forward(
    lat: Any, lon: Any, h: Any, ellipsoid: str = "grs80", errors: str = "raise"
) -> tuple[np.ndarray, np.ndarray, np.ndarray]:
    """Convert geodetic latitude, longitude and height to geocentric Cartesian coordinates.

    lat: geodetic latitude, degrees, north positive. lon: longitude, degrees, east positive.
    h: height above the ellipsoid, metres. ellipsoid, errors: as for grid_forward.

    Returns (x, y, z) in metres from the ellipsoid's centre: x toward latitude 0 and
    longitude 0, y toward latitude 0 and longitude 90 degrees east, z toward the north pole.
    """
    return tuple(_vorda.geocentric_forward(lat, lon, h, ellipsoid, errors))


def geocentric_reverse(
    x: Any, y: Any, z: Any, ellipsoid: str = "grs80", errors: str = "raise"
) -> tuple[np.ndarray, np.ndarray, np.ndarray]:
    """Convert geocentric Cartesian coordinates to geodetic latitude, longitude and height.

    x, y, z: metres from the ellipsoid's centre, as geocentric_forward gives them.
    ellipsoid, errors: as for grid_forward.

    Returns (lat, lon, h): latitude and longitude in degrees (longitude -180 to 180),
    height above the ellipsoid in metres. A point on the polar axis is at latitude +-90.
    """
    return tuple(_vorda.geocentric_reverse(x, y, z, ellipsoid, errors))


def dsapb(mode: Any, angle: Any, errors: str = "raise") -> tuple[np.ndarray, ...]:
    """Split an angle into whole degrees (or hours), whole minutes and seconds: DSAPB.

    mode: the form of the split (one hour of time is 15 degrees), a whole number:
        1  hours, minutes 0-59, seconds of time      4  degrees, minutes 0-59, seconds of arc
        2  0, total minutes, seconds of time         5  0, total minutes, seconds of arc
        3  0, 0, total seconds of time               6  0, 0, total seconds of arc
        0 and below split as 1, 7 and above as 4.
    angle: radians. 0 and NaN give 0, 0, 0.0.
    errors: as for grid_forward. Outside the domain: an infinite angle, and for every mode
        but 3 and 6 an angle whose total seconds reach 2 147 483 700 (about 10411 radians
        in seconds of arc, 156169 in seconds of time), where the whole minutes overflow;
        for modes 3 and 6 an angle whose seconds overflow a double.

    Returns (degrees or hours, minutes) as int32 and seconds as float64. A negative angle
    carries its sign on the first part that is not zero. The seconds are not rounded:
    30 degrees splits into 29, 59, 59.99999999998545.
    """
    return tuple(_vorda.dsapb(mode, angle, errors))


def _structured(columns: dict[str, np.ndarray], dtype: np.dtype) -> np.ndarray:
    records = np.empty(len(columns["no"]), dtype=dtype)
    for name in dtype.names:
        records[name] = columns[name]
    return records


def read_positions(path: str | bytes | os.PathLike[Any]) -> np.ndarray:
    """Read the position records of a "vorda.txt" as vorda's converter reads them.

    Every position record and the text line after it, by the converter's rules: fixed
    columns, four implied decimals in the minutes, blanks ignored in numbers, a comma
    ending a numeric field, the byte 26 ending the input, lines ended by LF or CR LF.

    Returns a structured array of POSITION_DTYPE: the point number ("no"), the letters
    ("ns", "ew", bytes as read), degrees and minutes as read ("latdeg", "latmin",
    "londeg", "lonmin"), and "lat" and "lon" in signed degrees (degrees + minutes / 60,
    negative for an upper-case "S" or "W"; every other letter, lower case included, is
    north or east, as in the converter). A NaN latitude is a value here: the converter
    fails only when it projects it.

    Raises OSError when the file cannot be opened, and RecordError where the converter
    stops reading: condition 64 (a field a number cannot hold) and 24 (a position record
    without its text line) at the position record's line, 22 and 39 at the line being read.
    """
    return _structured(_vorda.read_positions(os.fsencode(path)), POSITION_DTYPE)


def read_grid(path: str | bytes | os.PathLike[Any]) -> np.ndarray:
    """Read the grid records of a "vorda.xy".

    Every line must be a grid record of 72 characters (ended by CR LF or LF). Returns a
    structured array of GRID_DTYPE with every field of the record; degrees are float64 so
    that a field of asterisks (a value too wide for its columns) reads as NaN, as do the
    fields written "NaN"; "Infinity" and "-Infinity" read as infinities.

    Raises OSError when the file cannot be opened, and RecordError with condition 64 at a
    line that is no grid record.
    """
    return _structured(_vorda.read_grid(os.fsencode(path)), GRID_DTYPE)


def convert(
    source: str | bytes | os.PathLike[Any], target: str | bytes | os.PathLike[Any]
) -> int:
    """Convert a "vorda.txt" into a "vorda.xy" as vorda does, byte for byte.

    The target is created when missing. An existing regular file keeps its bytes until the
    first grid record is written and is then cut to what this conversion writes; a
    conversion that ends without a record empties it, so that it holds exactly this
    conversion's records, as vorda leaves its vorda.xy. A device or a pipe (/dev/null, a
    named pipe) takes the records as they come and is never cut. On a failure the records
    before it stay in the target and RecordError is raised, as read_positions raises it, or
    with condition None for a NaN or infinite latitude (where vorda ends with "run-time
    error M6201: MATH"), or condition 30 when the target is the source itself. Ctrl-C
    raises KeyboardInterrupt and leaves the target with whole records only: the first ones
    of the conversion, written in blocks, or its old bytes when no block was written yet.
    A path with a NUL byte is refused with ValueError.

    Returns the number of grid records written.
    """
    return int(_vorda.convert(os.fsencode(source), os.fsencode(target)))
