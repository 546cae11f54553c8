// SPDX-License-Identifier: MIT
#include "signal_poll.hpp"

#include <pybind11/pybind11.h>

namespace vorda_python {

bool SignalPoll::poll(bool now) {
  if (raised_) return true;
  const Clock::time_point time = Clock::now();
  if (!now && time < next_) return false;
  next_ = time + kInterval;
  pybind11::gil_scoped_acquire gil;
  // Runs the handlers in the main thread of the interpreter only; elsewhere it does nothing.
  if (PyErr_CheckSignals() != 0) raised_ = std::make_exception_ptr(pybind11::error_already_set());
  return static_cast<bool>(raised_);
}

void SignalPoll::raise_if_stopped() const {
  if (raised_) std::rethrow_exception(raised_);
}

}  // namespace vorda_python
