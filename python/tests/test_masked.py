# SPDX-License-Identifier: MIT
"""Masked arrays: a masked array in gives masked arrays out with the mask kept, and a masked
element is neither converted nor reported."""

from __future__ import annotations

import math

import numpy as np
import pytest

import vorda


def test_a_masked_element_is_neither_converted_nor_reported():
    # Under the mask: a latitude outside the domain, which would refuse the whole call.
    lat = np.ma.masked_array([35.0, 91.0, 36.0], mask=[False, True, False])
    x, y, zone = vorda.grid_forward(lat, 139.0)
    plain = vorda.grid_forward(np.array([35.0, 36.0]), 139.0)
    for result, expected in zip((x, y, zone), plain):
        assert isinstance(result, np.ma.MaskedArray)
        assert result.mask.tolist() == [False, True, False]
        assert result.compressed().tolist() == expected.tolist()
    # What lies under the mask is what stands for a refused element, never a projection.
    assert math.isnan(x.data[1]) and zone.data[1] == 0


def test_an_element_of_objects_under_the_mask_is_not_looked_at():
    zone = np.ma.masked_array(np.array([54, None, 31.5], dtype=object), mask=[False, True, True])
    lat, lon = vorda.utm_reverse(zone, True, 3.9e5, 3.9e6)
    assert lat.mask.tolist() == [False, True, True]
    assert (lat[0], lon[0]) == vorda.utm_reverse(54, True, 3.9e5, 3.9e6)


def test_masks_broadcast_and_combine():
    lat = np.ma.masked_array([[10.0], [20.0], [30.0]], mask=[[False], [True], [False]])
    lon = np.ma.masked_array([1.0, 7.0, 13.0, 19.0], mask=[False, False, True, False])
    zone, north, easting, northing = vorda.utm_forward(lat, lon)
    expected = np.logical_or(lat.mask, lon.mask)
    for result in (zone, north, easting, northing):
        assert result.shape == (3, 4) and np.array_equal(result.mask, expected)
    plain = vorda.utm_forward(lat.data, lon.data)
    assert np.array_equal(easting.data[~expected], plain[2][~expected])
    # Each output has a mask of its own.
    easting[0, 0] = np.ma.masked
    assert not northing.mask[0, 0]


def test_a_refused_element_that_is_not_masked_is_reported_or_nan():
    lat = np.ma.masked_array([35.0, 91.0, 92.0], mask=[False, False, True])
    with pytest.raises(vorda.DomainError) as failure:
        vorda.grid_forward(lat, 139.0)
    assert failure.value.index == (1,)
    x, _, _ = vorda.grid_forward(lat, 139.0, errors="nan")
    # The refused element is NaN and not masked; the mask is the one given.
    assert x.mask.tolist() == [False, False, True] and math.isnan(x[1])


@pytest.mark.parametrize(
    "masked",
    [np.ma.masked_array([10.0, 20.0]), np.ma.masked_array([10.0, 20.0], mask=np.ma.nomask)],
)
def test_a_masked_array_without_masked_elements_still_gives_masked_arrays(masked):
    results = vorda.geocentric_forward(masked, 5.0, 0.0)
    plain = vorda.geocentric_forward(masked.data, 5.0, 0.0)
    for result, expected in zip(results, plain):
        assert isinstance(result, np.ma.MaskedArray) and not result.mask.any()
        assert result.data.tolist() == expected.tolist()


def test_the_masked_constant_masks_everything():
    degrees, minutes, seconds = vorda.dsapb(4, np.ma.masked)
    assert degrees.mask.all() and seconds.mask.all()
