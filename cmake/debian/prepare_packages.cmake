# SPDX-License-Identifier: MIT
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) after it has installed every component into its
# staging directory and before it makes the Debian packages. For each package:
#   - /usr/share/doc/PACKAGE/copyright, machine-readable (DEP-5), from LICENSE;
#   - /usr/share/doc/PACKAGE/changelog.gz, from cmake/debian/changelog;
#   - the manual pages compressed, as the policy asks: gzip -9n, so that the result does not
#     depend on the time or the file name.
# Variables from cmake/VordaPackaging.cmake: CPACK_VORDA_SOURCE_DIR, CPACK_VORDA_DATADIR,
# CPACK_VORDA_MANDIR, CPACK_VORDA_PACKAGES (COMPONENT=PACKAGE pairs).
find_program(VORDA_GZIP gzip REQUIRED)

# The copyright file: the header of the format, then the licence text as the paragraphs of
# its License field (each line indented by one space, an empty line written " .").
file(STRINGS "${CPACK_VORDA_SOURCE_DIR}/LICENSE" licence_lines)
set(holder "")
foreach(line IN LISTS licence_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(holder "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT holder)
  message(FATAL_ERROR "LICENSE names no copyright holder")
endif()
file(READ "${CPACK_VORDA_SOURCE_DIR}/LICENSE" licence_text)
string(REGEX REPLACE "\n+$" "" licence_text "${licence_text}")
# The text from the grant of permission on: the title and the copyright line are the fields.
string(FIND "${licence_text}" "Permission is hereby granted" grant)
if(grant EQUAL -1)
  message(FATAL_ERROR "LICENSE is not the MIT licence")
endif()
string(SUBSTRING "${licence_text}" ${grant} -1 licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vorda

Files: *
Copyright: ${holder}
License: Expat
 ${licence_text}
")

foreach(pair IN LISTS CPACK_VORDA_PACKAGES)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 component)
  list(GET pair 1 package)
  set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}${CPACK_PACKAGING_INSTALL_PREFIX}")
  if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${component}")
    continue()
  endif()
  set(doc "${root}/${CPACK_VORDA_DATADIR}/doc/${package}")
  file(MAKE_DIRECTORY "${doc}")
  file(WRITE "${doc}/copyright" "${copyright}")
  file(COPY_FILE "${CPACK_VORDA_SOURCE_DIR}/cmake/debian/changelog" "${doc}/changelog")
  file(GLOB_RECURSE pages "${root}/${CPACK_VORDA_MANDIR}/*")
  list(FILTER pages EXCLUDE REGEX "\\.gz$")
  foreach(file IN LISTS pages ITEMS "${doc}/changelog")
    execute_process(COMMAND "${VORDA_GZIP}" -9nf "${file}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip -9n ${file} failed")
    endif()
  endforeach()
  # Debian's permissions: directories 755, files 644 (the programs keep their 755).
  file(GLOB_RECURSE docs "${doc}/*" "${root}/${CPACK_VORDA_MANDIR}/*")
  foreach(file IN LISTS docs)
    file(CHMOD "${file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endforeach()
endforeach()

# The shared library's package: dpkg-shlibdeps gives its dependencies (as CPack does for the
# other packages), and finds the programs' dependency on it in a copy of the library, in a
# directory tree beside the staging directories that has the package's shlibs file in its
# DEBIAN directory, as the library's own package will have it.
foreach(pair IN LISTS CPACK_VORDA_PACKAGES)
  if(NOT pair MATCHES "^library=")
    continue()
  endif()
  set(libdir "${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_VORDA_LIBDIR}")
  file(GLOB libraries
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/library${libdir}/libgeodesy.so.*")
  set(shlibs_tree "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/library-shlibs")
  file(REMOVE_RECURSE "${shlibs_tree}")
  file(MAKE_DIRECTORY "${shlibs_tree}/DEBIAN" "${shlibs_tree}${libdir}")
  file(COPY ${libraries} DESTINATION "${shlibs_tree}${libdir}")
  file(COPY_FILE "${CPACK_VORDA_LIBRARY_SHLIBS}" "${shlibs_tree}/DEBIAN/shlibs")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${shlibs_tree}${libdir}")

  find_program(VORDA_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)
  list(FILTER libraries INCLUDE REGEX "\\.so\\.[0-9]+\\.[0-9]+")
  file(MAKE_DIRECTORY "${shlibs_tree}/debian")
  file(WRITE "${shlibs_tree}/debian/control" "")
  execute_process(COMMAND "${VORDA_DPKG_SHLIBDEPS}" -O ${libraries}
    WORKING_DIRECTORY "${shlibs_tree}"
    OUTPUT_VARIABLE substvars ERROR_VARIABLE errors RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT libraries OR NOT substvars MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps on the shared library failed: ${errors}")
  endif()
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endforeach()
