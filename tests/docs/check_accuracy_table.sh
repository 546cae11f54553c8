#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that docs/accuracy.md shows the tables that an accuracy tool prints today: the
# lines between "<!-- MARKER:begin -->" and "<!-- MARKER:end -->" must be its output, line for
# line. MARKER is "accuracy-tables" (the projection's tool) unless given.
#
#   check_accuracy_table.sh TOOL ACCURACY_MD [MARKER]
#
# TOOL is empty when the tool was not built (VORDA_ACCURACY off): the test is
# then skipped (exit status 77).
set -uo pipefail

tool=${1-}
doc=${2:?usage: check_accuracy_table.sh TOOL ACCURACY_MD [MARKER]}
marker=${3:-accuracy-tables}
[[ $marker =~ ^[a-z-]+$ ]] || {
  echo "check_accuracy_table.sh: MARKER must be lower-case letters and hyphens" >&2
  exit 2
}
if [[ -z $tool ]]; then
  echo "vorda_accuracy was not built (configure with -DVORDA_ACCURACY=ON): skipped"
  exit 77
fi

shown=$(sed -n "/^<!-- $marker:begin -->\$/,/^<!-- $marker:end -->\$/p" "$doc" |
  sed '1d;$d')
[[ -n $shown ]] || {
  echo "FAIL: $doc has no $marker markers" >&2
  exit 1
}
if ! measured=$("$tool"); then
  echo "FAIL: $tool failed" >&2
  exit 1
fi
if ! diff -u --label "$doc" --label "$tool" <(printf '%s\n' "$shown") \
  <(printf '%s\n' "$measured") >&2; then
  echo "FAIL: the tables in $doc are not what $tool measures; paste its output" >&2
  exit 1
fi
echo "docs/accuracy.md shows the measured tables"
