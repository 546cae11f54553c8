# SPDX-License-Identifier: MIT
# Debian packages of vorda, built by CPack's DEB generator from the install components
# (cmake/VordaInstall.cmake), one package for each:
#
#   cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_SHARED_LIBS=ON
#   cmake --build build --target package
#
# gives build/vorda_VERSION_ARCH.deb, build/libgeodesy1_... and build/libgeodesy-dev_....
# Every package carries /usr/share/doc/PACKAGE/copyright (machine-readable, MIT) and
# changelog.gz (cmake/debian/changelog); cmake/debian/prepare_packages.cmake puts them there
# and compresses the manual pages just before the packages are made.
#
# A further package is one more vorda_debian_package() call for its install component.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(STATUS "Debian packages install into ${CMAKE_INSTALL_PREFIX}: configure with "
                 "-DCMAKE_INSTALL_PREFIX=/usr for packages that follow the Debian policy")
endif()

set(VORDA_PACKAGE_MAINTAINER "vorda maintainers <maintainers@vorda.example.org>"
  CACHE STRING "Maintainer field of the Debian packages")

# The changelog names the version it describes: it must be this build's.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/debian/changelog _vorda_changelog_head LIMIT_COUNT 1)
if(NOT _vorda_changelog_head MATCHES "^vorda \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog does not begin with the entry for "
                      "${PROJECT_VERSION}: ${_vorda_changelog_head}")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorda)
set(CPACK_PACKAGE_VENDOR "the vorda authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VORDA_PACKAGE_MAINTAINER}")
# Each package has a summary of its own (vorda_debian_package below), not the project's.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_BINARY_DIR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORDA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Dependencies from the ELF files with dpkg-shlibdeps, which finds the programs' dependency
# on the shared library through the library package's shlibs file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian/prepare_packages.cmake)
# Read by prepare_packages.cmake.
set(CPACK_VORDA_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_VORDA_DATADIR "${CMAKE_INSTALL_DATADIR}")
set(CPACK_VORDA_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_VORDA_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
set(CPACK_VORDA_PACKAGES "")

# vorda_debian_package(COMPONENT PACKAGE SECTION SUMMARY DESCRIPTION [DEPENDS COMPONENT...])
# makes the install component COMPONENT into the Debian package PACKAGE. DESCRIPTION is the
# extended description, its lines (at most 79 characters) separated by "\n". DEPENDS names
# components whose packages this one needs at exactly its version (beside what
# dpkg-shlibdeps finds).
function(vorda_debian_package component package section summary description)
  cmake_parse_arguments(PARSE_ARGV 5 arg "" "" "DEPENDS")
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section} PARENT_SCOPE)
  set(CPACK_DEBIAN_${upper}_DESCRIPTION "${summary}\n${description}" PARENT_SCOPE)
  set(CPACK_COMPONENT_${upper}_DEPENDS ${arg_DEPENDS} PARENT_SCOPE)
  set(CPACK_COMPONENTS_ALL ${CPACK_COMPONENTS_ALL} ${component} PARENT_SCOPE)
  set(CPACK_VORDA_PACKAGES ${CPACK_VORDA_PACKAGES} "${component}=${package}" PARENT_SCOPE)
endfunction()

set(CPACK_COMPONENTS_ALL "")
vorda_debian_package(program vorda science
  "batch converter of survey positions to a transverse Mercator grid"
  "vorda reads survey positions (latitude and longitude in degrees and minutes)\n\
from vorda.txt and writes their grid coordinates on a 6-degree-zone transverse\n\
Mercator grid of the GRS80 ellipsoid to vorda.xy, to the millimetre.\n\
vorda-check finds every problem of a survey file before the run, and\n\
vorda-grid converts single positions onto the grid and back, and to geocentric\n\
coordinates and back.")

set(_vorda_library_description
  "The geodesy library projects positions onto the zoned transverse Mercator grid\n\
of vorda and back, measures the meridian arc, splits angles into degrees,\n\
minutes and seconds, and converts between geodetic and geocentric coordinates,\n\
for C++, C and Fortran programs.\n\
.\n")
vorda_debian_package(library libgeodesy${GEODESY_SOVERSION} libs
  "geodesy library of vorda: zoned transverse Mercator projection"
  "${_vorda_library_description}This package holds the shared library.")
vorda_debian_package(development libgeodesy-dev libdevel
  "geodesy library of vorda: development files"
  "${_vorda_library_description}This package holds the C++ and C headers, the Fortran interface module as\n\
source, the static library, the CMake package and the pkg-config file."
  DEPENDS library)

# The shared library's package: its shlibs file, and the trigger that has ldconfig run once
# for all libraries installed together (in place of maintainer scripts that call it).
# CPack's own shlibs file would come with such scripts, so the package gets this one, and
# prepare_packages.cmake finds its dependencies with dpkg-shlibdeps.
if(VORDA_PYTHON)
  # The module links the library statically (unless BUILD_SHARED_LIBS), and SLEEF; the
  # Python it was built for and numpy are named here, the shared libraries found by
  # dpkg-shlibdeps.
  vorda_debian_package(python python3-vorda python
    "geodesy library and record files of vorda for Python and numpy"
    "The module vorda projects numpy arrays of positions onto the zoned transverse\n\
Mercator grid of vorda and onto UTM and back, converts to geocentric\n\
coordinates and back, and reads and writes vorda's record files, in C++\n\
without the GIL.")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "python3 (>= ${VORDA_PYTHON_VERSION}), python3 (<< ${VORDA_PYTHON_VERSION}.999), python3-numpy")
endif()
set(_vorda_library_control "${PROJECT_BINARY_DIR}/debian/library")
file(WRITE "${_vorda_library_control}/shlibs"
  "libgeodesy ${GEODESY_SOVERSION} libgeodesy${GEODESY_SOVERSION} (>= ${PROJECT_VERSION})\n")
file(WRITE "${_vorda_library_control}/triggers" "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
  "${_vorda_library_control}/shlibs;${_vorda_library_control}/triggers")
set(CPACK_VORDA_LIBRARY_SHLIBS "${_vorda_library_control}/shlibs")

include(CPack)
