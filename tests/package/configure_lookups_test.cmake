# SPDX-License-Identifier: MIT
# A packager's configuration (-DBUILD_TESTING=OFF, no option turned on) looks for nothing
# but what the programs need: configures the source tree with CMake's trace and fails on any
# find_package, find_library, find_path, find_program or find_file of vorda's own files
# other than Threads. Run by CTest as `cmake -D... -P configure_lookups_test.cmake`.
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}/build" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" -DBUILD_TESTING=OFF
    --trace-format=json-v1 "--trace-redirect=${WORK_DIR}/trace.json"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring with -DBUILD_TESTING=OFF failed (${result})")
endif()

file(STRINGS "${WORK_DIR}/trace.json" lines REGEX "\"cmd\" *: *\"find_")
set(lookups "")
foreach(line IN LISTS lines)
  string(JSON file GET "${line}" file)
  string(FIND "${file}" "${SOURCE_DIR}/" at)
  if(NOT at EQUAL 0)
    continue()  # CMake's own modules
  endif()
  string(JSON command GET "${line}" cmd)
  string(JSON what GET "${line}" args 0)
  if(NOT (command STREQUAL "find_package" AND what STREQUAL "Threads"))
    file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
    list(APPEND lookups "${command}(${what}) in ${where}")
  endif()
endforeach()
if(lookups)
  list(JOIN lookups "\n  " lookups)
  message(FATAL_ERROR "a build without tests looks for:\n  ${lookups}")
endif()
