# SPDX-License-Identifier: MIT
# Installs the vorda build into WORK_DIR/prefix and builds and runs the consumer project
# against it: find_package(vorda) from C++, and from C and Fortran with no C++ compiler
# enabled, and pkg-config from C. Run by CTest as `cmake -D... -P run_package_test.cmake`.
cmake_minimum_required(VERSION 3.20)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")

# 1. Install.
set(config_args "")
if(CONFIG)
  set(config_args --config "${CONFIG}")
endif()
run(${CMAKE_COMMAND} --install "${VORDA_BUILD_DIR}" --prefix "${prefix}" ${config_args})

set(expected
  "${INCLUDEDIR}/geodesy/geodesy.hpp"
  "${INCLUDEDIR}/geodesy/geodesy.h"
  "${INCLUDEDIR}/geodesy/version.h"
  "${INCLUDEDIR}/geodesy/geodesy.f90"
  "${INCLUDEDIR}/geodesy/geocentric.hpp"
  "${INCLUDEDIR}/geodesy/ellipsoid.hpp"
  "${INCLUDEDIR}/geodesy/zoned_grid.hpp"
  "${INCLUDEDIR}/geodesy/export.h"
  "${INCLUDEDIR}/geodesy/sexagesimal.hpp"
  "${LIBDIR}/cmake/vorda/vordaConfig.cmake"
  "${LIBDIR}/cmake/vorda/vordaConfigVersion.cmake"
  "${LIBDIR}/cmake/vorda/vordaTargets.cmake"
  "${LIBDIR}/pkgconfig/vorda-geodesy.pc")
if(EXPECT_PROGRAM)
  list(APPEND expected "${BINDIR}/vorda")
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Shared and static side by side.
foreach(library libgeodesy.a libgeodesy.so)
  if(NOT EXISTS "${prefix}/${LIBDIR}/${library}")
    message(FATAL_ERROR "not installed: ${LIBDIR}/${library}")
  endif()
endforeach()
file(GLOB_RECURSE private_headers
  "${prefix}/${INCLUDEDIR}/*checked_math*"
  "${prefix}/${INCLUDEDIR}/*int32_conversion*"
  "${prefix}/${INCLUDEDIR}/*gauss_kruger*")
if(private_headers)
  message(FATAL_ERROR "private header installed: ${private_headers}")
endif()

# 2. Configure, build and run each consumer project against the install tree only.
if(NOT CTEST_COMMAND)
  get_filename_component(cmake_bin "${CMAKE_COMMAND}" DIRECTORY)
  set(CTEST_COMMAND "${cmake_bin}/ctest")
endif()

function(consume project library)
  set(build "${WORK_DIR}/${project}-${library}")
  set(args
    -S "${CONSUMER_DIR}/${project}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    "-DVORDA_EXAMPLES_DIR=${EXAMPLES_DIR}"
    ${ARGN})
  if(CONFIG)
    list(APPEND args "-DCMAKE_BUILD_TYPE=${CONFIG}")
  endif()
  run(${CMAKE_COMMAND} ${args})
  run(${CMAKE_COMMAND} --build "${build}" ${config_args})
  run(${CTEST_COMMAND} --test-dir "${build}" --output-on-failure ${config_args})
endfunction()

# C++, with the compiler vorda was built with, against each library.
set(cxx_args "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}")
if(EXPECT_PROGRAM)
  list(APPEND cxx_args -DCONSUMER_EXPECT_PROGRAM=ON)
endif()
foreach(library geodesy geodesy_static)
  consume(cxx_consumer ${library} ${cxx_args} -DCONSUMER_LIBRARY=${library})
endforeach()

# C and Fortran, with no C++ compiler in the project.
set(c_args "")
if(C_COMPILER)
  list(APPEND c_args "-DCMAKE_C_COMPILER=${C_COMPILER}")
endif()
if(Fortran_COMPILER)
  list(APPEND c_args -DCONSUMER_WITH_FORTRAN=ON "-DCMAKE_Fortran_COMPILER=${Fortran_COMPILER}")
endif()
foreach(library geodesy geodesy_static)
  consume(c_fortran_consumer ${library} ${c_args} -DCONSUMER_LIBRARY=${library})
endforeach()
