# SPDX-License-Identifier: MIT
"""The module's exceptions survive pickling and copying with their fields, so that a
process pool raises them in the caller."""

from __future__ import annotations

import copy
import multiprocessing
import pickle
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import pytest

import vorda

REJECTED = b"     2             N3512a.00 E139 44.5678\ntext\n"


def domain_error() -> vorda.DomainError:
    try:
        vorda.grid_forward([[10.0, 91.0]], 5.0)
    except vorda.DomainError as error:
        return error
    raise AssertionError("no DomainError")


def record_error(path: Path) -> vorda.RecordError:
    path.write_bytes(REJECTED)
    try:
        vorda.read_positions(path)
    except vorda.RecordError as error:
        return error
    raise AssertionError("no RecordError")


def fields(error: BaseException) -> tuple:
    return (type(error), str(error), error.args, dict(vars(error)))


@pytest.mark.parametrize(
    "duplicate",
    [lambda e: pickle.loads(pickle.dumps(e)), copy.copy, copy.deepcopy],
    ids=["pickle", "copy", "deepcopy"],
)
def test_errors_survive_pickling_and_copying(tmp_path, duplicate):
    for error in (domain_error(), record_error(tmp_path / "vorda.txt")):
        again = duplicate(error)
        assert fields(again) == fields(error)
    assert duplicate(domain_error()).index == (0, 1)
    again = duplicate(record_error(tmp_path / "vorda.txt"))
    assert (again.condition, again.line) == (64, 1)


def project_in_worker(lat: float) -> object:
    return vorda.grid_forward([10.0, lat], 5.0)


def read_in_worker(path: str) -> object:
    return vorda.read_positions(path)


def test_a_process_pool_raises_the_error_of_its_worker(tmp_path):
    (tmp_path / "vorda.txt").write_bytes(REJECTED)
    with ProcessPoolExecutor(1, mp_context=multiprocessing.get_context("spawn")) as pool:
        with pytest.raises(vorda.DomainError) as failure:
            pool.submit(project_in_worker, 91.0).result(timeout=120)
        assert failure.value.index == (1,) and "lat = 91" in str(failure.value)
        with pytest.raises(vorda.RecordError) as failure:
            pool.submit(read_in_worker, str(tmp_path / "vorda.txt")).result(timeout=120)
        assert (failure.value.condition, failure.value.line) == (64, 1)
