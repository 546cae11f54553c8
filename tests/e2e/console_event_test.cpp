// SPDX-License-Identifier: MIT
// Console events are real signals sent into a long run. The run ends with the notice and the
// event's status, and "vorda.xy" holds whole records only: the start of what the complete run
// of the same input writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "harness.hpp"
#include "long_run.hpp"
#include "reference_records.hpp"

namespace vorda_e2e {
namespace {

using namespace vorda_reference;

constexpr std::size_t kRecordSize = 74;
constexpr int kPairs = 300000;

// Polls until `done` holds or `limit` has passed; false when the process ended first or the
// time ran out.
template <class Condition>
bool poll_until(Condition done, pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    if (has_ended(pid)) return done();
    const timespec poll_interval = {0, 50'000};
    ::nanosleep(&poll_interval, nullptr);
  }
  return done();
}

class ConsoleEvent : public ::testing::TestWithParam<Event> {
 protected:
  static void SetUpTestSuite() {
    input_ = new std::string(long_input(kPairs));
    complete_output_ = new std::string(complete_output(*input_));
    ASSERT_EQ(complete_output_->size(), kPairs * kRecordSize);
  }
  static void TearDownTestSuite() {
    delete input_;
    delete complete_output_;
  }

  static std::string* input_;
  static std::string* complete_output_;
};

std::string* ConsoleEvent::input_ = nullptr;
std::string* ConsoleEvent::complete_output_ = nullptr;

// Starts a run of the long input, sends the event once the output holds more than
// `threshold` bytes, and checks how the run ended.
void interrupt_and_check(const Event& event, off_t threshold, const std::string& input,
                         const std::string& complete_output) {
  Scratch scratch;
  const fs::path output = scratch.work() / "vorda.xy";
  write_file(scratch.work() / "vorda.txt", input);
  Process process = start_program(scratch, {});

  // The program handles events from its start on; waiting for the output to grow makes sure
  // the event meets a run that is converting.
  const bool growing = poll_until([&] { return size_of(output) > threshold; }, process.pid,
                                  std::chrono::seconds(20));
  const bool ended_early = has_ended(process.pid);
  if (growing) ::kill(process.pid, event.signal_number);
  const RunResult result = finish_program(process);
  ASSERT_TRUE(growing) << (ended_early ? "the program ended before the output reached "
                                       : "the output did not grow past ")
                       << threshold << " bytes";
  ASSERT_FALSE(ended_early) << "the program ended before the event was sent";

  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, event.status);
  EXPECT_EQ(result.standard_output, "");
  EXPECT_EQ(text_lines(result.standard_error),
            std::vector<std::string>{std::string("vorda: error (200): program aborting due to ") +
                                     event.notice + " event"});

  const std::string written = read_file(output);
  EXPECT_EQ(written.size() % kRecordSize, 0u) << "a record was cut: " << written.size();
  EXPECT_LT(written.size(), complete_output.size()) << "the run was not cut short";
  EXPECT_TRUE(written == complete_output.substr(0, written.size()))
      << "the " << written.size() / kRecordSize
      << " records written are not the start of the complete run's output";
}

TEST_P(ConsoleEvent, EndsTheRunWithWholeRecords) {
  ASSERT_NE(complete_output_, nullptr);
  interrupt_and_check(GetParam(), 0, *input_, *complete_output_);
}

TEST_P(ConsoleEvent, EndsTheRunWithWholeRecordsAtRandomMoments) {
  ASSERT_NE(complete_output_, nullptr);
  // Seeded, so that a failure can be repeated: five moments within the first half of the run.
  std::uint64_t state = 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(GetParam().signal_number);
  for (int repetition = 0; repetition < 5; ++repetition) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const auto records = static_cast<off_t>((state >> 33) % (kPairs / 2));
    SCOPED_TRACE(testing::Message() << "event after " << records << " records");
    interrupt_and_check(GetParam(), records * static_cast<off_t>(kRecordSize), *input_,
                        *complete_output_);
    if (HasFatalFailure()) return;
  }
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
}  // namespace vorda_e2e
