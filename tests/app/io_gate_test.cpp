// The I/O gate: once closed, no read or write starts, and the closing thread waits for the one
// in progress. Here a thread passes the gate as fast as it can while another closes it at a
// moment that varies from round to round.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "io_gate.hpp"

namespace {

TEST(IoGate, NothingStartsOnceClosedAndTheCallInProgressEnds) {
  std::mt19937 random(3);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    // The working thread never comes back from a closed gate; each round leaves one behind,
    // parked, so the gate and the counters must outlive the test.
    auto* gate = new vorda::IoGate;
    gate->prepare();
    auto* started = new std::atomic<long>(0);
    auto* in_call = new std::atomic<bool>(false);
    std::thread([gate, started, in_call, slow = round % 3 == 0] {
      for (long k = 0;; ++k) {
        std::lock_guard lock(*gate);
        started->fetch_add(1, std::memory_order_relaxed);
        in_call->store(true, std::memory_order_relaxed);
        // Some calls take long, as a read from a pipe does.
        if (slow && k % 64 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        in_call->store(false, std::memory_order_relaxed);
      }
    }).detach();

    // Closed at a random moment once the working thread is under way.
    while (started->load() == 0) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    gate->close();
    gate->wait_until_idle();
    EXPECT_FALSE(in_call->load()) << "a call was still in progress after the wait";
    const long at_close = started->load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(started->load(), at_close) << "a call started after the gate was closed";
  }
}

}  // namespace
