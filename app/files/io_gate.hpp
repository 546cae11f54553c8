// SPDX-License-Identifier: MIT
// The I/O gate: what keeps a console event from cutting a grid record in two.
//
// The working thread holds the gate across each write of a record to a regular file, together
// with the cut or the restore that belongs to that write, so that the file ends with whole
// records, and across each write of a record to a device (a terminal, a serial line). The
// console-event thread shuts the gate for good: it waits for such a write in progress and
// keeps any further one from starting before the process ends. A write to a regular file is
// waited for as long as it takes; a write to a device, which waits on whoever drains it, for
// `device_write_wait` at most: only a write still blocked after that is abandoned.
//
// Nothing else passes the gate. A read, an open or a write to a pipe or a named pipe can wait
// for ever on another program; an event abandons it and ends the process at once. A pipe takes
// a record of 74 bytes whole or not at all, so nothing partial is left there.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>

namespace vorda {

class IoGate {
 public:
  /// How long an event waits for a record write to a device in progress.
  static constexpr std::chrono::milliseconds device_write_wait{1000};

  /// Passes the gate (the working thread), for one record write. Once the gate is shut, never
  /// returns: the thread that shut it ends the process.
  void lock() noexcept;
  /// Leaves the gate after that write (the working thread).
  void unlock() noexcept { mutex_.unlock(); }

  /// Says that the writes through the gate go to a device, so that an event waits for one
  /// for `device_write_wait` at most. Called when the output is opened, before any write.
  void bound_wait_for_device() noexcept { bounded_.store(true); }

  /// Shuts the gate for good (the console-event thread): waits for a record write in
  /// progress, for `device_write_wait` at most when the output is a device, and keeps any
  /// further one from starting.
  void shut_for_good() noexcept;

 private:
  std::timed_mutex mutex_;
  std::atomic<bool> shut_{false};
  std::atomic<bool> bounded_{false};
};

/// The run's I/O gate.
extern IoGate io_gate;

}  // namespace vorda
