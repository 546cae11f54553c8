# SPDX-License-Identifier: MIT
"""What people pass: every argument is read as they meant it or refused with a TypeError
that names it; zones are whole numbers, north is a bool, results are finite."""

from __future__ import annotations

import math
import warnings
from dataclasses import dataclass
from typing import Any, Callable

import numpy as np
import pytest

import vorda

REAL, WHOLE, FLAG = "real", "whole", "flag"


@dataclass(frozen=True)
class Call:
    function: Callable[..., Any]
    arguments: tuple[tuple[str, str, Any], ...]  # name, kind, a value the call takes

    def with_argument(self, k: int, value: Any) -> tuple[Any, ...]:
        values = [argument[2] for argument in self.arguments]
        values[k] = value
        return tuple(values)


CALLS = [
    Call(vorda.grid_forward, (("lat", REAL, 35.5), ("lon", REAL, 139.5), ("zone", WHOLE, 0))),
    Call(vorda.grid_reverse, (("northing", REAL, 3.9e6), ("easting", REAL, 24.4e6), ("zone", WHOLE, 24))),
    Call(vorda.utm_forward, (("lat", REAL, 35.5), ("lon", REAL, 139.5), ("zone", WHOLE, 54))),
    Call(
        vorda.utm_reverse,
        (("zone", WHOLE, 54), ("north", FLAG, True), ("easting", REAL, 3.9e5), ("northing", REAL, 3.9e6)),
    ),
    Call(vorda.geocentric_forward, (("lat", REAL, 35.5), ("lon", REAL, 139.5), ("h", REAL, 40.0))),
    Call(vorda.geocentric_reverse, (("x", REAL, -3.9e6), ("y", REAL, 3.3e6), ("z", REAL, 3.7e6))),
    Call(vorda.dsapb, (("mode", WHOLE, 4), ("angle", REAL, 1.0))),
]

# Values that are no number, whole number or flag of any kind: a TypeError naming the
# argument, whatever its kind.
NOT_OF_ANY_KIND = {
    "None": None,
    "str": "32",
    "bytes": b"32",
    "complex": 1 + 0j,
    "object": object(),
    "dict": {},
    "text array": np.array(["35.5", "36.0"]),
    "complex array": np.array([1.0, 2.0j]),
    "dates": np.array(["2024-01-01"], dtype="datetime64[D]"),
    "records": np.zeros(2, dtype=[("a", "f8")]),
    "object array with None": np.array([1, None], dtype=object),
    "object array with text": np.array([1, "2"], dtype=object),
    "rows of different lengths": [[1.0, 2.0], [3.0]],
}

# Values that are numbers: read as numbers and whole numbers, refused as flags. What the
# call then does with the number is the call's own business (a result or a DomainError).
NUMBERS = {
    "2**64": 2**64,
    "-2**64": -(2**64),
    "nan": math.nan,
    "inf": math.inf,
    "-0.0": -0.0,
    "float32": np.float32(24.0),
    "uint64 max": np.uint64(2**64 - 1),
    "object array of numbers": np.array([24, 24.0, np.int8(24)], dtype=object),
}

BOOLS = {"True": True, "numpy True": np.True_, "bool array": np.array([True, False])}


def call_ids(calls):
    return [f"{c.function.__name__}-{a[0]}" for c in calls for a in c.arguments]


ALL_ARGUMENTS = [(c, k) for c in CALLS for k in range(len(c.arguments))]


@pytest.mark.parametrize("call, k", ALL_ARGUMENTS, ids=call_ids(CALLS))
def test_every_argument_refuses_what_is_of_no_kind_with_a_type_error(call, k):
    name = call.arguments[k][0]
    for label, value in NOT_OF_ANY_KIND.items():
        with pytest.raises(TypeError, match=rf"^{name} must be ") as failure:
            call.function(*call.with_argument(k, value))
        assert "Internal error" not in str(failure.value), label


@pytest.mark.parametrize("call, k", ALL_ARGUMENTS, ids=call_ids(CALLS))
def test_numbers_and_bools_go_where_they_belong(call, k):
    name, kind, _ = call.arguments[k]
    for label, value in NUMBERS.items():
        arguments = call.with_argument(k, value)
        if kind == FLAG:
            with pytest.raises(TypeError, match=rf"^{name} must be True or False"):
                call.function(*arguments)
            continue
        try:
            results = call.function(*arguments)
        except vorda.DomainError as refusal:
            # Refused as an element outside the domain, naming the argument's value.
            assert name in str(refusal) or kind == REAL, (label, str(refusal))
        else:
            assert all(np.isfinite(r).all() for r in results), label
    for label, value in BOOLS.items():
        arguments = call.with_argument(k, value)
        if kind == FLAG:
            call.function(*arguments)
        else:
            # A bool where a number belongs is a slip (an argument out of place), not 0 or 1.
            with pytest.raises(TypeError, match=rf"^{name} must be .*, not (bool|numpy.bool_|an array of bools)"):
                call.function(*arguments)


def test_an_integer_too_large_for_a_float_is_refused():
    with pytest.raises(ValueError, match="lat holds an integer too large for a float"):
        vorda.grid_forward(10**400, 0.0)


@pytest.mark.parametrize(
    "zone, words",
    [
        (31.999999, "zone 31.999999 is not a whole number"),
        (-0.5, "zone -0.5 is not a whole number"),  # not 0, which chooses the zone
        (math.nan, "zone nan is not a whole number"),
        (math.inf, "zone inf is not a whole number"),
        (2**64, "zone 18446744073709551616 outside the 32-bit integers"),
        (np.uint64(2**64 - 1), "outside the 32-bit integers"),  # not -1 by wrapping round
        (-(2**64), "zone -18446744073709551616 outside the 32-bit integers"),
    ],
)
def test_a_zone_is_a_whole_number(zone, words):
    # An integral float is the zone it names, in an array with others too.
    plain = vorda.utm_reverse(32, True, 5e5, 5706000.0)
    assert vorda.utm_reverse(32.0, True, 5e5, 5706000.0) == plain
    assert vorda.utm_reverse(np.float32(32), True, 5e5, 5706000.0) == plain
    with pytest.raises(vorda.DomainError) as failure:
        vorda.utm_reverse(np.array([32.0, zone], dtype=object), True, 5e5, 5706000.0)
    assert failure.value.index == (1,) and words in str(failure.value)
    lat, lon = vorda.utm_reverse(np.array([32.0, zone], dtype=object), True, 5e5, 5706000.0, errors="nan")
    assert (lat[0], lon[0]) == plain and math.isnan(lat[1]) and math.isnan(lon[1])
    for call in (
        lambda z: vorda.grid_forward(35.5, 139.5, z),
        lambda z: vorda.utm_forward(35.5, 139.5, z),
        lambda z: vorda.grid_reverse(3.9e6, 24.4e6, z),
    ):
        with pytest.raises(vorda.DomainError, match="zone"):
            call(zone)


def test_the_measured_slips_are_refused():
    # 31.999999 was truncated to zone 31: longitude 3 degrees instead of 9.
    with pytest.raises(vorda.DomainError, match=r"zone 31\.999999 is not a whole number at index \(1,\)"):
        vorda.utm_reverse(np.array([32.0, 31.999999]), True, 5e5, 5706000.0)
    # None was south, NaN north.
    with pytest.raises(TypeError, match=r"^north must be .*, not None at index \(1,\)$"):
        vorda.utm_reverse(32, np.array([True, None], object), 5e5, 5706000.0)
    with pytest.raises(TypeError, match=r"^north must be .*, not float$"):
        vorda.utm_reverse(32, np.nan, 5e5, 5706000.0)
    for north in ("S", "no", 1):
        with pytest.raises(TypeError, match="^north must be True or False"):
            vorda.utm_reverse(54, north, 5e5, 5706000.0)
    # Text was parsed; a complex latitude lost its imaginary part with a mere warning.
    with pytest.raises(TypeError, match=r"^lat must be a number or an array of numbers, not str$"):
        vorda.grid_forward("35.5", "139")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(TypeError, match="^lat must be .*, not complex$"):
            vorda.grid_forward(35.5 + 1e-3j, 139.0)
    # These ended in pybind11's internal error.
    for zone in (None, "32N"):
        with pytest.raises(TypeError, match="^zone must be a whole number"):
            vorda.utm_forward(35.5, 139.5, zone)


@pytest.mark.parametrize(
    "option, value",
    [
        ("accurate", 1),
        ("accurate", None),
        ("accurate", math.nan),
        ("convergence", "yes"),
        ("convergence", 0),
        ("ellipsoid", b"grs80"),
        ("ellipsoid", None),
        ("errors", None),
        ("errors", b"nan"),
    ],
)
def test_options_are_refused_unless_of_their_type(option, value):
    with pytest.raises(TypeError, match=rf"^{option} must be "):
        vorda.grid_forward(35.5, 139.5, **{option: value})
    # numpy's bools are bools.
    assert len(vorda.grid_forward(35.5, 139.5, accurate=np.True_, convergence=np.True_)) == 5


def test_a_path_with_a_nul_byte_is_refused(tmp_path):
    (tmp_path / "vorda.txt").write_bytes(b"")
    for call in (vorda.read_positions, vorda.read_grid):
        with pytest.raises(ValueError, match="NUL"):
            call(str(tmp_path / "vorda.txt") + "\0.bak")
    with pytest.raises(ValueError, match="target holds a NUL byte"):
        vorda.convert(tmp_path / "vorda.txt", str(tmp_path / "out.xy") + "\0x")
    assert not (tmp_path / "out.xy").exists()


@pytest.mark.parametrize(
    "call, arguments, index, output",
    [
        # 90 degrees from the central meridian on the equator: an infinite easting, refused
        # with the rest beyond 60 degrees.
        (vorda.utm_forward, ([0.0, 0.0], [3.0, 92.99999999999999], 31), (1,), 2),
        # Seconds of arc beyond the largest double.
        (vorda.dsapb, (6, [1.0, 1e306]), (1,), 2),
    ],
)
def test_a_result_that_is_not_finite_is_refused(call, arguments, index, output):
    with pytest.raises(vorda.DomainError) as failure:
        call(*arguments)
    assert failure.value.index == index
    results = call(*arguments, errors="nan")
    assert math.isnan(results[output][index])
    assert not any(np.isinf(r).any() for r in results if r.dtype.kind == "f")
