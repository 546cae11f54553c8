// SPDX-License-Identifier: MIT
// The I/O gate: what keeps a console event from cutting a grid record in two.
//
// The working thread holds the gate across each write of a record to a regular file, together
// with the cut or the restore that belongs to that write, so that the file ends with whole
// records. The console-event thread shuts the gate for good: it takes it, waiting for such a
// write in progress, and never gives it back, so that no further write of that kind starts
// before the process ends.
//
// Nothing else passes the gate. A read, an open or a write to a pipe, a named pipe or a device
// can wait for ever on another program; an event abandons it and ends the process at once. A
// pipe takes a record of 74 bytes whole or not at all, so nothing partial is left there.
#pragma once

#include <mutex>

namespace vorda {

class IoGate {
 public:
  /// Passes the gate (the working thread), for one record write to a regular file. Once the
  /// gate is shut, never returns: the thread that shut it ends the process.
  void lock() noexcept { mutex_.lock(); }
  /// Leaves the gate after that write (the working thread).
  void unlock() noexcept { mutex_.unlock(); }
  /// Shuts the gate for good (the console-event thread): waits for a record write in
  /// progress, and keeps any further one from starting.
  void shut_for_good() noexcept { mutex_.lock(); }

 private:
  std::mutex mutex_;
};

/// The run's I/O gate.
extern IoGate io_gate;

}  // namespace vorda
