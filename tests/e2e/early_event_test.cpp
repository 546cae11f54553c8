// SPDX-License-Identifier: MIT
// Console events in the first moments of a run: before the console-event thread runs, and
// against the end of a run without records that empties an old "vorda.xy".
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "harness.hpp"
#include "long_run.hpp"

namespace vorda_test {
namespace {

using namespace std::chrono_literals;

// Fields of /proc/<pid>/status: the signals blocked in the first thread, and the number of
// threads. Empty when the process is gone.
struct ThreadState {
  unsigned long long blocked = 0;
  int threads = 0;
  bool seen = false;
};

ThreadState thread_state(pid_t pid) {
  ThreadState state;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigBlk:", 0) == 0) {
      state.blocked = std::stoull(line.substr(7), nullptr, 16);
      state.seen = true;
    } else if (line.rfind("Threads:", 0) == 0) {
      state.threads = std::stoi(line.substr(8));
    }
  }
  return state;
}

// A signal sent as soon as the program has blocked it, whether or not the console-event thread
// runs yet, is the console event: its notice and status, and no core file. Repeated, since the
// moment the signal meets differs from run to run. The input is a named pipe that never ends,
// so that however long the test takes to send the signal, the run is still there to meet it.
struct EarlyCase {
  const char* name;
  int signal_number;
  int status;
  const char* notice;
};

void PrintTo(const EarlyCase& c, std::ostream* os) {
  *os << c.name;
}

class EarlySignal : public ::testing::TestWithParam<EarlyCase> {};

TEST_P(EarlySignal, IsAConsoleEvent) {
  const EarlyCase& c = GetParam();
  const std::string input = long_input(20000);
  constexpr int kRuns = 30;
  int before_thread = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    Scratch scratch;
    HeldInput held(scratch, input);
    ASSERT_TRUE(held.ready()) << "the input pipe cannot hold the long input";
    Process process = start_program(scratch, {});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    const unsigned long long bit = 1ULL << (c.signal_number - 1);
    ThreadState state;
    while (std::chrono::steady_clock::now() < deadline) {
      state = thread_state(process.pid);
      if (state.seen && (state.blocked & bit) != 0) break;
    }
    ASSERT_NE(state.blocked & bit, 0u) << "the program never blocked the signal";
    ::kill(process.pid, c.signal_number);
    if (state.threads == 1) ++before_thread;
    const RunResult result = finish_program(process, 10s);
    ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.standard_error,
              std::string("vorda: error (200): program aborting due to ") + c.notice + " event\n");
    EXPECT_FALSE(fs::exists(scratch.work() / "core"));
  }
  std::printf("%d runs, %d with the signal sent before the console-event thread ran\n", kRuns,
              before_thread);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, EarlySignal,
                         ::testing::Values(EarlyCase{"Hangup", SIGHUP, 2, "menu-CLOSE"},
                                           EarlyCase{"Quit", SIGQUIT, 1, "control-BREAK"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run without records against a signal at random moments of its short life: either the
// signal ends it first and the old "vorda.xy" is as it was, or the run ends complete (status
// 0, the file emptied) and the signal finds nothing to end. Never the event's status over an
// emptied file.
TEST(EmptyRun, EmptiesTheOldOutputOnlyWhenComplete) {
  const std::string old_output = "an old output that an event must leave as it was\r\n";
  std::mt19937 random(7);
  std::uniform_int_distribution<long> moment_us(0, 1500);
  constexpr int kRuns = 200;
  int ended_by_event = 0;
  int ended_complete = 0;
  int before_main = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    Scratch scratch;
    write_file(scratch.work() / "vorda.txt", "");
    write_file(scratch.work() / "vorda.xy", old_output);
    Process process = start_program(scratch, {});
    // From the moment the program runs its own code, for a random while.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      const ThreadState state = thread_state(process.pid);
      if (!state.seen || (state.blocked & (1ULL << (SIGTERM - 1))) != 0) break;
    }
    const timespec moment = {0, moment_us(random) * 1000};
    ::nanosleep(&moment, nullptr);
    ::kill(process.pid, SIGTERM);
    const RunResult result = finish_program(process, 10s);
    const std::string output = read_file(scratch.work() / "vorda.xy");
    if (!result.exited) {
      // Before the program's own code ran: the default action.
      EXPECT_EQ(result.status, SIGTERM);
      EXPECT_EQ(output, old_output);
      ++before_main;
    } else if (result.status == 143) {
      EXPECT_EQ(result.standard_error,
                "vorda: error (200): program aborting due to unknown event\n");
      EXPECT_EQ(output, old_output) << "the event came after the file was emptied";
      ++ended_by_event;
    } else {
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.standard_error, "");
      EXPECT_EQ(output, "");
      ++ended_complete;
    }
  }
  std::printf("%d runs: %d ended by the event, %d complete, %d before the program ran\n", kRuns,
              ended_by_event, ended_complete, before_main);
}

}  // namespace
}  // namespace vorda_test
