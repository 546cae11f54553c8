// The I/O gate: what lets a console event end the run without cutting a record in two.
//
// The working thread passes the gate for every system call on a channel (BasicLockable, for
// std::lock_guard). The console-event thread closes the gate once: from then on the working
// thread starts no read or write, and the closing thread can then wait until a read or write
// that was in progress has finished.
//
// The working thread passes the gate once or twice per record, so passing is kept free of
// locked instructions. Passing marks the working thread busy, then looks whether the gate is
// closed; closing marks the gate closed, then looks whether the working thread is busy. Each
// side needs its store ordered before its load (one of them then sees the other). The closing
// side, which runs once, pays for both: a process-wide memory barrier from the system
// (membarrier), which orders the working thread's store and load wherever that thread is
// running, so passing needs only the compiler not to reorder them. Where the system offers no
// such barrier, both sides use a full fence.
#pragma once

#include <atomic>

namespace vorda {

class IoGate {
 public:
  /// Chooses the barrier. Call once, before any other thread exists.
  void prepare() noexcept;

  /// Passes the gate (the working thread). When the gate has been closed, never returns: the
  /// thread that closed it ends the process.
  void lock() noexcept {
    busy_.store(true, std::memory_order_relaxed);
    passing_fence();
    if (closed_.load(std::memory_order_relaxed)) [[unlikely]]
      stay_out();
  }

  /// Leaves the gate after the system call (the working thread).
  void unlock() noexcept { busy_.store(false, std::memory_order_release); }

  /// Closes the gate (the console-event thread), once: the working thread starts no read or
  /// write after it. A read or write already in progress goes on; see wait_until_idle().
  void close() noexcept;

  /// After close(): waits until a read or write in progress has finished.
  void wait_until_idle() noexcept;

 private:
  void passing_fence() const noexcept {
    if (system_barrier_)
      std::atomic_signal_fence(std::memory_order_seq_cst);
    else
      std::atomic_thread_fence(std::memory_order_seq_cst);
  }
  [[noreturn]] void stay_out() noexcept;

  std::atomic<bool> busy_{false};
  std::atomic<bool> closed_{false};
  bool system_barrier_ = false;  // set before the console-event thread starts, then only read
};

/// The run's I/O gate.
extern constinit IoGate io_gate;

/// Parks the calling thread, the working thread, while the console-event thread ends the
/// process. Console signals are blocked in the working thread, so nothing wakes it.
[[noreturn]] void wait_for_process_end() noexcept;

}  // namespace vorda
