# SPDX-License-Identifier: MIT
"""Ctrl-C during a long call: a child Python runs the call, the test sends it SIGINT, and
the call ends with KeyboardInterrupt long before it would have ended by itself."""

from __future__ import annotations

import os
import select
import signal
import subprocess
import sys
import textwrap
import time
from pathlib import Path

import pytest

import vorda
from conftest import RUN_TIMEOUT, pairs

TOKYO = "     1             N35 39.1234 E139 44.5678"

# The child reports each event as a line: "started" just before the call, then
# "interrupted <time>" or "finished <time>", the time (time.monotonic(), one clock for every
# process) when the call ended, and the seconds it ran.
REPORT = """
import sys, time
def timed(call):
    print("started", flush=True)
    start = time.monotonic()
    try:
        call()
    except KeyboardInterrupt:
        print("interrupted", time.monotonic(), time.monotonic() - start, flush=True)
    else:
        print("finished", time.monotonic(), time.monotonic() - start, flush=True)
"""

# Calls sized to run some seconds on this machine (a calibration run first), and run
# again to the end to show how long they would have taken.
PROJECTION = REPORT + """
import numpy as np
import vorda
def projection(count):
    lat = np.linspace(-60.0, 60.0, 1000)[:, None]
    lon = np.linspace(0.0, 12.0, max(1, count // 1000))[None, :]
    return lambda: vorda.grid_forward(lat, lon)
start = time.monotonic()
projection(1_000_000)()
per_element = (time.monotonic() - start) / 1_000_000
count = int(min(25_000_000, max(1_000_000, 2.0 / per_element)))
timed(projection(count))
timed(projection(count))
"""

CONVERSION = REPORT + """
import vorda
source, target, again = sys.argv[1:4]
timed(lambda: vorda.convert(source, target))
timed(lambda: vorda.convert(source, again))
"""

BLOCKED_READ = REPORT + """
import vorda
timed(lambda: vorda.read_positions(sys.argv[1]))
"""


class Child:
    """A Python child running `script`, read line by line with a bounded wait."""

    def __init__(self, script: str, *arguments: str) -> None:
        self.process = subprocess.Popen(
            [sys.executable, "-c", textwrap.dedent(script), *arguments],
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
        )

    def line(self) -> list[str]:
        ready, _, _ = select.select([self.process.stdout], [], [], RUN_TIMEOUT)
        if not ready:
            self.process.kill()
            pytest.fail(f"no report from the child within {RUN_TIMEOUT} s")
        words = self.process.stdout.readline().split()
        assert words, self.process.stderr.read()
        return words

    def interrupt_after_start(self) -> tuple[str, float]:
        """Waits for "started", sends SIGINT a moment later, and returns the next event and
        the seconds from the signal to it."""
        assert self.line() == ["started"]
        select.select([], [], [], 0.2)
        sent = time.monotonic()
        self.process.send_signal(signal.SIGINT)
        event, ended, _ = self.line()
        return event, float(ended) - sent

    def full_run(self) -> float:
        """The seconds that the next call runs to its end."""
        assert self.line() == ["started"]
        event, _, seconds = self.line()
        assert event == "finished"
        return float(seconds)

    def finish(self) -> None:
        assert self.process.wait(timeout=RUN_TIMEOUT) == 0, self.process.stderr.read()


def test_ctrl_c_ends_a_long_projection():
    child = Child(PROJECTION)
    event, reaction = child.interrupt_after_start()
    assert event == "interrupted"
    # The interrupted call ended long before the same call ends by itself.
    assert reaction < child.full_run() / 4
    child.finish()


def test_ctrl_c_leaves_a_conversion_with_whole_records(tmp_path):
    # A conversion of some seconds on this machine.
    source = tmp_path / "vorda.txt"
    source.write_bytes(pairs(TOKYO) * 100_000)
    start = time.monotonic()
    vorda.convert(source, tmp_path / "probe.xy")
    per_record = (time.monotonic() - start) / 100_000
    source.write_bytes(pairs(TOKYO) * int(min(3_000_000, max(100_000, 2.0 / per_record))))
    target, again = tmp_path / "target.xy", tmp_path / "again.xy"
    child = Child(CONVERSION, str(source), str(target), str(again))
    event, reaction = child.interrupt_after_start()
    assert event == "interrupted"
    assert reaction < child.full_run() / 4
    child.finish()
    written, complete = target.read_bytes(), again.read_bytes()
    # Whole records, the first ones of the conversion, and not all of them.
    assert len(written) % 74 == 0 and len(written) < len(complete)
    assert complete.startswith(written)


def test_ctrl_c_ends_a_read_that_waits_for_its_writer(tmp_path):
    pipe = tmp_path / "vorda.txt"
    os.mkfifo(pipe)
    # Open for reading and writing: a writer that never writes, so the child's read waits.
    writer = os.open(pipe, os.O_RDWR)
    try:
        child = Child(BLOCKED_READ, str(pipe))
        event, _ = child.interrupt_after_start()
        assert event == "interrupted"
        child.finish()
    finally:
        os.close(writer)
