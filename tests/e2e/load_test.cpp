// SPDX-License-Identifier: MIT
// Console events at random moments of a long run while both cores are busy with other work,
// repeated: the load is what lets an event meet a record write in progress, so these runs are
// what would find a cut record. Half of the runs have lost the reader of their standard error
// stream, so that the notice meets a broken pipe while the working thread writes.
//
// The input is a named pipe that never ends, so that a run cannot finish between the moment the
// test chooses and the signal, however long the load keeps the test from sending it.
//
// The moments are drawn afresh on every run of the test; a failure names its seed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "harness.hpp"
#include "long_run.hpp"

namespace vorda_test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kRecordSize = 74;
constexpr int kPairs = 200000;

// Processes that keep every core busy while they live.
class Load {
 public:
  Load() {
    const long cores = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
    for (long k = 0; k < cores; ++k) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        volatile std::uint64_t spin = 0;
        for (;;) {
          const std::uint64_t next = spin + 1;
          spin = next;
        }
      }
      if (pid > 0) busy_.push_back(pid);
    }
  }
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;
  ~Load() {
    for (const pid_t pid : busy_) ::kill(pid, SIGKILL);
    for (const pid_t pid : busy_) ::waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> busy_;
};

class EventUnderLoad : public ::testing::TestWithParam<Event> {};

TEST_P(EventUnderLoad, LeavesWholeRecordsAtRandomMoments) {
  const LongRun& run = long_run(kPairs);
  ASSERT_EQ(run.complete_output.size(), kPairs * kRecordSize);
  const Event& event = GetParam();
  const unsigned seed = std::random_device()();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  Load load;
  int events = 0;
  for (int repetition = 0; repetition < 8; ++repetition) {
    const bool error_reader_gone = repetition % 2 == 1;
    const off_t threshold =
        static_cast<off_t>(random() % (kPairs / 2)) * static_cast<off_t>(kRecordSize);
    SCOPED_TRACE(testing::Message() << "event after " << threshold << " bytes"
                                    << (error_reader_gone ? ", standard error unread" : ""));
    Scratch scratch;
    const fs::path output = scratch.work() / "vorda.xy";
    FedInput input(scratch, run.input);
    ASSERT_TRUE(input.ready());
    Process process = start_program(scratch, {});
    if (error_reader_gone) {
      ::close(process.error_fd);
      process.error_fd = -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (size_of(output) <= threshold && !has_ended(process.pid) &&
           std::chrono::steady_clock::now() < deadline) {
      const timespec interval = {0, 50'000};
      ::nanosleep(&interval, nullptr);
    }
    const bool ended = has_ended(process.pid);
    const bool in_time = !ended && size_of(output) > threshold;
    if (in_time) ::kill(process.pid, event.signal_number);
    const RunResult result = finish_program(process, 10s);
    ASSERT_FALSE(ended) << "the run ended on an input that never ends: " << result.standard_error;
    if (!in_time) continue;  // the run did not reach the moment within 20 s

    ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
    EXPECT_EQ(result.status, event.status);
    ++events;
    if (!error_reader_gone) {
      EXPECT_EQ(result.standard_error, std::string("vorda: error (200): program aborting due to ") +
                                           event.notice + " event\n");
    }
    const std::string written = read_file(output);
    ASSERT_EQ(written.size() % kRecordSize, 0u) << "a record was cut: " << written.size();
    EXPECT_TRUE(written == run.complete_output.substr(0, written.size()))
        << "the records written are not the start of the complete output";
  }
  EXPECT_GT(events, 0) << "no run reached its moment: no event was sent";
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, EventUnderLoad,
                         ::testing::Values(Event{"Interrupt", SIGINT, 130, "control-C"},
                                           Event{"Terminate", SIGTERM, 143, "unknown"},
                                           Event{"User1", SIGUSR1, 128 + SIGUSR1, "unknown"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorda_test
