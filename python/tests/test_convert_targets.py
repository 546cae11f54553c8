# SPDX-License-Identifier: MIT
"""convert onto what is not a regular file: a device or a pipe takes the records as they
come and is never cut; a regular file ends holding exactly the conversion's records, as
vorda leaves its vorda.xy."""

from __future__ import annotations

import os
import subprocess
import threading

import pytest

import vorda
from conftest import RUN_TIMEOUT, needs_programs, pairs

TOKYO = "     1             N35 39.1234 E139 44.5678"
LIMA = "     2             S14 42.7500 W 75 15.0000"


def test_convert_onto_a_device_writes_every_record(tmp_path):
    source = tmp_path / "vorda.txt"
    source.write_bytes(pairs(TOKYO, LIMA) * 2000)
    assert vorda.convert(source, "/dev/null") == 4000


def test_convert_onto_a_named_pipe_gives_its_reader_every_record(tmp_path):
    source = tmp_path / "vorda.txt"
    source.write_bytes(pairs(TOKYO, LIMA) * 2000)
    regular = tmp_path / "regular.xy"
    vorda.convert(source, regular)
    pipe = tmp_path / "pipe.xy"
    os.mkfifo(pipe)
    received = bytearray()

    def read() -> None:
        with open(pipe, "rb") as reader:
            received.extend(reader.read())

    reader = threading.Thread(target=read)
    reader.start()
    try:
        assert vorda.convert(source, pipe) == 4000
    finally:
        reader.join(RUN_TIMEOUT)
    assert not reader.is_alive() and bytes(received) == regular.read_bytes()


@needs_programs
@pytest.mark.parametrize(
    "data",
    [b"", b"\x1a\n" + pairs(TOKYO), pairs(TOKYO, LIMA)],
    ids=["empty", "end-mark-first", "two-records"],
)
def test_convert_leaves_an_old_target_as_vorda_leaves_its_output(tmp_path, data):
    old = b"old records\r\n" * 40
    job = tmp_path / "job"
    job.mkdir()
    (job / "vorda.txt").write_bytes(data)
    (job / "vorda.xy").write_bytes(old)
    done = subprocess.run(
        [os.environ["VORDA_PROGRAM"]], cwd=job, capture_output=True, timeout=RUN_TIMEOUT,
        stdin=subprocess.DEVNULL,
    )
    assert done.returncode == 0
    target = tmp_path / "target.xy"
    target.write_bytes(old)
    vorda.convert(job / "vorda.txt", target)
    assert target.read_bytes() == (job / "vorda.xy").read_bytes()
