# SPDX-License-Identifier: MIT
"""What the library refuses, refused alike on every path of the module: a forced zone
too far from the position, UTM coordinates outside their ranges, both ways, whether the
four-point kernels or the library evaluate an element; and longitudes of any size."""

from __future__ import annotations

import numpy as np
import pytest

import vorda
from vorda import _vorda


def each_kernel():
    """Runs the body once with each UTM kernel this processor has, and the library alone."""
    chosen = _vorda._kernels()
    try:
        for name in ("avx512", "avx2", "none"):
            if _vorda._use_kernels(name):
                yield name
    finally:
        _vorda._use_kernels(chosen)


def test_forced_utm_zone_refuses_on_every_path_what_the_library_refuses():
    # Around two zones, from pole to pole and up to 70 degrees from the central meridian;
    # with convergence and scale the library projects every element: the reference.
    lat, offset = np.meshgrid(np.arange(-88.0, 88.5, 1.0), np.arange(-70.0, 70.5, 0.5))
    lat = np.concatenate([lat.ravel(), lat.ravel(), [0.0, 35.5]])
    lon = np.concatenate(
        [offset.ravel() + 3.0, offset.ravel() + 141.0, [92.99999999999999, 139.5]]
    )
    zone = np.concatenate([np.full(offset.size, 31), np.full(offset.size, 54), [31, 24]])
    slow = vorda.utm_forward(lat, lon, zone, convergence=True, errors="nan")[:4]
    refused = np.isnan(slow[2])
    assert refused[-2:].all() and 10_000 < refused.sum() < lat.size - 10_000
    for kernel in each_kernel():
        fast = vorda.utm_forward(lat, lon, zone, errors="nan")
        assert np.array_equal(np.isnan(fast[2]), refused), kernel
        assert np.array_equal(np.isnan(fast[3]), refused), kernel
        assert np.array_equal(fast[0], slow[0]) and np.array_equal(fast[1], slow[1]), kernel
        assert np.nanmax(np.abs(fast[2] - slow[2])) < 4e-9, kernel
        # Every result is one the reverse takes.
        back = vorda.utm_reverse(*(column[~refused] for column in fast))
        assert np.isfinite(back[0]).all()


@pytest.mark.parametrize(
    "lat, lon, zone, message",
    [
        (
            0.0,
            92.99999999999999,
            31,
            "longitude 92.99999999999999 is 89.99999999999999 degrees from the central "
            "meridian 3 of UTM zone 31, more than the 60 degrees a given zone takes; the "
            "longitude lies in zone 46 at index (1,) (lat = 0, lon = 92.99999999999999, "
            "zone = 31)",
        ),
        (
            35.5,
            139.5,
            24,
            "longitude 139.5 is 178.5 degrees from the central meridian -39 of UTM zone 24, "
            "more than the 60 degrees a given zone takes; the longitude lies in zone 54 at "
            "index (1,) (lat = 35.5, lon = 139.5, zone = 24)",
        ),
        (
            0.0,
            9.0,
            31,
            "latitude 0 and longitude 9 project to easting 1168881.689 in UTM zone 31, outside "
            "the UTM range 0 to 1000000 metres; the longitude lies in zone 32 at index (1,) "
            "(lat = 0, lon = 9, zone = 31)",
        ),
    ],
)
def test_forced_utm_zone_refusal_names_the_element(lat, lon, zone, message):
    for kernel in each_kernel():
        with pytest.raises(vorda.DomainError) as failure:
            # The first element, on the central meridian, is taken.
            vorda.utm_forward([10.0, lat], [6.0 * zone - 183.0, lon], zone)
        assert str(failure.value) == message, kernel
        assert failure.value.index == (1,)


def test_utm_reverse_refuses_coordinates_outside_the_ranges_on_every_path():
    # GeoConvert's verdicts: a swapped pair, an easting with a digit too many or without its
    # false easting, the ends of each range and a millimetre beyond.
    rows = [
        (54, True, 3946085.401, 386192.661, False),
        (54, True, 386192.661, 3946085.401, True),
        (54, True, 5386192.0, 3946085.0, False),
        (54, True, -386192.0, 3946085.0, False),
        (31, True, -5e6, 5e6, False),
        (31, True, 0.0, -9100000.0, True),
        (31, True, 1e6, 9600000.0, True),
        (31, True, 1000000.001, 0.0, False),
        (31, True, 500000.0, 9600000.001, False),
        (31, True, 500000.0, -9100000.001, False),
        (31, False, 500000.0, 900000.0, True),
        (31, False, 500000.0, 899999.999, False),
        (31, False, 500000.0, 19600000.0, True),
        (31, False, 500000.0, 19600000.001, False),
    ] * 3  # more than one group of lanes
    zone, north, easting, northing, taken = (np.array(column) for column in zip(*rows))
    for kernel in each_kernel():
        lat, lon = vorda.utm_reverse(zone, north, easting, northing, errors="nan")
        assert np.array_equal(np.isfinite(lat), taken), kernel
        assert np.array_equal(np.isfinite(lon), taken), kernel
        with pytest.raises(vorda.DomainError) as failure:
            vorda.utm_reverse(zone, north, easting, northing)
        assert str(failure.value) == (
            "easting 3946085.401 outside the UTM range 0 to 1000000 metres at index (0,) "
            "(zone = 54, north = 1, easting = 3946085.401, northing = 386192.661)"
        )
    with pytest.raises(vorda.DomainError) as failure:
        vorda.utm_reverse(31, False, 500000.0, 899999.999)
    assert str(failure.value).startswith(
        "northing 899999.999 outside the UTM range 900000 to 19600000 metres of the southern "
        "hemisphere"
    )


def test_forced_grid_zone_within_its_series_reach():
    # 9 degrees from the central meridian with the converter's series, 60 with Krüger's.
    lon = np.array([150.0, 150.5, 201.0, 201.5, 132.0, 131.5])
    x, _, _ = vorda.grid_forward(20.0, lon, 24, errors="nan")
    assert np.array_equal(np.isfinite(x), [True, False, False, False, True, False])
    x, _, _ = vorda.grid_forward(20.0, lon, 24, accurate=True, errors="nan")
    assert np.array_equal(np.isfinite(x), [True, True, True, False, True, True])
    with pytest.raises(vorda.DomainError) as failure:
        vorda.grid_forward(35.5, 139.5, 1)
    assert str(failure.value) == (
        "longitude 139.5 is 136.5 degrees from the central meridian 3 of zone 1, more than the "
        "9 degrees a given zone takes with the converter's series; the longitude lies in zone "
        "24 (lat = 35.5, lon = 139.5, zone = 1)"
    )


def test_geocentric_longitude_reduced_by_whole_turns():
    far = vorda.geocentric_forward(10.0, [3.6e15 + 30.0, -720.5, 1e300], 0.0)
    near = vorda.geocentric_forward(10.0, [30.0, -0.5, np.fmod(1e300, 360.0)], 0.0)
    for a, b in zip(far, near):
        assert np.array_equal(a, b)
