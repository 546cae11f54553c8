#include "io_gate.hpp"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace vorda {
namespace {

int membarrier(int command) noexcept {
  return static_cast<int>(::syscall(SYS_membarrier, command, 0U, 0));
}

// How long the closing thread sleeps between looks at a read or write in progress. Short
// enough that the end of the run is not noticeably delayed; the wait lasts as long as the
// system call does, which on a regular file is microseconds.
constexpr long kPollNanoseconds = 100'000;

}  // namespace

constinit IoGate io_gate;

void IoGate::prepare() noexcept {
  // The expedited barrier of this process must be registered before it is used; a system
  // without it (or a sandbox that refuses it) leaves the full fence on both sides.
  const int commands = membarrier(MEMBARRIER_CMD_QUERY);
  system_barrier_ = commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0 &&
                    membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
}

void wait_for_process_end() noexcept {
  for (;;) ::pause();
}

void IoGate::stay_out() noexcept {
  busy_.store(false, std::memory_order_release);
  wait_for_process_end();  // the closing thread ends the process
}

void IoGate::close() noexcept {
  closed_.store(true, std::memory_order_relaxed);
  // Once registered, the expedited barrier does not fail; should it, the full fence here
  // is the best that is left.
  if (!system_barrier_ || membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0)
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void IoGate::wait_until_idle() noexcept {
  while (busy_.load(std::memory_order_acquire)) {
    const timespec pause = {0, kPollNanoseconds};
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace vorda
