#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""vorda's UTM against pyproj's Transformer.transform on the same arrays, side by side.

A million positions in one UTM zone, the zone fixed on both sides, forward and reverse;
each side runs several times in turn with the other, and the best time of each counts.
Prints the wall time and the processor time (of all threads) per position, the ratios, and
the peak of memory allocated during one call
(numpy's allocations, as tracemalloc sees them) beside the size of the call's own output
arrays.

    PYTHONPATH=build/python /usr/bin/python3 python/bench/utm_benchmark.py [--count N]
"""

from __future__ import annotations

import argparse
import time
import tracemalloc

import numpy as np
from pyproj import Transformer

import vorda


def timed(call) -> tuple[float, float]:
    """Wall time and processor time (every thread of the process) of one call, seconds."""
    wall, cpu = time.perf_counter(), time.process_time()
    call()
    return time.perf_counter() - wall, time.process_time() - cpu


def peak_allocated(call) -> int:
    tracemalloc.start()
    tracemalloc.reset_peak()
    result = call()
    _, peak = tracemalloc.get_traced_memory()
    tracemalloc.stop()
    del result
    return peak


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--count", type=int, default=1_000_000, help="positions (1000000)")
    parser.add_argument("--rounds", type=int, default=5, help="runs of each side (5)")
    parser.add_argument("--zone", type=int, default=32, help="UTM zone (32)")
    args = parser.parse_args()

    rng = np.random.default_rng(2026)
    central = 6 * args.zone - 183
    lat = rng.uniform(0.0, 84.0, args.count)  # one hemisphere: pyproj's zone has no +south
    lon = central + rng.uniform(-3.0, 3.0, args.count)
    to_utm = Transformer.from_crs(
        "EPSG:4326", f"+proj=utm +zone={args.zone} +ellps=GRS80", always_xy=True
    )
    zone, north, easting, northing = vorda.utm_forward(lat, lon, args.zone)
    e, n = to_utm.transform(lon, lat)
    print(f"{args.count} positions in UTM zone {args.zone}, best of {args.rounds} runs each")
    print(
        "agreement with pyproj: easting %.1e m, northing %.1e m"
        % (np.max(np.abs(easting - e)), np.max(np.abs(northing - n)))
    )

    cases = {
        "forward": (
            lambda: vorda.utm_forward(lat, lon, args.zone),
            lambda: to_utm.transform(lon, lat),
            zone.nbytes + north.nbytes + easting.nbytes + northing.nbytes,
        ),
        "reverse": (
            lambda: vorda.utm_reverse(args.zone, True, easting, northing),
            lambda: to_utm.transform(e, n, direction="INVERSE"),
            2 * lat.nbytes,
        ),
    }
    for name, (ours, theirs, output_bytes) in cases.items():
        ours_best = theirs_best = (float("inf"), float("inf"))
        for _ in range(args.rounds):  # in turn, so that both meet the same load
            ours_best = tuple(map(min, ours_best, timed(ours)))
            theirs_best = tuple(map(min, theirs_best, timed(theirs)))
        per = 1e9 / args.count
        for k, kind in enumerate(("wall time", "processor time")):
            print(
                f"{name}, {kind}: vorda {ours_best[k] * per:.1f} ns, pyproj"
                f" {theirs_best[k] * per:.1f} ns a position;"
                f" pyproj / vorda = {theirs_best[k] / ours_best[k]:.2f}"
            )
        print(
            f"{name}: peak allocated in one call: vorda {peak_allocated(ours) / 1e6:.1f} MB,"
            f" pyproj {peak_allocated(theirs) / 1e6:.1f} MB; output arrays"
            f" {output_bytes / 1e6:.1f} MB"
        )


if __name__ == "__main__":
    main()
