// SPDX-License-Identifier: MIT
// Console events are real signals sent into a long run. The input is a named pipe that the
// test holds open: the run converts every position in it and then waits in a read that never
// ends, and the event is sent only once the output holds every record and the run is seen
// blocked in that read, so that nothing depends on how fast the machine is. The run ends
// with the notice and the event's status, and "vorda.xy" holds exactly what the complete run
// of the same positions writes. Events at random moments of a run under load, which can meet
// a record write in progress, are the load test's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness.hpp"
#include "long_run.hpp"

namespace vorda_test {
namespace {

constexpr std::size_t kRecordSize = 74;
// As many as a pipe can be made to hold (about 46 bytes a pair, within 1 MiB).
constexpr int kPairs = 20000;

class ConsoleEvent : public ::testing::TestWithParam<Event> {};

TEST_P(ConsoleEvent, EndsAWaitingRunWithEveryRecordWritten) {
  const Event& event = GetParam();
  const LongRun& run = long_run(kPairs);
  ASSERT_EQ(run.complete_output.size(), kPairs * kRecordSize);

  Scratch scratch;
  const fs::path output = scratch.work() / "vorda.xy";
  HeldInput input(scratch, run.input);
  ASSERT_TRUE(input.ready()) << "the input pipe cannot hold the long input";
  Process process = start_program(scratch, {});
  const bool waiting =
      wait_for([&] { return size_of(output) == static_cast<off_t>(run.complete_output.size()); },
               std::chrono::seconds(60)) &&
      blocked_in(process.pid, SYS_read);
  if (waiting) ::kill(process.pid, event.signal_number);
  const RunResult result = finish_program(process, std::chrono::seconds(10));
  ASSERT_TRUE(waiting) << "the run did not convert the whole pipe and wait in a read";

  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, event.status);
  EXPECT_EQ(result.standard_output, "");
  EXPECT_EQ(text_lines(result.standard_error),
            std::vector<std::string>{std::string("vorda: error (200): program aborting due to ") +
                                     event.notice + " event"});
  EXPECT_TRUE(read_file(output) == run.complete_output)
      << "the output is not what the complete run of the same positions writes";
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, ConsoleEvent,
                         ::testing::Values(Event{"Interrupt", SIGINT, 130, "control-C"},
                                           Event{"Quit", SIGQUIT, 1, "control-BREAK"},
                                           Event{"Hangup", SIGHUP, 2, "menu-CLOSE"},
                                           Event{"Terminate", SIGTERM, 143, "unknown"},
                                           Event{"User1", SIGUSR1, 128 + SIGUSR1, "unknown"},
                                           Event{"Alarm", SIGALRM, 128 + SIGALRM, "unknown"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorda_test
