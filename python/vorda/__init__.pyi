# SPDX-License-Identifier: MIT
# Type stubs of the package vorda. Angles in degrees, lengths in metres; every array
# argument may also be a scalar or anything numpy.asarray takes, broadcast with the others.
import os
from typing import Any, Literal, overload

import numpy as np
import numpy.typing as npt

__all__: list[str]

ELLIPSOIDS: tuple[str, ...]
POSITION_DTYPE: np.dtype[np.void]
GRID_DTYPE: np.dtype[np.void]

_Float = npt.ArrayLike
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
    zone: npt.ArrayLike = ...,
    accurate: bool = ...,
    ellipsoid: str = ...,
    convergence: Literal[False] = ...,
    errors: _Errors = ...,
) -> tuple[_F64, _F64, _I32]: ...
@overload
def grid_forward(
    lat: _Float,
    lon: _Float,
    zone: npt.ArrayLike = ...,
    accurate: bool = ...,
    ellipsoid: str = ...,
    *,
    convergence: Literal[True],
    errors: _Errors = ...,
) -> tuple[_F64, _F64, _I32, _F64, _F64]: ...
@overload
def grid_reverse(
    northing: _Float,
    easting: _Float,
    zone: npt.ArrayLike = ...,
    accurate: bool = ...,
    ellipsoid: str = ...,
    convergence: Literal[False] = ...,
    errors: _Errors = ...,
) -> tuple[_F64, _F64]: ...
@overload
def grid_reverse(
    northing: _Float,
    easting: _Float,
    zone: npt.ArrayLike = ...,
    accurate: bool = ...,
    ellipsoid: str = ...,
    *,
    convergence: Literal[True],
    errors: _Errors = ...,
) -> tuple[_F64, _F64, _F64, _F64]: ...
@overload
def utm_forward(
    lat: _Float,
    lon: _Float,
    zone: npt.ArrayLike = ...,
    ellipsoid: str = ...,
    convergence: Literal[False] = ...,
    errors: _Errors = ...,
) -> tuple[_I32, _Bool, _F64, _F64]: ...
@overload
def utm_forward(
    lat: _Float,
    lon: _Float,
    zone: npt.ArrayLike = ...,
    ellipsoid: str = ...,
    *,
    convergence: Literal[True],
    errors: _Errors = ...,
) -> tuple[_I32, _Bool, _F64, _F64, _F64, _F64]: ...
@overload
def utm_reverse(
    zone: npt.ArrayLike,
    north: npt.ArrayLike,
    easting: _Float,
    northing: _Float,
    ellipsoid: str = ...,
    convergence: Literal[False] = ...,
    errors: _Errors = ...,
) -> tuple[_F64, _F64]: ...
@overload
def utm_reverse(
    zone: npt.ArrayLike,
    north: npt.ArrayLike,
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
    mode: npt.ArrayLike, angle: _Float, errors: _Errors = ...
) -> tuple[_I32, _I32, _F64]: ...
def read_positions(path: str | bytes | os.PathLike[Any]) -> np.ndarray[Any, np.dtype[np.void]]: ...
def read_grid(path: str | bytes | os.PathLike[Any]) -> np.ndarray[Any, np.dtype[np.void]]: ...
def convert(
    source: str | bytes | os.PathLike[Any], target: str | bytes | os.PathLike[Any]
) -> int: ...
