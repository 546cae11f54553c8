# SPDX-License-Identifier: MIT
"""The zoned grid with the converter's series: vorda's digits, the way back, broadcasting
and the error modes."""

from __future__ import annotations

import math
from decimal import ROUND_HALF_UP, Decimal

import numpy as np
import pytest

import vorda
from conftest import REFERENCE_RECORDS, pairs


def shown(value: float) -> str:
    """A metre value as the grid record shows it: the exact double rounded to 3 decimals,
    halfway away from zero."""
    return str(Decimal(value).quantize(Decimal("0.001"), rounding=ROUND_HALF_UP))


def test_converter_series_gives_vordas_digits_on_the_reference_records(tmp_path):
    path = tmp_path / "vorda.txt"
    path.write_bytes(pairs(*(r.position for r in REFERENCE_RECORDS)))
    records = vorda.read_positions(path)
    lat, lon = records["lat"], records["lon"]
    # Longitudes that are not numbers, or beyond a full turn, are outside the grid's domain.
    usable = np.isfinite(lat) & np.isfinite(lon) & (np.abs(lon) < 360)
    west_zero = (records["ew"] == b"W") & (lon == 0)
    x, y, zone = vorda.grid_forward(lat[usable], lon[usable])
    compared = 0
    for k, ref in enumerate(np.array(REFERENCE_RECORDS, dtype=object)[usable]):
        vorda_x, vorda_y = ref.grid[40:56].strip(), ref.grid[56:72].strip()
        assert shown(x[k]) == vorda_x, ref.name
        if west_zero[usable][k]:
            # vorda turns "W" 0 into 360 degrees, zone 61; the library takes -0 as 0, zone 1.
            assert zone[k] == 1 and shown(y[k] + 60_000_000) == vorda_y, ref.name
        else:
            assert shown(y[k]) == vorda_y, ref.name
            assert zone[k] == int(float(vorda_y) // 1_000_000), ref.name
        compared += 1
    assert compared == np.count_nonzero(usable) >= 18


def test_zone_boundaries_and_forced_zones():
    # 30 degrees east comes back from radians as 29.999999999999996: zone 5, as in vorda.
    _, y, zone = vorda.grid_forward(0.0, [30.0, 138.0, 10.5], [0, 0, 3])
    assert zone.tolist() == [5, 24, 3]
    assert shown(y[0]) == "5833978.557"


def test_reverse_takes_the_converter_series_back():
    rng = np.random.default_rng(7)
    lat = rng.uniform(-80, 84, 5000)
    lon = rng.uniform(-179.9, 359.9, 5000)
    x, y, zone = vorda.grid_forward(lat, lon)
    back_lat, back_lon = vorda.grid_reverse(x, y, zone)
    assert np.max(np.abs(back_lat - lat)) < 1e-9
    east = np.where(lon < 0, lon + 360, lon)
    assert np.max(np.abs(back_lon - east)) < 1e-9
    # The zone read from the easting's millions is the zone given, within the zone.
    back_lat2, _ = vorda.grid_reverse(x, y)
    near = np.abs(east - (6 * zone - 3)) < 4
    assert np.max(np.abs(back_lat2[near] - lat[near])) < 1e-9


def test_convergence_and_scale():
    x, y, zone, convergence, scale = vorda.grid_forward(
        [45.0, 45.0, 45.0, -45.0], [9.0, 11.0, 7.0, 11.0], convergence=True
    )
    assert zone.tolist() == [2, 2, 2, 2]
    # On the central meridian: no convergence, the scale factor; east of it grid north lies
    # east of true north in the north, west of it in the south; the scale grows off it.
    assert convergence[0] == 0 and scale[0] == pytest.approx(0.9996, abs=1e-15)
    assert convergence[1] == pytest.approx(math.degrees(math.atan(math.tan(math.radians(2)) * math.sin(math.radians(45)))), abs=1e-3)
    assert convergence[2] == pytest.approx(-convergence[1], abs=1e-12)
    assert convergence[3] == pytest.approx(-convergence[1], abs=1e-12)
    assert scale[1] > 0.9996 and scale[1] == pytest.approx(scale[3], abs=1e-15)
    lat, lon, c_back, k_back = vorda.grid_reverse(x, y, zone, convergence=True)
    assert np.allclose(c_back, convergence, atol=1e-9) and np.allclose(k_back, scale, atol=1e-12)


def test_inputs_broadcast_as_numpy_broadcasts_them():
    lat = np.array([[10.0], [20.0], [30.0]])  # (3, 1)
    lon = np.array([1.0, 7.0, 13.0, -80.0])  # (4,)
    x, y, zone = vorda.grid_forward(lat, lon)
    assert x.shape == y.shape == zone.shape == (3, 4) and zone.dtype == np.int32
    for i in range(3):
        for j in range(4):
            xi, yi, zi = vorda.grid_forward(lat[i, 0], lon[j])
            assert (x[i, j], y[i, j], zone[i, j]) == (xi, yi, zi)
    # Scalars give 0-dimensional arrays; lists, integers, strided and Fortran-ordered arrays
    # give what contiguous doubles give.
    x0, _, _ = vorda.grid_forward(10, 1)
    assert x0.shape == () and x0 == x[0, 0]
    big = np.asfortranarray(np.tile(lat, (1, 4)))
    assert np.array_equal(vorda.grid_forward(big, lon)[0], x)
    strided = np.repeat(lon, 2)[::2]
    assert np.array_equal(vorda.grid_forward(lat, strided)[1], y)
    with pytest.raises(ValueError):
        vorda.grid_forward(np.zeros(3), np.zeros(4))


@pytest.mark.parametrize(
    "call, arguments, index, words",
    [
        (vorda.grid_forward, ([[10.0, 20.0], [30.0, np.nan]], 5.0), (1, 1), "lat = nan"),
        (vorda.grid_forward, ([10.0, 91.0, 20.0], 5.0), (1,), "lat = 91"),
        (vorda.grid_reverse, ([1e6, 2e6], [2.5e6, 99.5e6]), (1,), "easting = 99500000"),
        (vorda.grid_reverse, ([1e6, 1e6], [2.5e6, 2.5e6], [2, 62]), (1,), "zone = 62"),
        (vorda.geocentric_forward, ([0.0, np.inf], 0.0, 0.0), (1,), "lat = inf"),
        (vorda.geocentric_reverse, ([np.nan, 1.0], 0.0, 0.0), (0,), "x = nan"),
        (vorda.dsapb, (4, [1.0, np.inf]), (1,), "angle = inf"),
    ],
)
def test_elements_outside_the_domain_raise_or_give_nan(call, arguments, index, words):
    with pytest.raises(vorda.DomainError) as failure:
        call(*arguments)
    assert isinstance(failure.value, ValueError)
    assert failure.value.index == index
    assert f"at index {index}" in str(failure.value) and words in str(failure.value)
    results = call(*arguments, errors="nan")
    for result in results:
        bad = result[index]
        if result.dtype.kind == "f":
            assert math.isnan(bad)
        else:
            assert bad == 0
        # Every other element is what the call gives it alone.
        good = np.ones(result.shape, bool)
        good[index] = False
        assert not np.isnan(result[good].astype(float)).any()


def test_the_first_element_refused_is_reported_from_a_large_array():
    # Large enough for the work to be shared by the cores: the first refused element in
    # index order is reported, whichever range met a refusal first.
    lat = np.full(400_000, 45.0)
    lat[[390_000, 250_000, 399_999]] = np.nan
    with pytest.raises(vorda.DomainError) as failure:
        vorda.grid_forward(lat, 10.0)
    assert failure.value.index == (250_000,)
    x, y, zone = vorda.grid_forward(lat, 10.0, errors="nan")
    assert np.isnan(x).sum() == 3 and (zone == 0).sum() == 3
    assert np.all(x[np.isfinite(lat)] == vorda.grid_forward(45.0, 10.0)[0])


def test_arguments_that_name_nothing_are_refused():
    with pytest.raises(ValueError, match="errors"):
        vorda.grid_forward(1.0, 1.0, errors="ignore")
    with pytest.raises(ValueError, match="ellipsoid"):
        vorda.grid_forward(1.0, 1.0, ellipsoid="airy1830")


def test_other_ellipsoids_change_the_grid():
    x80, _, _ = vorda.grid_forward(45.0, 10.0)
    for name in vorda.ELLIPSOIDS:
        x, y, _ = vorda.grid_forward(45.0, 10.0, ellipsoid=name)
        lat, lon = vorda.grid_reverse(x, y, ellipsoid=name)
        assert abs(lat - 45.0) < 1e-9 and abs(lon - 10.0) < 1e-9
    assert vorda.grid_forward(45.0, 10.0, ellipsoid="bessel1841")[0] != x80


def test_calls_allocate_their_outputs_and_nothing_of_the_inputs_size():
    import tracemalloc

    count = 200_000
    lat = np.linspace(-79.0, 83.0, count)
    lon = np.linspace(6.0, 12.0, count)
    for call, arguments, output_bytes in [
        (vorda.utm_forward, (lat, lon, 32), count * (4 + 1 + 8 + 8)),
        (vorda.grid_forward, (lat, lon), count * (8 + 8 + 4)),
        (vorda.geocentric_forward, (lat, lon, 0.0), count * 3 * 8),
    ]:
        tracemalloc.start()
        result = call(*arguments)
        peak = tracemalloc.get_traced_memory()[1]
        tracemalloc.stop()
        del result
        # numpy's own allocations as tracemalloc sees them: the outputs, no copy of an input.
        assert output_bytes <= peak < output_bytes + 64 * 1024, call.__name__
