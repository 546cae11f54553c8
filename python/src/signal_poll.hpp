// SPDX-License-Identifier: MIT
// Signals during a long call: the module works without the GIL, where Python cannot run its
// signal handlers, so Ctrl-C would wait for the end of the call. The thread that called
// into the module takes the GIL back now and then and lets Python run them; what a handler
// raises (KeyboardInterrupt for Ctrl-C) ends the call.
#pragma once

#include <chrono>
#include <exception>

namespace vorda_python {

class SignalPoll {
 public:
  /// Time between two looks at the signals: Ctrl-C is answered well within half a second,
  /// and taking the GIL back from other Python threads costs little of the call's time.
  static constexpr std::chrono::milliseconds kInterval{50};

  /// Lets Python run the handlers of the signals that arrived, when kInterval has passed
  /// since the last look (at once when `now`). Call without the GIL, only from the thread
  /// that called into the module.
  /// @return true once a handler has raised: the call is to stop, and raise_if_stopped()
  ///   raises what the handler raised.
  bool poll(bool now = false);

  /// Throws what a signal's handler raised (as py::error_already_set), if one did.
  void raise_if_stopped() const;

  /// poll(), and throws at once what a handler raised.
  void check(bool now = false) {
    if (poll(now)) raise_if_stopped();
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point next_ = Clock::now() + kInterval;
  std::exception_ptr raised_;
};

}  // namespace vorda_python
