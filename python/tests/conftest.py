# SPDX-License-Identifier: MIT
"""Shared fixtures of the Python module's tests: the reference records of the source tree,
and vorda and vorda-check as built, run in a fresh directory with a bounded wait."""

from __future__ import annotations

import os
import re
import subprocess
from dataclasses import dataclass
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("VORDA_SOURCE_DIR", Path(__file__).resolve().parents[2]))

# A run that does not end within this many seconds fails the test instead of hanging it.
RUN_TIMEOUT = 120


@dataclass(frozen=True)
class ReferenceRecord:
    name: str
    position: str  # a position record, without line end
    grid: str  # the grid record vorda writes for it, 72 characters, without line end


def _reference_records() -> list[ReferenceRecord]:
    """The table kReferenceRecords of tests/reference/reference_records.hpp."""
    text = (SOURCE_DIR / "tests/reference/reference_records.hpp").read_text()
    literal = r'"((?:[^"\\]|\\.)*)"'
    records: dict[str, ReferenceRecord] = {}
    for variable, body in re.findall(
        r"inline constexpr ReferenceRecord (\w+) = \{(.*?)\};", text, re.S
    ):
        items = re.findall(literal + r"|(\w+)\.(position|grid)", body)
        values = []
        for string, other, member in items:
            values.append(getattr(records[other], member) if other else string)
        name, position, grid = values
        records[variable] = ReferenceRecord(name, position, grid)
    table = re.search(r"kReferenceRecords\[\] = \{(.*?)\};", text, re.S).group(1)
    return [records[v] for v in re.findall(r"\w+", table)]


REFERENCE_RECORDS = _reference_records()


def pairs(*positions: str) -> bytes:
    """Position records, each followed by a text line, as the bytes of an input file."""
    return b"".join(p.encode("latin-1") + b"\ntext line\n" for p in positions)


@dataclass
class Run:
    status: int
    stderr: str
    output: bytes | None  # vorda.xy, None when the run left none


def run_vorda(tmp_path: Path, input_bytes: bytes) -> Run:
    """Runs the built vorda on `input_bytes` as vorda.txt in a fresh directory."""
    job = tmp_path / "vorda-run"
    job.mkdir()
    (job / "vorda.txt").write_bytes(input_bytes)
    done = subprocess.run(
        [os.environ["VORDA_PROGRAM"]],
        cwd=job,
        capture_output=True,
        timeout=RUN_TIMEOUT,
        stdin=subprocess.DEVNULL,
    )
    out = job / "vorda.xy"
    return Run(done.returncode, done.stderr.decode(), out.read_bytes() if out.exists() else None)


def first_check_error(tmp_path: Path, input_bytes: bytes) -> tuple[int, str] | None:
    """The line and message of vorda-check's first error for `input_bytes`, or None."""
    path = tmp_path / "checked.txt"
    path.write_bytes(input_bytes)
    done = subprocess.run(
        [os.environ["VORDA_CHECK_PROGRAM"], str(path)],
        capture_output=True,
        timeout=RUN_TIMEOUT,
        stdin=subprocess.DEVNULL,
    )
    for line in done.stdout.decode().splitlines() + done.stderr.decode().splitlines():
        m = re.match(re.escape(str(path)) + r":(\d+):\d+: error: (.*)", line)
        if m:
            return int(m.group(1)), m.group(2)
    return None


needs_programs = pytest.mark.skipif(
    "VORDA_PROGRAM" not in os.environ or "VORDA_CHECK_PROGRAM" not in os.environ,
    reason="vorda and vorda-check are given by ctest (VORDA_PROGRAM, VORDA_CHECK_PROGRAM)",
)
