# SPDX-License-Identifier: MIT
# Configures, builds and runs the parent project of subproject/, which adds vorda with
# add_subdirectory. Run by CTest as `cmake -D... -P subproject_test.cmake`.
cmake_minimum_required(VERSION 3.20)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
# The parent chooses no build type: vorda must not choose one for it.
run(${CMAKE_COMMAND} -S "${CMAKE_CURRENT_LIST_DIR}/subproject" -B "${WORK_DIR}"
  -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DVORDA_SOURCE_DIR=${SOURCE_DIR}")
run(${CMAKE_COMMAND} --build "${WORK_DIR}")
run(${CTEST_COMMAND} --test-dir "${WORK_DIR}" --output-on-failure)
