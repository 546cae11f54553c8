#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/.

The seeds are the worked examples of the record formats, of the conversion run and of the
library routines, and the cases at the edges of the field rules: commas, exponents, the
words Infinity and NaN, short and empty lines, line ends, long lines. Run it again after a
change here; the files it writes are kept in the repository.
"""

import math
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RHO = 180.0 / math.atan2(0.0, -1.0)


def reference_positions():
    """The position records of the reference records the tests share, by their names in
    tests/reference/reference_records.hpp."""
    path = os.path.join(HERE, "..", "tests", "reference", "reference_records.hpp")
    with open(path, encoding="utf-8") as header:
        text = header.read()
    return dict(re.findall(r'ReferenceRecord (k\w+) = \{\s*"[^"]*",\s*"([^"]*)"', text))


REFERENCE = reference_positions()


def position(no="", ns=" ", latdeg="", latmin="", ew=" ", londeg="", lonmin="", tail=""):
    """A position record with each field in its columns (NO 2-6, NS 20, LATDEG 21-22,
    LATMIN 23-30, EW 32, LONDEG 33-35, LONMIN 36-43), right-justified."""
    return (" " + no.rjust(5) + " " * 13 + ns + latdeg.rjust(2) + latmin.rjust(8) + " " + ew +
            londeg.rjust(3) + lonmin.rjust(8) + tail)


RECORDS = {
    "worked_example": REFERENCE["kTokyo"],
    "implied_decimals": REFERENCE["kImpliedDecimals"],
    "rounding_tie": REFERENCE["kRoundingTie"],
    "short_line": REFERENCE["kShortLine"],
    "empty_line": REFERENCE["kEmptyLine"],
    "negative_degrees": position("3", "N", "-5", "300000", "E", "10", "0"),
    "column_one_never_read": REFERENCE["kColumnOne"],
    "comma_ends_degrees": position("2", "N", "3,", "391234", "E", "139", "445678"),
    "comma_in_column_21": " " * 19 + "N," + " 39.1234" + " E139" + " 44.5678",
    "comma_in_minutes": " " * 19 + "N35" + "39.12," + " E139" + " 44.5678",
    "comma_in_number": "   1,             N35 39.1234 E139 44.5678",
    "exponent_letter": position("4", "N", "1", "1.5E2", "E", "2", "1.5D-2"),
    "exponent_sign": position("5", "N", "1", "1.5+2", "E", "2", "1.5-2"),
    "exponent_implied": position("6", "N", "1", "1E5", "E", "2", "1q3"),
    "blanks_inside": position("7", "N", " 1", " 3 9.1 2", "E", " 1 ", "- 5"),
    "nan_latitude": position("8", "N", "35", "NaN", "E", "139", "44.5678"),
    "nan_longitude": position("9", "N", "35", "39.1234", "E", "139", "nan"),
    "infinity": position("10", "S", "0", "Infinity", "W", "0", "-Inf"),
    "partial_words": position("11", "N", "0", "INF", "E", "0", "Na"),
    "word_then_blank": " " * 19 + "N 0NaN      E  0      0",
    "letter_in_minutes": position("12", "N", "35", "12a".ljust(8), "E", "139", "0"),
    "second_point": position("13", "N", "35", "1.5.2".ljust(8), "E", "139", "0"),
    "tab_in_integer": " 1\t2" + " " * 15 + "N35 39.1234 E139 44.5678",
    "control_before_minutes": position("14", "N", "35", "\t\v 39.12", "E", "139", "\r44.5678"),
    "widest_values": position("-9999", "N", "99", "99999999", "E", "999", "-9999999"),
    "huge_exponent": position("15", "N", "0", "9E+99999", "E", "0", "1E-99999"),
    "tiny_exponent": position("16", "N", "0", "1E-330", "E", "0", "-1E-330"),
    "western_zero": position("17", "N", "0", "0", "W", "0", "0"),
    "lower_case_letters": position("18", "s", "14", "42.7500", "w", "75", "15.0000"),
    "south_west": position("19", "S", "14", "42.7500", "W", "75", "15.0000"),
    "zone_boundary": position("20", "N", "0", "0", "E", "30", "0"),
    "bytes_after_layout": "     1             N35 39.1234 E139 44.5678,,\x00\xff\x1a\r junk",
    "byte_order_mark": "\ufeff     1             N35 39.1234 E139 44.5678",
    # Nine bytes for the round trip of the fixed-point writer: the double 1e20, which has 21
    # integer digits, in a field 22 wide with no decimals.
    "wide_field_beyond_2_to_64": struct.pack("<d", 1e20).decode("latin-1") + chr(21),
}


def text_line(n):
    return "point %d, surveyed from the north pillar" % n


def pairs(records, end="\r\n"):
    out = ""
    for n, record in enumerate(records):
        out += record + end + text_line(n) + end
    return out


EXAMPLES = [
    REFERENCE[name]
    for name in ("kZone24", "kLima", "kLowerCase", "kWestZero", "kEastZero", "kZoneBoundary")
]

CONVERSIONS = {
    "reference_records": pairs(list(REFERENCE.values())),
    "worked_examples_crlf": pairs(EXAMPLES),
    "worked_examples_lf": pairs(EXAMPLES, "\n"),
    "carriage_returns_only": pairs(EXAMPLES, "\r"),
    "odd_number_of_lines": pairs(EXAMPLES) + EXAMPLES[0] + "\r\n",
    "unterminated_position": pairs(EXAMPLES) + EXAMPLES[1],
    "unterminated_text_line": pairs(EXAMPLES) + EXAMPLES[1] + "\r\nno line end",
    "end_mark_as_position": pairs(EXAMPLES[:2]) + "\x1a\r\n" + pairs(EXAMPLES[2:]),
    "end_mark_as_text_line": pairs(EXAMPLES[:2]) + EXAMPLES[2] + "\n\x1a\n" + pairs(EXAMPLES),
    "byte_order_mark": "\ufeff" + pairs(EXAMPLES),
    "text_lines_that_look_like_records": pairs(EXAMPLES[:1]) + EXAMPLES[1] + "\n" +
    RECORDS["letter_in_minutes"] + "\n" + EXAMPLES[2] + "\n,,,\n",
    "long_text_line": EXAMPLES[0] + "\r\n" + "x" * 10000 + "\r\n" + pairs(EXAMPLES[1:]),
    "long_position_line": RECORDS["worked_example"] + " " * 9000 + "\n" + "text\n",
    "nan_latitude": pairs(EXAMPLES[:2] + [RECORDS["nan_latitude"]] + EXAMPLES[2:]),
    "nan_longitude": pairs(EXAMPLES[:2] + [RECORDS["nan_longitude"]] + EXAMPLES[2:]),
    "conversion_error": pairs(EXAMPLES[:3] + [RECORDS["second_point"]] + EXAMPLES[3:]),
    "empty_lines": "\n\n\r\n\n",
    "empty": "",
}


# Surveys with the faults vorda-check names, beside the conversions above.
SURVEYS = dict(CONVERSIONS)
SURVEYS.update({
    "missing_text_line": pairs(EXAMPLES[:2]) + EXAMPLES[2] + "\r\n" + pairs(EXAMPLES[3:]),
    "missing_text_line_mended": pairs(EXAMPLES[:2]) + EXAMPLES[2] + "\r\n" +
    pairs(EXAMPLES[3:]) + "last text line\r\n",
    "missing_last_text_line": pairs(EXAMPLES[:3]) + EXAMPLES[3] + "\r\n",
    "text_lines_repeat_records": "".join(r + "\n" + r + "\n" for r in EXAMPLES),
    "nan_latitude_after_break": pairs(EXAMPLES[:1]) + EXAMPLES[1] + "\n" +
    pairs([RECORDS["nan_latitude"]] + EXAMPLES[2:]),
    "tab_in_record": pairs([RECORDS["tab_in_integer"]] + EXAMPLES),
    "comma_separated": "no,lat,lon\n1,35.6525,139.7413\n2,-12.04,-77.03\n",
    "comma_moves_fields": pairs([RECORDS["comma_ends_degrees"], RECORDS["comma_in_minutes"]]),
    "duplicate_numbers": pairs(EXAMPLES + EXAMPLES),
    "minutes_out_of_range": pairs([position("1", "N", "35", "75", "E", "139", "-3"),
                                   position("2", "N", "95", "0", "E", "190", "0")]),
    "minutes_run_on": pairs(["     1             N35 39.12345E139 44.56789"]),
    "lines_after_end_mark": pairs(EXAMPLES[:2]) + "\x1a\r\n" + pairs(EXAMPLES[2:]),
    "far_position": pairs([position(str(n), "N", "35", "%d" % n, "E", "139", "0")
                           for n in range(1, 8)] + [position("99", "S", "35", "0", "E", "139", "0")]),
    "utf16": "\xff\xfe" + "".join(c + "\x00" for c in pairs(EXAMPLES[:2])),
    "bare_carriage_returns": pairs(EXAMPLES[:2], "\r") + "\n",
    "binary": "\x00\x01\x02\xff\xfe\n\x00\n",
    "end_mark_at_end_of_file": "\n\x1a\r",
    "notations": pairs([position("1", "N", "35", "39", "E", "139", "39 12"),
                        position("2", "N", "35", "+-1", "E", "139", "39.5-"),
                        position("3", "N", "35", "inf", "E", "139", "39D01"),
                        position("4", "N", "35", "\v39.5", "E", "1 9", "-"),
                        position("1 2", "N", "-", "1.5e2", "E", "-", "-Infi")]),
})


def f64(*values):
    return b"".join(struct.pack("<d", v) for v in values)


def i32(value):
    return struct.pack("<i", value)


def u64(value):
    return struct.pack("<Q", value)


A, F = 6378137.0, 298.257222101
E, EP = 0.08181919104281579, 0.08209443815191719
E2 = 0.006694380022900686
NAN, INF = float("nan"), float("inf")


def ublxy(phi_degrees, lam_degrees, zone=0, a=A, b=0.0, f=F):
    return bytes([0]) + f64(a, b, f, phi_degrees / RHO) + i32(zone) + f64(lam_degrees / RHO)


def dsapb(mode, angle):
    return bytes([3]) + i32(mode) + f64(angle)


def genaka(e, rn, h, g, phi, lam):
    return bytes([4]) + f64(e, rn, h, g, phi, lam)


def kanage(x, y, z, a=A, b=0.0, ep=EP, e=E):
    return bytes([5]) + f64(x, y, z, a, b, ep, e)


GRS80_ROWS = [
    # PHI, LAM, RN, H, G, X, Y, Z
    (0.6223553224403113, 2.4388794635055766, 6385404.404512436, 40.0, 0.0,
     -3959088.501643, 3353098.845155, 3697478.975068),
    (-0.25678156619966575, -1.313360262125733, 6379514.451049895, 520.0, 30.0,
     1571117.369478, -5967521.782214, -1609492.130905),
    (0.0, 0.0, 6378137.0, 0.0, 0.0, 6378137.0, 0.0, 0.0),
    (1.5707963267948966, 0.0, 6399593.625864023, 0.0, 0.0,
     3.9186209248790904e-10, 0.0, 6356752.314140356),
]

GEODESY = {
    "ublxy_example_1": ublxy(35.5, 139.75),
    "ublxy_example_2": ublxy(-(33 + 52 / 60), 151.2),
    "ublxy_example_3": ublxy(40.5, 286),
    "ublxy_example_4": ublxy(0, 10.5),
    "ublxy_example_6_given_zone": ublxy(45, 10.5, zone=3),
    "ublxy_example_8_full_turn": ublxy(45, 360),
    "ublxy_example_9_boundary": ublxy(45, 30),
    "ublxy_example_11_pole": ublxy(90, 140),
    "ublxy_example_12_negative": ublxy(45, -9),
    "ublxy_given_semi_minor_axis": ublxy(35.5, 139.75, b=6356752.314140356, f=0.0),
    "ublxy_nan_latitude": bytes([0]) + f64(A, 0.0, F, NAN) + i32(0) + f64(1.0),
    "ublxy_infinite_longitude": bytes([0]) + f64(A, 0.0, F, 0.5) + i32(0) + f64(INF),
    "ublxy_zero_axis": bytes([0]) + f64(0.0, 0.0, F, 0.5) + i32(0) + f64(1.0),
    "ublxy_huge_latitude": bytes([0]) + f64(A, 0.0, F, 1e308) + i32(0) + f64(1.0),
    "ublxy_grs80_domain": bytes([1]) + u64(0) + u64(2**63) + f64(1e300, -1e300),
    "ublxy_grs80_edges": bytes([1]) + u64(2**64 - 1) + u64(2**64 - 1) + f64(-0.0, NAN),
    "s_30_degrees": bytes([2]) + f64(A, E2, 30 / RHO),
    "s_90_degrees": bytes([2]) + f64(A, E2, 90 / RHO),
    "s_infinite": bytes([2]) + f64(A, E2, -INF),
    "dsapb_mode_4": dsapb(4, 1.0),
    "dsapb_mode_1": dsapb(1, 1.0),
    "dsapb_mode_2": dsapb(2, 10.0),
    "dsapb_mode_3": dsapb(3, -1.0),
    "dsapb_mode_5": dsapb(5, -1.0),
    "dsapb_mode_6": dsapb(6, 1.0),
    "dsapb_mode_0": dsapb(0, 1.0),
    "dsapb_mode_7": dsapb(7, 1.0),
    "dsapb_sign_on_minutes": dsapb(4, -0.0005),
    "dsapb_sign_on_seconds": dsapb(4, -0.00001),
    "dsapb_no_rounding": dsapb(4, 30 / RHO),
    "dsapb_beyond_limit": dsapb(4, 10412.0),
    "dsapb_infinite": dsapb(-2147483648, -INF),
    "dsapb_nan": dsapb(5, NAN),
    "dsapb_negative_zero": dsapb(4, -0.0),
}
for n, (phi, lam, rn, h, g, x, y, z) in enumerate(GRS80_ROWS, 1):
    GEODESY["genaka_row_%d" % n] = genaka(E, rn, h, g, phi, lam)
    GEODESY["kanage_row_%d" % n] = kanage(x, y, z)
GEODESY.update({
    "kanage_polar_axis": kanage(0.0, 0.0, 6356752.314140356),
    "kanage_centre": kanage(0.0, 0.0, 0.0),
    "kanage_near_axis": kanage(1e-3, 2e-3, 6356000.0),
    "kanage_deep_inside": kanage(30000.0, 1000.0, 20000.0),
    "kanage_nan": kanage(1.0, NAN, 1.0),
    "kanage_far_out": kanage(3e11, 1e11, 2e11),
    "round_trip_middle": bytes([6]) + u64(2**63) * 4,
    "round_trip_edges": bytes([6]) + u64(0) + u64(2**64 - 1) + u64(0) + u64(2**64 - 1),
    "grid_grs80_example": bytes([7]) + f64(A, F, 35.5, 139.75) + i32(0) + f64(3929211.6598, 24386630.6713),
    "grid_west_and_zone_62": bytes([7]) + f64(A, F, 40.5, -74.0) + i32(62) + f64(4e6, 24500000.0),
    "grid_nan": bytes([7]) + f64(A, F, NAN, -0.0) + i32(0) + f64(NAN, INF),
    "grid_bad_ellipsoid": bytes([7]) + f64(0.0, 1.0, 45.0, 10.0) + i32(3) + f64(1e7, 3e6),
    "grid_round_trip_middle": bytes([8]) + u64(2**63) * 3,
    "grid_round_trip_edges": bytes([8]) + u64(0) + u64(2**64 - 1) + u64(2**64 - 1),
})

B = 6356752.314140356
MID, TOP = 2**63, 2**64 - 1


def geocentric(x, y, z, lat, lon, h, a=A, f=F):
    return bytes([9]) + f64(a, f, x, y, z, lat, lon, h)


def krueger(choice, k0, meridian, lat, lon, northing, easting, trip=(MID, MID, MID)):
    return (bytes([11, choice]) + f64(k0, meridian, lat, lon, northing, easting) +
            b"".join(u64(v) for v in trip))


def utm(lat, lon, zone, trip=(MID, MID)):
    return bytes([12]) + f64(lat, lon) + i32(zone) + b"".join(u64(v) for v in trip)


GEODESY.update({
    "geocentric_example": geocentric(-3959088.501643, 3353098.845155, 3697478.975068,
                                     35.658, 139.745, 40.0),
    "geocentric_centre": geocentric(0.0, 0.0, -0.0, 90.0, -0.0, -B),
    "geocentric_near_centre": geocentric(5e-324, 1e-320, -1e-149, -90.0, 0.0, 0.0),
    "geocentric_evolute_cusp": geocentric(42697.67, 0.0, 1e-3, 0.0, 0.0, -6.3e6),
    "geocentric_far_out": geocentric(1e300, -1e300, 1e300, 45.0, 1e300, 1e308),
    "geocentric_refused": geocentric(NAN, 0.0, INF, 90.5, INF, NAN),
    "geocentric_sphere_like": geocentric(1.0, 2.0, 3.0, 0.0, 0.0, 0.0, a=1.0, f=1e300),
    "geocentric_scaled_surface": bytes([10, 0, 61]) + u64(MID) * 3,
    "geocentric_scaled_cusps": bytes([10, 3, 200]) + u64(MID + 2**60) + u64(0) + u64(MID),
    "geocentric_scaled_centre": bytes([10, 1, 0]) + u64(1) * 3,
    "krueger_example": krueger(0, 0.9996, 141.0, 35.5, 139.75, 3929211.6598, -386630.6713),
    "krueger_pole_and_far_side": krueger(1, 1.0, -3.0, 90.0, 177.0, 10001965.7293127,
                                         1e-3, (TOP, TOP, TOP)),
    "krueger_singular_point": krueger(2, 0.9996, 0.0, 0.0, 90.0, 10001966.0, 3.2e8, (0, 0, 0)),
    "krueger_refused": krueger(3, -1.0, INF, 91.0, NAN, NAN, 1e300),
    "utm_example": utm(35.5, 139.75, 0),
    "utm_norway_svalbard": utm(60.0, 4.0, 0, (TOP * 7 // 8, MID + 2**58)),
    "utm_forced_zone": utm(-89.0, 100.0, 31, (0, TOP)),
    "utm_refused": utm(84.5, 10.0, 0),
    "utm_zone_61": utm(10.0, 10.0, 61),
    "grid_series_converter": bytes([13, 0]) + u64(MID) + f64(-9.0),
    "grid_series_accurate_turns": bytes([13, 1]) + u64(TOP) + f64(1e300),
    "grid_series_minus_zero": bytes([13, 1]) + u64(MID) + f64(-0.0),
})


def write(target, seeds, encode):
    directory = os.path.join(HERE, "corpus", target)
    os.makedirs(directory, exist_ok=True)
    for name in os.listdir(directory):
        os.remove(os.path.join(directory, name))
    for name, content in seeds.items():
        with open(os.path.join(directory, name), "wb") as file:
            file.write(encode(content))


def latin1_or_utf8(text):
    # Every character of a record is one byte, except the byte-order mark, which is the
    # three bytes that start a UTF-8 file.
    return text.replace("\ufeff", "\xef\xbb\xbf").encode("latin-1")


write("position_record", RECORDS, latin1_or_utf8)
write("conversion", CONVERSIONS, latin1_or_utf8)
write("geodesy", GEODESY, lambda content: content)
write("survey_check", SURVEYS, latin1_or_utf8)
