// SPDX-License-Identifier: MIT
// The checks shared by the end-to-end cases of the tools.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tool_run.hpp"

namespace vorda_tools_test {

/// The run ended by itself with `status`, its standard output starting with `out_start` and
/// its standard error with `err_start`; an empty `err_start` asks for no standard error.
inline void expect_ended(const ToolRun& run, int status, const std::string& out_start,
                         const std::string& err_start) {
  ASSERT_TRUE(run.exited) << "killed, or still running after the wait";
  EXPECT_EQ(run.status, status);
  EXPECT_EQ(run.out.substr(0, out_start.size()), out_start);
  if (err_start.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.err.substr(0, err_start.size()), err_start);
  }
}

}  // namespace vorda_tools_test
