// SPDX-License-Identifier: MIT
#include "tool_run.hpp"

namespace vorda_tools_test {

ToolRun run_tool(const std::string& program, const std::vector<std::string>& arguments,
                 const fs::path& directory, std::string_view input,
                 std::chrono::milliseconds limit) {
  // The scratch tree is only where an unprivileged copy would go; the run is in `directory`.
  const vorda_test::Scratch unused;
  vorda_test::Process process =
      vorda_test::start_program(unused, {.program = program,
                                         .arguments = arguments,
                                         .standard_input = std::string(input),
                                         .directory = directory});
  const vorda_test::RunResult result = vorda_test::finish_program(process, limit);
  return {result.exited, result.exited ? result.status : -1, result.standard_output,
          result.standard_error};
}

}  // namespace vorda_tools_test
