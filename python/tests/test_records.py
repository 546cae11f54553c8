# SPDX-License-Identifier: MIT
"""The record files: read_positions, read_grid and convert against vorda and vorda-check."""

from __future__ import annotations

import math
import os

import numpy as np
import pytest

import vorda
from conftest import REFERENCE_RECORDS, first_check_error, needs_programs, pairs, run_vorda

TOKYO = "     1             N35 39.1234 E139 44.5678"
LIMA = "     2             S14 42.7500 W 75 15.0000"
REJECTED = "     2             N3512a.00 E139 44.5678"  # a letter in the latitude minutes
NAN_LATITUDE = "     2             N35     NaN E139 44.5678"


def write(tmp_path, data: bytes, name="vorda.txt"):
    path = tmp_path / name
    path.write_bytes(data)
    return path


def test_positions_hold_the_fields_as_read_and_the_signed_degrees(tmp_path):
    lowercase = "     3             s14 42.7500 w 75 15.0000"
    negative = "     4             N-5 30.0000 E 10  0.0000"
    records = vorda.read_positions(write(tmp_path, pairs(TOKYO, LIMA, lowercase, negative, "")))
    assert records.dtype == vorda.POSITION_DTYPE
    assert records["no"].tolist() == [1, 2, 3, 4, 0]
    assert records["ns"].tolist() == [b"N", b"S", b"s", b"N", b" "]
    assert records["ew"].tolist() == [b"E", b"W", b"w", b"E", b" "]
    assert records["latdeg"].tolist() == [35, 14, 14, -5, 0]
    assert records["latmin"].tolist() == [39.1234, 42.75, 42.75, 30.0, 0.0]
    assert records["londeg"].tolist() == [139, 75, 75, 10, 0]
    assert records["lonmin"].tolist() == [44.5678, 15.0, 15.0, 0.0, 0.0]
    # Degrees plus minutes / 60 as the converter joins them; only upper-case S and W turn
    # the value, and the minutes do not take the sign of the degrees.
    assert records["lat"].tolist() == [35 + 39.1234 / 60, -(14 + 42.75 / 60), 14 + 42.75 / 60, -4.5, 0.0]
    assert records["lon"].tolist() == [139 + 44.5678 / 60, -(75 + 15 / 60), 75 + 15 / 60, 10.0, 0.0]


def test_positions_read_the_reference_records_as_the_converter(tmp_path):
    records = vorda.read_positions(write(tmp_path, pairs(*(r.position for r in REFERENCE_RECORDS))))
    assert len(records) == len(REFERENCE_RECORDS)
    # The grid record repeats the point number and the letters as read.
    for record, ref in zip(records, REFERENCE_RECORDS):
        assert int(ref.grid[0:8]) == record["no"], ref.name
        assert ref.grid[9].encode() == record["ns"] and ref.grid[24].encode() == record["ew"], ref.name


def test_positions_keep_a_nan_latitude_as_a_value(tmp_path):
    records = vorda.read_positions(write(tmp_path, pairs(TOKYO, NAN_LATITUDE)))
    assert math.isnan(records["latmin"][1]) and math.isnan(records["lat"][1])


def test_positions_end_at_the_end_mark_and_read_the_last_line_without_line_end(tmp_path):
    data = pairs(TOKYO) + b"\x1a\n" + pairs(LIMA)
    assert vorda.read_positions(write(tmp_path, data))["no"].tolist() == [1]
    data = (TOKYO + "\r\ntext\r\n" + LIMA + "\ntext").encode()
    assert vorda.read_positions(write(tmp_path, data))["no"].tolist() == [1, 2]
    assert len(vorda.read_positions(write(tmp_path, b""))) == 0


# Files that the converter stops reading, with the condition and the line it stops at.
READING_FAILURES = [
    pytest.param(pairs(TOKYO, REJECTED, LIMA), 64, 3, id="input-conversion-error"),
    pytest.param(pairs(TOKYO, "     5             N35 39.1234 E1\t9 44.5678"), 64, 3, id="tab-in-degrees"),
    pytest.param(pairs(TOKYO) + (LIMA + "\n").encode(), 24, 3, id="no-text-line"),
    pytest.param(pairs(TOKYO) + (LIMA + "\n\x1a\n").encode(), 24, 3, id="end-mark-as-text-line"),
]


@needs_programs
@pytest.mark.parametrize("data, condition, line", READING_FAILURES)
def test_positions_fail_where_the_converter_and_vorda_check_fail(tmp_path, data, condition, line):
    with pytest.raises(vorda.RecordError) as failure:
        vorda.read_positions(write(tmp_path, data))
    assert (failure.value.condition, failure.value.line) == (condition, line)
    assert isinstance(failure.value, ValueError)
    # vorda ends its run with that condition, and vorda-check reports its first error there.
    assert run_vorda(tmp_path, data).status == condition
    check_line, message = first_check_error(tmp_path, data)
    assert check_line == line
    words = {64: "input conversion error", 24: "end-of-file during read"}[condition]
    assert words in message and words in str(failure.value)


@needs_programs
def test_a_nan_latitude_fails_the_conversion_only(tmp_path):
    data = pairs(TOKYO, NAN_LATITUDE, LIMA)
    assert len(vorda.read_positions(write(tmp_path, data))) == 3
    assert first_check_error(tmp_path, data)[0] == 3  # vorda-check warns of what vorda does
    vorda_run = run_vorda(tmp_path, data)
    assert vorda_run.status == 3
    with pytest.raises(vorda.RecordError) as failure:
        vorda.convert(write(tmp_path, data), tmp_path / "out.xy")
    assert failure.value.condition is None and failure.value.line == 3
    assert "run-time error M6201: MATH - tan: DOMAIN error" in str(failure.value)
    # The record before the failure stays, as in vorda's own output.
    assert (tmp_path / "out.xy").read_bytes() == vorda_run.output


def test_positions_fail_to_open_a_missing_file_or_a_directory(tmp_path):
    with pytest.raises(FileNotFoundError):
        vorda.read_positions(tmp_path / "missing.txt")
    with pytest.raises(IsADirectoryError):
        vorda.read_positions(tmp_path)


@needs_programs
def test_convert_writes_vordas_records_byte_for_byte(tmp_path):
    data = pairs(*(r.position for r in REFERENCE_RECORDS)) + pairs(*(TOKYO, LIMA) * 2000)
    target = tmp_path / "out.xy"
    assert vorda.convert(write(tmp_path, data), target) == len(REFERENCE_RECORDS) + 4000
    expected = run_vorda(tmp_path, data)
    assert expected.status == 0
    assert target.read_bytes() == expected.output
    # And the records are those of the reference table.
    lines = target.read_bytes().split(b"\r\n")
    assert [l.decode() for l in lines[: len(REFERENCE_RECORDS)]] == [r.grid for r in REFERENCE_RECORDS]


@needs_programs
def test_convert_keeps_the_records_before_a_reading_failure(tmp_path):
    data = pairs(TOKYO, LIMA, REJECTED, TOKYO)
    target = tmp_path / "out.xy"
    with pytest.raises(vorda.RecordError) as failure:
        vorda.convert(write(tmp_path, data), target)
    assert (failure.value.condition, failure.value.line) == (64, 5)
    expected = run_vorda(tmp_path, data)
    assert expected.status == 64 and target.read_bytes() == expected.output


def test_convert_leaves_the_target_holding_exactly_its_records(tmp_path):
    target = tmp_path / "out.xy"
    old = b"old content " * 100
    target.write_bytes(old)
    # A failure before the first record leaves the old target as it was.
    with pytest.raises(vorda.RecordError):
        vorda.convert(write(tmp_path, pairs(REJECTED)), target)
    assert target.read_bytes() == old
    assert vorda.convert(write(tmp_path, pairs(TOKYO)), target) == 1
    assert len(target.read_bytes()) == 74  # cut behind the one record
    # A conversion without records empties it, as vorda empties its vorda.xy.
    target.write_bytes(old)
    assert vorda.convert(write(tmp_path, b"\x1a\n" + pairs(TOKYO)), target) == 0
    assert target.read_bytes() == b""
    fresh = tmp_path / "fresh.xy"
    assert vorda.convert(write(tmp_path, b""), fresh) == 0 and fresh.read_bytes() == b""


def test_convert_refuses_to_write_onto_its_own_input(tmp_path):
    source = write(tmp_path, pairs(TOKYO, LIMA))
    before = source.read_bytes()
    os.link(source, tmp_path / "same.xy")
    with pytest.raises(vorda.RecordError) as failure:
        vorda.convert(source, tmp_path / "same.xy")
    assert failure.value.condition == 30
    assert source.read_bytes() == before


@needs_programs
def test_read_grid_reads_every_field_of_vordas_records(tmp_path):
    positions = [r.position for r in REFERENCE_RECORDS]
    output = run_vorda(tmp_path, pairs(*positions)).output
    grid = vorda.read_grid(write(tmp_path, output, "vorda.xy"))
    assert grid.dtype == vorda.GRID_DTYPE and len(grid) == len(REFERENCE_RECORDS)
    for record, ref in zip(grid, REFERENCE_RECORDS):
        text = ref.grid
        assert record["no"] == int(text[0:8])
        assert (record["ns"], record["ew"]) == (text[9].encode(), text[24].encode())
        for field, columns in [("latdeg", (10, 13)), ("latmin", (13, 23)), ("londeg", (25, 28)),
                               ("lonmin", (28, 38)), ("x", (40, 56)), ("y", (56, 72))]:
            shown = text[slice(*columns)].strip()
            value = record[field]
            if shown.startswith("*") or shown == "NaN":
                assert math.isnan(value), (ref.name, field)
            else:
                assert value == float(shown), (ref.name, field)


@pytest.mark.parametrize(
    "line",
    [
        "       1 N035  39.12340 E139  44.56780       3946085.401    24386192.66",  # 71 columns
        "       1 N035  39.12340 E139  44.56780       3946085.401    24386192.6x1",
        "       1 N035  39.1234x E139  44.56780       3946085.401    24386192.661",
        "       1 N035  39.12340 E139  44.56780      x3946085.401    24386192.661",
        "       1 N035  39.1234  E139  44.56780       3946085.401    24386192.661",
        "       1 N0 5  39.12340 E139  44.56780       3946085.401    24386192.661",
    ],
)
def test_read_grid_refuses_a_line_that_is_no_grid_record(tmp_path, line):
    good = "       1 N035  39.12340 E139  44.56780       3946085.401    24386192.661"
    path = write(tmp_path, f"{good}\r\n{line}\r\n".encode(), "vorda.xy")
    with pytest.raises(vorda.RecordError) as failure:
        vorda.read_grid(path)
    assert (failure.value.condition, failure.value.line) == (64, 2)
