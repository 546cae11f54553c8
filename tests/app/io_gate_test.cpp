// SPDX-License-Identifier: MIT
// The I/O gate: closing it waits for the record write in progress, and no write starts after.
// The working thread here is told when to finish its write, so nothing depends on timing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "io_gate.hpp"

namespace {

TEST(IoGate, CloseWaitsForTheWriteInProgressAndNoWriteStartsAfter) {
  // The working thread never comes back from a closed gate: the gate and the counters it uses
  // must outlive the test.
  auto* gate = new vorda::IoGate;
  auto* writes = new std::atomic<int>(0);
  auto* in_write = new std::atomic<bool>(false);
  std::promise<void> inside;
  std::promise<void> finish;
  std::shared_future<void> finish_signal = finish.get_future().share();
  // Writes one record after another; the first lasts until the test lets it finish.
  std::thread([gate, writes, in_write, &inside, finish_signal] {
    for (int k = 0;; ++k) {
      std::lock_guard lock(*gate);
      in_write->store(true);
      writes->fetch_add(1);
      if (k == 0) {
        inside.set_value();
        finish_signal.wait();
      }
      in_write->store(false);
    }
  }).detach();
  inside.get_future().wait();

  // The closing thread keeps the gate for good, as the console-event thread does until the
  // process ends: it parks instead of ending while it holds the gate.
  struct Closed {
    bool in_write;
    int writes;
  };
  auto* closed = new std::promise<Closed>;
  std::future<Closed> at_close = closed->get_future();
  std::thread([gate, writes, in_write, closed] {
    gate->close();
    closed->set_value({in_write->load(), writes->load()});
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }).detach();
  finish.set_value();
  const Closed state = at_close.get();
  EXPECT_FALSE(state.in_write) << "the gate closed under a write in progress";
  // The working thread now waits at the gate for good; give it every chance to get through.
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  EXPECT_EQ(writes->load(), state.writes) << "a write started after the gate was closed";
}

}  // namespace
