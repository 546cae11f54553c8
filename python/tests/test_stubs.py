# SPDX-License-Identifier: MIT
"""The type stubs under mypy --strict: they check themselves, take what the module takes,
and flag the arguments that the module refuses."""

from __future__ import annotations

import os
import re
import subprocess
import sys
from pathlib import Path

import pytest

import vorda
from conftest import RUN_TIMEOUT

pytest.importorskip("mypy")

TAKEN = """
import numpy as np
import vorda

lat = np.array([35.5, 36.0])
x, y, zone = vorda.grid_forward(lat, 139.5)
vorda.grid_forward([35.5, 36], [139, 140.5], zone=24.0, accurate=np.True_)
zo, north, e, n = vorda.utm_forward(lat, np.int64(139), zone=np.array([54, 54]))
vorda.utm_reverse(zo, north, e, n)
vorda.utm_reverse([54, 54], [True, False], 3.9e5, [3.9e6, 3.9e6], convergence=True)
vorda.dsapb(4, 1.0)
vorda.geocentric_forward(np.float32(1.0), 2, [[3.0]])
"""

REFUSED = [
    'vorda.grid_forward("35.5", "139")',
    "vorda.utm_reverse(54, None, 3.9e5, 3.9e6)",
    'vorda.utm_forward(35.5, 139.5, zone="32N")',
    "vorda.grid_forward(35.5 + 1j, 139.0)",
    'vorda.utm_reverse(54, "S", 3.9e5, 3.9e6)',
]


def test_the_stubs_take_what_the_module_takes_and_flag_what_it_refuses(tmp_path):
    path = tmp_path / "use.py"
    path.write_text(TAKEN + "\n".join(REFUSED) + "\n")
    refused_lines = set(range(TAKEN.count("\n") + 1, TAKEN.count("\n") + 1 + len(REFUSED)))
    stubs = Path(vorda.__file__).parent / "__init__.pyi"
    done = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--no-incremental", "--cache-dir", os.devnull,
         "--no-error-summary", str(stubs), str(path)],
        capture_output=True, text=True, timeout=RUN_TIMEOUT,
        env={**os.environ, "MYPYPATH": str(stubs.parents[1])},
        cwd=tmp_path,
    )
    output = done.stdout + done.stderr
    # Errors on the refused lines only: none in the stubs, none on what the module takes.
    errors = re.findall(r"^(.*?):(\d+): error", output, re.M)
    assert errors and all(name.endswith("use.py") for name, _ in errors), output
    assert {int(line) for _, line in errors} == refused_lines, output
