# SPDX-License-Identifier: MIT
"""Geocentric conversion against pyproj, and the sexagesimal split."""

from __future__ import annotations

import math

import numpy as np
import pytest
from pyproj import Transformer

import vorda

RHO = 180 / math.atan2(0, -1)


def test_geocentric_agrees_with_pyproj_and_comes_back():
    rng = np.random.default_rng(11)
    lat = rng.uniform(-90, 90, 20000)
    lon = rng.uniform(-180, 180, 20000)
    h = rng.uniform(-500, 9000, 20000)
    x, y, z = vorda.geocentric_forward(lat, lon, h)
    cart = Transformer.from_crs("+proj=longlat +ellps=GRS80", "+proj=cart +ellps=GRS80")
    px, py, pz = cart.transform(lon, lat, h)
    assert max(np.max(np.abs(x - px)), np.max(np.abs(y - py)), np.max(np.abs(z - pz))) < 1e-8
    back_lat, back_lon, back_h = vorda.geocentric_reverse(x, y, z)
    assert np.max(np.abs(back_lat - lat)) < 1e-9
    assert np.max(np.abs(back_lon - lon)) < 1e-9
    assert np.max(np.abs(back_h - h)) < 1e-6


@pytest.mark.parametrize(
    "phi, lam, h, x, y, z",
    [
        (0.6223553224403113, 2.4388794635055766, 40.0, -3959088.501643, 3353098.845155, 3697478.975068),
        (-0.25678156619966575, -1.313360262125733, 550.0, 1571117.369478, -5967521.782214, -1609492.130905),
        (0.0, 0.0, 0.0, 6378137.0, 0.0, 0.0),
    ],
)
def test_geocentric_worked_examples(phi, lam, h, x, y, z):
    got = vorda.geocentric_forward(phi * RHO, lam * RHO, h)
    assert np.allclose(got, (x, y, z), rtol=0, atol=2e-6)
    lat, lon, height = vorda.geocentric_reverse(x, y, z)
    assert abs(lat - phi * RHO) < 1e-9 and abs(lon - lam * RHO) < 1e-9 and abs(height - h) < 1e-5


@pytest.mark.parametrize(
    "mode, angle, parts",
    [
        (4, 1.0, (57, 17, 44.80624709636322)),
        (5, 1.0, (0, 3437, 44.80624709636322)),
        (6, 1.0, (0, 0, 206264.80624709636)),
        (1, 1.0, (3, 49, 10.987083139758397)),
        (2, 1.0, (0, 229, 10.987083139758397)),
        (3, 1.0, (0, 0, 13750.987083139758)),
        (0, 1.0, (3, 49, 10.987083139758397)),
        (7, 1.0, (57, 17, 44.80624709636322)),
        (4, -1.0, (-57, 17, 44.80624709636322)),
        (5, -1.0, (0, -3437, 44.80624709636322)),
        (4, -0.0005, (0, -1, 43.13240312354819)),
        (4, -0.00001, (0, 0, -2.0626480624709638)),
        (4, 30 / RHO, (29, 59, 59.99999999998545)),
        (4, float("nan"), (0, 0, 0.0)),
        (6, 1e300, (0, 0, 1e300 * 206264.80624709636)),
    ],
)
def test_sexagesimal_split(mode, angle, parts):
    degrees, minutes, seconds = vorda.dsapb(mode, angle)
    assert degrees.dtype == minutes.dtype == np.int32
    assert (int(degrees), int(minutes), float(seconds)) == parts


def test_sexagesimal_split_refuses_angles_whose_minutes_overflow():
    # Seconds of arc of 10411 radians still fit the 32-bit minute count; 10412 do not.
    assert vorda.dsapb(4, 10411.0)[0] == 596506
    with pytest.raises(vorda.DomainError, match="angle = 10412"):
        vorda.dsapb([4, 4], [1.0, 10412.0])
    degrees, minutes, seconds = vorda.dsapb([4, 1, 6], 10412.0, errors="nan")
    assert degrees.tolist() == [0, 39770, 0] and math.isnan(seconds[0])
