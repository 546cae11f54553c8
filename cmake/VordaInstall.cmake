# SPDX-License-Identifier: MIT
# Install rules: the programs, the geodesy library (shared and static side by side) with its
# C, C++ and Fortran interfaces, a CMake package (find_package(vorda) giving vorda::geodesy
# and vorda::geodesy_static) and a pkg-config file, and the licence with the documentation.
# Included from the top-level CMakeLists.txt when VORDA_INSTALL is on.
#
# Components, one for each Debian package (cmake/VordaPackaging.cmake):
#   program      the three programs and their manual pages
#   library      the shared library, as programs load it
#   development  headers, static library, CMake package, pkg-config file, Fortran module
#   licence      the licence in share/doc/vorda
include(CMakePackageConfigHelpers)

set(VORDA_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/vorda"
  CACHE STRING "Where the CMake package files of vorda are installed, relative to the prefix")
set(VORDA_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  CACHE STRING "Where the pkg-config file of the geodesy library is installed")

# Programs linked with the shared library find it in their own install tree, unless the
# library directory is one the system's loader searches anyway (a /usr install, as the Debian
# packages are): a distribution's programs carry no RPATH.
set(_vorda_program_rpath "")
if(BUILD_SHARED_LIBS)
  list(FIND CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES "${CMAKE_INSTALL_FULL_LIBDIR}" _vorda_system)
  if(_vorda_system EQUAL -1)
    file(RELATIVE_PATH _vorda_bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}")
    set(_vorda_program_rpath "$ORIGIN/${_vorda_bin_to_lib}")
  endif()
endif()
foreach(_vorda_program IN ITEMS vorda vorda-grid vorda-check)
  if(TARGET ${_vorda_program})
    set_target_properties(${_vorda_program} PROPERTIES INSTALL_RPATH "${_vorda_program_rpath}")
    install(TARGETS ${_vorda_program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
      COMPONENT program)
  endif()
endforeach()

install(TARGETS geodesy EXPORT vordaTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
    NAMELINK_COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS geodesy_static EXPORT vordaTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/geodesy/include/geodesy
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
  FILES_MATCHING PATTERN "*.hpp" PATTERN "*.h")
install(FILES ${GEODESY_GENERATED_HEADERS} ${GEODESY_FORTRAN_MODULE}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/geodesy COMPONENT development)

# The licence, with the documentation (share/doc/vorda). A component of its own: the Debian
# packages leave it out, as each carries the licence in its own copyright file.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)

install(EXPORT vordaTargets
  NAMESPACE vorda::
  FILE vordaTargets.cmake
  DESTINATION ${VORDA_INSTALL_CMAKEDIR}
  COMPONENT development)
configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/vordaConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cmake/vordaConfig.cmake
  INSTALL_DESTINATION ${VORDA_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/cmake/vordaConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/cmake/vordaConfig.cmake
  ${PROJECT_BINARY_DIR}/cmake/vordaConfigVersion.cmake
  DESTINATION ${VORDA_INSTALL_CMAKEDIR}
  COMPONENT development)

# pkg-config: the prefix is found from the .pc file's own place, so that the installed tree
# can be moved (and `cmake --install --prefix` works). -lgeodesy is the shared library; a
# static link (pkg-config --static) adds the C++ run-time libraries the static library needs
# when a C or Fortran program links it. The Fortran module is compiled by its consumer, so
# no Fortran run-time library belongs here.
file(RELATIVE_PATH _vorda_pc_to_prefix "/${VORDA_INSTALL_PKGCONFIGDIR}" "/")
string(REGEX REPLACE "/$" "" _vorda_pc_to_prefix "${_vorda_pc_to_prefix}")
set(VORDA_PC_PREFIX "\${pcfiledir}/${_vorda_pc_to_prefix}")
list(TRANSFORM GEODESY_CXX_RUNTIME_LIBRARIES PREPEND "-l" OUTPUT_VARIABLE _vorda_cxx_runtime)
list(JOIN _vorda_cxx_runtime " " _vorda_cxx_runtime)
set(VORDA_PC_LIBS "-lgeodesy")
set(VORDA_PC_LIBS_PRIVATE "${_vorda_cxx_runtime}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vorda-geodesy.pc.in
  ${PROJECT_BINARY_DIR}/cmake/vorda-geodesy.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/cmake/vorda-geodesy.pc
  DESTINATION ${VORDA_INSTALL_PKGCONFIGDIR} COMPONENT development)
