// SPDX-License-Identifier: MIT
#include "files/io_gate.hpp"

#include <unistd.h>

namespace vorda {

IoGate io_gate;

void IoGate::lock() noexcept {
  mutex_.lock();
  if (!shut_.load()) return;
  // Shut while this thread waited, or left open by an event that gave up waiting for a write
  // to a device: no further write starts. The thread that shut the gate ends the process.
  mutex_.unlock();
  for (;;) ::pause();
}

void IoGate::shut_for_good() noexcept {
  shut_.store(true);
  if (bounded_.load())
    (void)mutex_.try_lock_for(device_write_wait);
  else
    mutex_.lock();
}

}  // namespace vorda
