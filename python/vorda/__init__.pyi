# SPDX-License-Identifier: MIT
# Type stubs of the package vorda. Angles in degrees, lengths in metres; every array
# argument may be a scalar, a sequence or an array (a masked one too), broadcast with the
# others. Numbers are ints and floats, zones and modes whole numbers, north bools: text,
# complex numbers and None are refused (TypeError), and the types below say so.
import os
from collections.abc import Sequence
from typing import Any, Literal, Protocol, TypeVar, overload

import numpy as np
import numpy.typing as npt

__all__: list[str]

ELLIPSOIDS: tuple[str, ...]
POSITION_DTYPE: np.dtype[np.void]
GRID_DTYPE: np.dtype[np.void]

_T = TypeVar("_T")

class _SupportsArray(Protocol):
    def __array__(self) -> np.ndarray[Any, Any]: ...

_Nested = _T | Sequence[_T] | Sequence[Sequence[_T]] | Sequence[Sequence[Sequence[_T]]]
_NumberScalar = float | np.floating[Any] | np.integer[Any]
# Numbers, and whole numbers (an int, or a float without a fraction such as 32.0).
_Float = (
    _Nested[_NumberScalar]
    | npt.NDArray[np.floating[Any]]
    | npt.NDArray[np.integer[Any]]
    | _SupportsArray
)
_Whole = _Float
_Flag = _Nested[bool | np.bool_] | npt.NDArray[np.bool_] | _SupportsArray
_Errors = Literal["raise", "nan"]
_F64 = npt.NDArray[np.float64]
_I32 = npt.NDArray[np.int32]
_Bool = npt.NDArray[np.bool_]

class DomainError(ValueError):
    index: tuple[int, ...]
    def __init__(self, message: str, index: tuple[int, ...]) -> None: ...

class RecordError(ValueError):
    condition: int | None
    line: int | None
    def __init__(self, message: str, condition: int | None, line: int | None) -> None: ...

@overload
def grid_forward(
    lat: _Float,
    lon: _Float,
    zone: _Whole = ...,
    accurate: bool | np.bool_ = ...,
    ellipsoid: str = ...,
    convergence: Literal[False] = ...,
    errors: _Errors = ...,
) -> tuple[_F64, _F64, _I32]: ...
@overload
def grid_forward(
    lat: _Float,
    lon: _Float,
    zone: _Whole = ...,
    accurate: bool | np.bool_ = ...,
    ellipsoid: str = ...,
    *,
    convergence: Literal[True],
    errors: _Errors = ...,
) -> tuple[_F64, _F64, _I32, _F64, _F64]: ...
@overload
def grid_reverse(
    northing: _Float,
    easting: _Float,
    zone: _Whole = ...,
    accurate: bool | np.bool_ = ...,
    ellipsoid: str = ...,
    convergence: Literal[False] = ...,
    errors: _Errors = ...,
) -> tuple[_F64, _F64]: ...
@overload
def grid_reverse(
    northing: _Float,
    easting: _Float,
    zone: _Whole = ...,
    accurate: bool | np.bool_ = ...,
    ellipsoid: str = ...,
    *,
    convergence: Literal[True],
    errors: _Errors = ...,
) -> tuple[_F64, _F64, _F64, _F64]: ...
@overload
def utm_forward(
    lat: _Float,
    lon: _Float,
    zone: _Whole = ...,
    ellipsoid: str = ...,
    convergence: Literal[False] = ...,
    errors: _Errors = ...,
) -> tuple[_I32, _Bool, _F64, _F64]: ...
@overload
def utm_forward(
    lat: _Float,
    lon: _Float,
    zone: _Whole = ...,
    ellipsoid: str = ...,
    *,
    convergence: Literal[True],
    errors: _Errors = ...,
) -> tuple[_I32, _Bool, _F64, _F64, _F64, _F64]: ...
@overload
def utm_reverse(
    zone: _Whole,
    north: _Flag,
    easting: _Float,
    northing: _Float,
    ellipsoid: str = ...,
    convergence: Literal[False] = ...,
    errors: _Errors = ...,
) -> tuple[_F64, _F64]: ...
@overload
def utm_reverse(
    zone: _Whole,
    north: _Flag,
    easting: _Float,
    northing: _Float,
    ellipsoid: str = ...,
    *,
    convergence: Literal[True],
    errors: _Errors = ...,
) -> tuple[_F64, _F64, _F64, _F64]: ...
def geocentric_forward(
    lat: _Float, lon: _Float, h: _Float, ellipsoid: str = ..., errors: _Errors = ...
) -> tuple[_F64, _F64, _F64]: ...
def geocentric_reverse(
    x: _Float, y: _Float, z: _Float, ellipsoid: str = ..., errors: _Errors = ...
) -> tuple[_F64, _F64, _F64]: ...
def dsapb(
    mode: _Whole, angle: _Float, errors: _Errors = ...
) -> tuple[_I32, _I32, _F64]: ...
def read_positions(path: str | bytes | os.PathLike[Any]) -> np.ndarray[Any, np.dtype[np.void]]: ...
def read_grid(path: str | bytes | os.PathLike[Any]) -> np.ndarray[Any, np.dtype[np.void]]: ...
def convert(
    source: str | bytes | os.PathLike[Any], target: str | bytes | os.PathLike[Any]
) -> int: ...
