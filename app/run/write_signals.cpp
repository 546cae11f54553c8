// SPDX-License-Identifier: MIT
#include "run/write_signals.hpp"

#include <signal.h>

namespace vorda {

// Return values are discarded, so a failed call goes unreported.
void ignore_write_signals() noexcept {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace vorda
