#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the Debian packages as a user gets them: installs vorda, libgeodesy1 and
# libgeodesy-dev from the .deb files of a package build with apt-get, then works from the
# system paths alone:
#   - lintian finds no error in any package (when lintian is installed);
#   - the three programs report the packages' version, carry no RPATH, and /usr/bin/vorda
#     converts the bundled example to the expected grid records, byte for byte;
#   - vorda-grid and vorda-check answer a few lines;
#   - a C++ consumer built with find_package(vorda) and a C consumer built with pkg-config
#     run, each against the shared and against the static library;
# and removes the packages again (apt-get purge), also when a step failed.
#
#   installed_test.sh PACKAGE_DIR SOURCE_DIR
#
# PACKAGE_DIR holds the .deb files (cmake --build BUILD --target package writes them into
# BUILD). Must run as root, on a machine where the packages may be installed and removed.
set -uo pipefail

package_dir=$(cd "${1:?usage: installed_test.sh PACKAGE_DIR SOURCE_DIR}" && pwd -P)
source_dir=$(cd "${2:?usage: installed_test.sh PACKAGE_DIR SOURCE_DIR}" && pwd -P)

# The packages under test, in the order they are listed; the Python package's checks are in
# a section of their own below.
packages=(vorda libgeodesy1 libgeodesy-dev python3-vorda)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# pass_unless_failed SINCE WHAT: WHAT passed when no failure came after the count SINCE.
pass_unless_failed() { ((failures == $1)) && pass "$2"; }

if [[ $(id -u) -ne 0 ]]; then
  echo "installed_test.sh: must run as root (it installs and removes packages)" >&2
  exit 2
fi

debs=()
for p in "${packages[@]}"; do
  mapfile -t found < <(find "$package_dir" -maxdepth 1 -name "${p}_*.deb" | sort)
  if ((${#found[@]} != 1)); then
    echo "installed_test.sh: expected one ${p}_*.deb in $package_dir, found ${#found[@]}" >&2
    exit 2
  fi
  debs+=("${found[0]}")
done
version=$(dpkg-deb -f "${debs[0]}" Version)

work=$(mktemp -d "${TMPDIR:-/tmp}/vorda-installed.XXXXXX")
installed=0
cleanup() {
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${packages[@]}" >/dev/null ||
      echo "installed_test.sh: apt-get purge failed" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# --- The packages themselves ------------------------------------------------------------

if command -v lintian >/dev/null; then
  for deb in "${debs[@]}"; do
    report=$(lintian --no-tag-display-limit "$deb" 2>&1)
    if grep -q '^E: ' <<<"$report"; then
      fail "lintian reports errors for $(basename "$deb"):"
      grep '^E: ' <<<"$report" >&2
    else
      pass "lintian: no error in $(basename "$deb")"
    fi
  done
else
  echo "lintian is not installed: the packages are not checked by it"
fi

for deb in "${debs[@]}"; do
  [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "$(basename "$deb") is not version $version"
done

for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    echo "installed_test.sh: $p is installed already; not touching this machine" >&2
    exit 2
  fi
done
installed=1
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${debs[@]}" >"$work/apt.log" 2>&1; then
  cat "$work/apt.log" >&2
  fail "apt-get install of the packages"
  exit 1
fi
pass "apt-get install ${packages[*]} $version"

# Nothing below may find anything in the build or source tree by accident.
cd "$work" || exit 1
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH

# --- The programs -----------------------------------------------------------------------

since=$failures
for program in vorda vorda-grid vorda-check; do
  have=$("/usr/bin/$program" --version 2>&1)
  [[ $have == "$program $version" ]] || fail "$program --version printed '$have', not '$program $version'"
  if readelf -d "/usr/bin/$program" | grep -Eq '\((RPATH|RUNPATH)\)'; then
    fail "/usr/bin/$program carries an RPATH"
  fi
  [[ -f /usr/share/man/man1/$program.1.gz ]] || fail "no manual page /usr/share/man/man1/$program.1.gz"
done
for p in "${packages[@]}"; do
  [[ -f /usr/share/doc/$p/copyright && -f /usr/share/doc/$p/changelog.gz ]] ||
    fail "$p has no copyright file or changelog"
done
# The programs that project run on the shared library of libgeodesy1, a dependency of the
# package (vorda-check reads records and calls none of it).
for program in vorda vorda-grid; do
  readelf -d "/usr/bin/$program" | grep -q 'NEEDED.*\[libgeodesy\.so\.1\]' ||
    fail "/usr/bin/$program does not load libgeodesy.so.1"
done
dpkg-query -W -f='${Depends}' vorda | grep -Eq "(^|, )libgeodesy1 \(>= $version\)" ||
  fail "vorda does not depend on libgeodesy1 (>= $version)"
pass_unless_failed "$since" "the programs print version $version, carry no RPATH and load libgeodesy1"

mkdir -p "$work/example"
cp "$source_dir/examples/vorda.txt" "$work/example/"
if (cd "$work/example" && /usr/bin/vorda) 2>"$work/example/stderr"; then
  if cmp -s "$work/example/vorda.xy" "$source_dir/tests/package/example_vorda.xy" &&
    [[ ! -s $work/example/stderr ]]; then
    pass "/usr/bin/vorda converts examples/vorda.txt to the expected records"
  else
    fail "/usr/bin/vorda wrote other records for examples/vorda.txt, or a message"
    diff <(tr -d '\r' <"$source_dir/tests/package/example_vorda.xy") \
      <(tr -d '\r' <"$work/example/vorda.xy") >&2
    cat "$work/example/stderr" >&2
  fi
else
  fail "/usr/bin/vorda ended with status $? on examples/vorda.txt"
  cat "$work/example/stderr" >&2
fi

# vorda-grid, onto the grid and back (within the millimetre of the grid coordinates, about
# 1e-8 degrees), and a line it refuses.
since=$failures
have=$(printf '35.652056666666667 139.74279666666667\n' | vorda-grid)
[[ $have == "3946085.401 24386192.661" ]] || fail "vorda-grid printed '$have'"
have=$(printf '3946085.401 24386192.661\n' | vorda-grid -r)
awk -v line="$have" 'BEGIN {
  if (split(line, v, " ") != 2) exit 1
  d1 = v[1] - 35.652056666666667; d2 = v[2] - 139.74279666666667
  exit !(d1 * d1 < 1e-16 && d2 * d2 < 1e-16)
}' || fail "vorda-grid -r printed '$have', not the position back within 1e-8 degrees"
printf 'Shiba 139\n' | vorda-grid >/dev/null 2>&1
status=$?
((status == 1)) || fail "vorda-grid ended with status $status on a line that is not a number, not 1"
pass_unless_failed "$since" "vorda-grid"

# vorda-check: a clean survey file and one with a field that is not a number.
since=$failures
printf '     1             N35 39.1234 E139 44.5678\nShiba\n' >clean.txt
printf '     1             N35 39.12x4 E139 44.5678\nShiba\n' >bad.txt
vorda-check clean.txt >check.out 2>&1
status=$?
((status == 0)) || fail "vorda-check ended with status $status on a clean file"
vorda-check bad.txt >check.out 2>&1
status=$?
((status == 2)) && grep -q '^bad.txt:1:29: error: ' check.out ||
  fail "vorda-check did not report the error of bad.txt at line 1, column 29 (status $status)"
pass_unless_failed "$since" "vorda-check"

# --- The library, from C++ with CMake and from C with pkg-config --------------------------

for library in geodesy geodesy_static; do
  build=$work/cxx-$library
  if cmake -S "$source_dir/tests/package/cxx_consumer" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCONSUMER_EXPECT_PROGRAM=ON \
    -DCONSUMER_LIBRARY=$library "-DVORDA_EXAMPLES_DIR=$source_dir/tests/geodesy" \
    >"$build.log" 2>&1 &&
    cmake --build "$build" >>"$build.log" 2>&1 &&
    ctest --test-dir "$build" --output-on-failure >>"$build.log" 2>&1; then
    pass "C++ consumer with find_package(vorda), vorda::$library"
  else
    fail "C++ consumer with find_package(vorda), vorda::$library"
    tail -n 40 "$build.log" >&2
  fi
done

[[ $(pkg-config --modversion vorda-geodesy) == "$version" ]] ||
  fail "pkg-config --modversion vorda-geodesy is not $version"
c_test=$source_dir/tests/geodesy/c_interface_test.c
since=$failures
if cc -std=c99 -I"$source_dir/tests/geodesy" "$c_test" -o c-shared \
  $(pkg-config --cflags --libs vorda-geodesy) -lm 2>c-shared.log && ./c-shared >c-shared.out 2>&1; then
  readelf -d c-shared | grep -q 'NEEDED.*\[libgeodesy\.so\.1\]' ||
    fail "the C consumer built with pkg-config does not load libgeodesy.so.1"
  pass_unless_failed "$since" "C consumer with pkg-config, shared library"
else
  fail "C consumer with pkg-config, shared library"
  cat c-shared.log c-shared.out >&2
fi
since=$failures
if cc -static -std=c99 -I"$source_dir/tests/geodesy" "$c_test" -o c-static \
  $(pkg-config --static --cflags --libs vorda-geodesy) 2>c-static.log && ./c-static >c-static.out 2>&1; then
  if readelf -d c-static 2>/dev/null | grep -q 'NEEDED'; then
    fail "the C consumer built with pkg-config --static is not linked statically"
  fi
  pass_unless_failed "$since" "C consumer with pkg-config --static, static library"
else
  fail "C consumer with pkg-config --static, static library"
  cat c-static.log c-static.out >&2
fi

# --- Python (python3-vorda) ---------------------------------------------------------------
# Debian's own Python imports the package from the system path alone, converts the example
# to /usr/bin/vorda's records byte for byte, and projects with vorda's series and UTM.
mkdir -p "$work/python"
cp "$source_dir/examples/vorda.txt" "$work/python/"
if (cd "$work/python" && env -u PYTHONPATH /usr/bin/python3 -I - >python.out 2>&1) <<'EOF'
import numpy as np
import vorda

assert vorda.__file__.startswith("/usr/lib/python3/dist-packages/vorda/"), vorda.__file__
n = vorda.convert("vorda.txt", "vorda.xy")
p = vorda.read_positions("vorda.txt")
assert n == len(p) > 0
g = vorda.read_grid("vorda.xy")
usable = np.isfinite(p["lat"]) & np.isfinite(p["lon"]) & (np.abs(p["lon"]) < 360) & (p["lon"] != 0)
x, y, zone = vorda.grid_forward(p["lat"][usable], p["lon"][usable])
assert np.all(np.abs(x - g["x"][usable]) <= 0.0005), "northings"
assert np.all(np.abs(y - g["y"][usable]) <= 0.0005), "eastings"
zone, north, easting, northing = vorda.utm_forward(35.0, 139.0)
lat, lon = vorda.utm_reverse(zone, north, easting, northing)
assert abs(lat - 35.0) < 1e-12 and abs(lon - 139.0) < 1e-12
print("ok")
EOF
then
  if cmp -s "$work/python/vorda.xy" "$source_dir/tests/package/example_vorda.xy"; then
    pass "python3-vorda: vorda.convert writes vorda's records, and the grid and UTM answer"
  else
    fail "python3-vorda: vorda.convert wrote other records for examples/vorda.txt"
  fi
else
  fail "python3-vorda: the package does not import or answer from /usr/bin/python3"
  cat "$work/python/python.out" >&2
fi

if ((failures)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "the installed packages work"
