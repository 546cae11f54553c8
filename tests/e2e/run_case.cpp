// SPDX-License-Identifier: MIT
#include "run_case.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace vorda_test {

// Runs one end-to-end case: it writes the input and old output into a scratch directory, lets the
// case's arrange step change that directory, runs the program where the arrangement points, and
// checks the exit status, the standard error lines, the output file and that the input is
// unchanged. The Arrangement keeps descriptors such as lock holders open until it is destroyed,
// after the run, and then closes them.
Arrangement::~Arrangement() {
  for (const int fd : held) ::close(fd);
}

void run_case(const Case& c) {
  if (c.options.unprivileged) {
    if (const std::string why = unprivileged_unavailable(); !why.empty()) GTEST_SKIP() << why;
  }
  Scratch scratch;
  const fs::path input_path = scratch.work() / "vorda.txt";
  const fs::path output_path = scratch.work() / "vorda.xy";
  if (c.input) write_file(input_path, *c.input);
  if (c.old_output) write_file(output_path, *c.old_output);

  Arrangement arrangement(scratch);
  if (c.arrange) c.arrange(arrangement);
  // Skips are decided only after arranging, since the arrange step may find the machine unfit for
  // the case.
  if (!arrangement.skip.empty()) GTEST_SKIP() << arrangement.skip;

  RunOptions options = c.options;
  // An arrange step may move the directory into a subdirectory, so the program runs there.
  options.directory = arrangement.directory;
  const RunResult result = run_program(scratch, options);

  ASSERT_TRUE(result.exited) << "killed by signal " << result.status << "; standard error:\n"
                             << result.standard_error;
  EXPECT_EQ(result.status, c.status) << "standard error:\n" << result.standard_error;
  EXPECT_EQ(result.standard_output, "") << "nothing is ever written to standard output";

  std::vector<std::string> expected_lines;
  for (const std::string& line : c.error_lines)
    expected_lines.push_back(with_directory(line, arrangement.directory));
  EXPECT_EQ(text_lines(result.standard_error), expected_lines);

  const fs::path program_output = arrangement.directory / "vorda.xy";
  if (c.output_not_a_file) {
    // Nothing to read back: a device or a directory stands under the name.
  } else if (c.output) {
    ASSERT_TRUE(fs::is_regular_file(program_output)) << program_output;
    const std::string bytes = read_file(program_output);
    EXPECT_EQ(bytes.size(), c.output->size());
    EXPECT_EQ(bytes, *c.output);
  } else {
    // symlink_status makes a dangling link count as created, too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(program_output)))
        << "vorda.xy must not have been created";
  }

  if (c.input) {
    // Some cases remove read permission from the input, so it is given back before the file is
    // read.
    fs::permissions(input_path, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(read_file(input_path), *c.input) << "the input must never change";
  }
}

}  // namespace vorda_test
