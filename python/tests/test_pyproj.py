# SPDX-License-Identifier: MIT
"""Krüger's series and UTM against pyproj (PROJ's extended transverse Mercator, itself
within a few nanometres of the exact projection), and their round trips."""

from __future__ import annotations

import numpy as np
import pytest
from pyproj import Transformer

import vorda

# Each side is within 10 nm of the exact projection.
TOLERANCE_M = 20e-9


def utm_transformer(zone: int, south: bool = False) -> Transformer:
    crs = f"+proj=utm +zone={zone} +ellps=GRS80" + (" +south" if south else "")
    return Transformer.from_crs("EPSG:4326", crs, always_xy=True)


def positions_in_zone(zone: int, count: int, seed: int, lat_range=(-80.0, 84.0)):
    rng = np.random.default_rng(seed)
    central = 6 * zone - 183
    lat = rng.uniform(*lat_range, count)
    lon = central + rng.uniform(-3.0, 3.0, count)
    return lat, lon


@pytest.mark.parametrize("zone", [1, 17, 33, 54, 60])
def test_utm_agrees_with_pyproj_within_20_nanometres(zone):
    lat, lon = positions_in_zone(zone, 20000, zone)
    # Beside the zone too: a forced zone projects farther from its central meridian, at
    # latitudes where the easting stays in the UTM range.
    lat = np.concatenate([lat, np.linspace(-79, -60, 250), np.linspace(60, 83, 250)])
    lon = np.concatenate([lon, np.full(500, 6 * zone - 183 + 8.5)])
    zones, north, easting, northing = vorda.utm_forward(lat, lon, zone)
    assert (zones == zone).all() and np.array_equal(north, lat >= 0)
    for south in (False, True):
        side = north != south
        e, n = utm_transformer(zone, south).transform(lon[side], lat[side])
        assert np.max(np.abs(easting[side] - e)) < TOLERANCE_M
        assert np.max(np.abs(northing[side] - n)) < TOLERANCE_M
        back_lon, back_lat = utm_transformer(zone, south).transform(e, n, direction="INVERSE")
        lat_v, lon_v = vorda.utm_reverse(zone, not south, e, n)
        # 1e-10 degrees is about 10 micrometres; both inverses are far closer.
        assert np.max(np.abs(lat_v - back_lat)) < 2e-13
        assert np.max(np.abs(lon_v - back_lon)) < 2e-13


def test_utm_round_trip():
    lat, lon = positions_in_zone(31, 50000, 3, (-80, 84))
    zone, north, easting, northing = vorda.utm_forward(lat, lon)
    back_lat, back_lon = vorda.utm_reverse(zone, north, easting, northing)
    assert np.max(np.abs(back_lat - lat)) < 1e-12
    assert np.max(np.abs(back_lon - lon)) < 1e-12


@pytest.mark.parametrize(
    "lat, lon, zone",
    [
        (60.0, 4.0, 32),  # Norway: zone 32 widened westward
        (60.0, 2.9, 31),
        (55.9, 4.0, 31),
        (78.0, 8.0, 31),  # Svalbard
        (78.0, 10.0, 33),
        (78.0, 22.0, 35),
        (78.0, 40.0, 37),
        (78.0, 42.0, 38),
        (-80.0, -180.0, 1),
        (84.0, 179.9, 60),
        (0.0, 180.0, 1),
        (0.0, 359.0, 30),  # reduced by a whole turn: -1 degree
    ],
)
def test_utm_standard_zones(lat, lon, zone):
    assert vorda.utm_forward(lat, lon)[0] == zone


def test_utm_refuses_the_polar_regions_without_a_zone():
    with pytest.raises(vorda.DomainError, match="84"):
        vorda.utm_forward([50.0, 85.0], 10.0)
    zone, north, easting, northing = vorda.utm_forward([50.0, 85.0], 10.0, errors="nan")
    assert zone.tolist() == [32, 0] and north.tolist() == [True, False] and np.isnan(easting[1])
    assert vorda.utm_forward(85.0, 10.0, 32)[0] == 32  # a given zone projects it
    with pytest.raises(vorda.DomainError, match="zone"):
        vorda.utm_reverse([31, 61], True, 500000.0, 0.0)


@pytest.mark.parametrize("zone", [5, 24, 48])
def test_accurate_grid_agrees_with_pyproj(zone):
    # The zoned grid's zone z has the central meridian of UTM zone z + 30 (modulo 60), no
    # false northing and the zone in the easting's millions.
    rng = np.random.default_rng(zone)
    lat = rng.uniform(-80, 84, 20000)
    lon = (6 * zone - 3) + rng.uniform(-3, 3, 20000)
    x, y, zones = vorda.grid_forward(lat, lon, accurate=True)
    utm_zone = (zone + 30 - 1) % 60 + 1
    e, n = utm_transformer(utm_zone).transform(lon, lat)
    assert (zones == zone).all()
    assert np.max(np.abs((y - zone * 1_000_000) - e)) < TOLERANCE_M
    assert np.max(np.abs(x - n)) < TOLERANCE_M
    back_lat, back_lon = vorda.grid_reverse(x, y, accurate=True)
    assert np.max(np.abs(back_lat - lat)) < 1e-12 and np.max(np.abs(back_lon - lon)) < 1e-12


def test_converter_series_stays_within_a_tenth_of_a_millimetre_of_krueger_in_the_zone():
    rng = np.random.default_rng(5)
    lat = rng.uniform(-80, 84, 20000)
    lon = 141 + rng.uniform(-3, 3, 20000)
    x_c, y_c, _ = vorda.grid_forward(lat, lon)
    x_a, y_a, _ = vorda.grid_forward(lat, lon, accurate=True)
    assert np.max(np.abs(x_c - x_a)) < 1e-4 and np.max(np.abs(y_c - y_a)) < 1e-4


@pytest.fixture(params=["avx512", "avx2", "none"])
def kernels(request):
    """Each of the UTM kernels this processor runs, and the library alone ("none")."""
    from vorda import _vorda

    chosen = _vorda._kernels()
    if not _vorda._use_kernels(request.param):
        pytest.skip(f"this processor has no {request.param}")
    yield request.param
    _vorda._use_kernels(chosen)


def test_utm_kernels_agree_with_the_library_within_two_units_in_the_last_place(kernels):
    # With convergence and scale the library projects every point: the reference.
    rng = np.random.default_rng(17)
    count = 40_003  # not a multiple of the kernels' width
    lat = np.concatenate([rng.uniform(-80, 84, count), [0.0, -0.0, 89.999999, -89.9, 84.0]])
    lon = np.concatenate([rng.uniform(-200, 560, count), [3.0, 3.0, 9.0, 50.0, 500.0]])
    zone = np.concatenate([np.zeros(count, int), [31, 31, 32, 32, 5]])
    # The last three lie outside the UTM ranges of their forced zones: refused by both.
    fast = vorda.utm_forward(lat, lon, zone, errors="nan")
    slow = vorda.utm_forward(lat, lon, zone, convergence=True, errors="nan")[:4]
    assert np.array_equal(fast[0], slow[0]) and np.array_equal(fast[1], slow[1])
    assert np.array_equal(np.isnan(fast[2]), np.isnan(slow[2]))
    assert np.isnan(fast[2]).sum() == 3
    # 1.9e-9 m is the spacing of doubles at a northing of 10 000 km.
    assert np.nanmax(np.abs(fast[2] - slow[2])) < 4e-9
    assert np.nanmax(np.abs(fast[3] - slow[3])) < 4e-9
    taken = ~np.isnan(fast[2])
    back = vorda.utm_reverse(*(column[taken] for column in fast))
    back_slow = vorda.utm_reverse(*(column[taken] for column in fast), convergence=True)[:2]
    assert np.max(np.abs(back[0] - back_slow[0])) < 1e-13
    assert np.max(np.abs(back[1] - back_slow[1])) < 1e-13
    # The pole and points beyond it, far east, a NaN: as the library gives them.
    pole = vorda.grid_forward(90.0, 9.0, accurate=True)[0] + 0.0
    e = np.array([500000.0, 500000.0, 500000.0 + 3e7, np.nan, 600000.0])
    n = np.array([float(pole), float(pole) + 0.01, 5e6, 5e6, 0.0])
    assert np.array_equal(
        vorda.utm_reverse(32, True, e, n, errors="nan")[0],
        vorda.utm_reverse(32, True, e, n, convergence=True, errors="nan")[0],
        equal_nan=True,
    )
