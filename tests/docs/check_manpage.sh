#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the manual page renders cleanly: groff with every warning enabled reports
# nothing, every section the page must have is there, and no line of running text is wider
# than an 80-column terminal (lines of example displays are exempt: a diagnostic with a full
# path is as long as it is). When man-db is installed, `man -l` must render it without a
# warning too.
#
#   check_manpage.sh MANPAGE
set -uo pipefail

page=${1:?usage: check_manpage.sh MANPAGE}
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

command -v groff >/dev/null || {
  echo "groff is needed (Debian package: groff-base)" >&2
  exit 1
}
export LC_ALL=C.UTF-8

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns: $warnings"

# man-db renders for an 80-column terminal with a line length of 78 ens. A wide line is
# exempt when it is a line of an .EX/.EE display, as the display's source spells it.
rendered=$(groff -man -Tutf8 -ww -rLL=78n -P-cbou "$page" 2>/dev/null)
displays=$(sed -n '/^\.EX$/,/^\.EE$/p' "$page" |
  sed -e 's/\\-/-/g' -e 's/\\(aq/'"'"'/g' -e 's/\\&//g' -e 's/\\e/\\/g')
while IFS= read -r line; do
  ((${#line} <= 80)) && continue
  grep -qxF -- "${line#"${line%%[! ]*}"}" <<<"$displays" ||
    fail "rendered line wider than 80 columns: $line"
done <<<"$rendered"

for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" DIAGNOSTICS EXAMPLES NOTES; do
  grep -qx "$section" <<<"$rendered" || fail "section $section missing"
done

if command -v man >/dev/null; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man -l warns: $warnings"
else
  echo "-- man is not installed: checked with groff alone"
fi

if ((failures)); then exit 1; fi
echo "the manual page renders cleanly"
