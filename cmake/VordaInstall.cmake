# SPDX-License-Identifier: MIT
# Install rules: the program, the geodesy library with its C, C++ and Fortran interfaces, a
# CMake package (find_package(vorda) giving vorda::geodesy) and a pkg-config file.
# Included from the top-level CMakeLists.txt when VORDA_INSTALL is on.
include(CMakePackageConfigHelpers)

set(VORDA_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/vorda"
  CACHE STRING "Where the CMake package files of vorda are installed, relative to the prefix")
set(VORDA_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
  CACHE STRING "Where the pkg-config file of the geodesy library is installed")

if(TARGET vorda)
  if(BUILD_SHARED_LIBS)
    # The program finds the shared library of its own install tree.
    file(RELATIVE_PATH _vorda_bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(vorda PROPERTIES INSTALL_RPATH "$ORIGIN/${_vorda_bin_to_lib}")
  endif()
  install(TARGETS vorda RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
endif()
# The companion tools, beside the program.
foreach(_vorda_tool IN ITEMS vorda-grid vorda-check)
  if(TARGET ${_vorda_tool})
    if(BUILD_SHARED_LIBS)
      set_target_properties(${_vorda_tool} PROPERTIES INSTALL_RPATH "$ORIGIN/${_vorda_bin_to_lib}")
    endif()
    install(TARGETS ${_vorda_tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  endif()
endforeach()

install(TARGETS geodesy EXPORT vordaTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library
    NAMELINK_COMPONENT development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT library
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/geodesy/include/geodesy
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development
  FILES_MATCHING PATTERN "*.hpp" PATTERN "*.h")
install(FILES ${GEODESY_FORTRAN_MODULE}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/geodesy COMPONENT development)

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
# can be moved (and `cmake --install --prefix` works). A static library needs the C++
# run-time libraries when a C or Fortran program links it.
file(RELATIVE_PATH _vorda_pc_to_prefix "/${VORDA_INSTALL_PKGCONFIGDIR}" "/")
string(REGEX REPLACE "/$" "" _vorda_pc_to_prefix "${_vorda_pc_to_prefix}")
set(VORDA_PC_PREFIX "\${pcfiledir}/${_vorda_pc_to_prefix}")
list(TRANSFORM GEODESY_CXX_RUNTIME_LIBRARIES PREPEND "-l" OUTPUT_VARIABLE _vorda_cxx_runtime)
list(JOIN _vorda_cxx_runtime " " _vorda_cxx_runtime)
get_target_property(_vorda_geodesy_type geodesy TYPE)
if(_vorda_geodesy_type STREQUAL "STATIC_LIBRARY")
  set(VORDA_PC_LIBS "-lgeodesy ${_vorda_cxx_runtime}")
  set(VORDA_PC_LIBS_PRIVATE "")
else()
  set(VORDA_PC_LIBS "-lgeodesy")
  set(VORDA_PC_LIBS_PRIVATE "${_vorda_cxx_runtime}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/vorda-geodesy.pc.in
  ${PROJECT_BINARY_DIR}/cmake/vorda-geodesy.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/cmake/vorda-geodesy.pc
  DESTINATION ${VORDA_INSTALL_PKGCONFIGDIR} COMPONENT development)
