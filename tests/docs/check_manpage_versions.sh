#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every manual page names the version of the build in its title line
# (.TH NAME SECTION DATE "vorda VERSION" ...), as --version prints it.
#
#   check_manpage_versions.sh VERSION PAGE...
set -uo pipefail

version=${1:?usage: check_manpage_versions.sh VERSION PAGE...}
shift
status=0
for page in "$@"; do
  title=$(grep -m1 '^\.TH ' "$page") || {
    echo "$page: no .TH line" >&2
    status=1
    continue
  }
  if [[ $title != *"\"vorda $version\""* ]]; then
    echo "$page: the title line does not name vorda $version: $title" >&2
    status=1
  fi
done
exit "$status"
