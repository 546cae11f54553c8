#include "console_events.hpp"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <initializer_list>
#include <system_error>
#include <thread>

#include "diagnostics.hpp"
#include "io_gate.hpp"
#include "run_ending.hpp"

namespace vorda {
namespace {

// The console signals this run waits for. A signal that the run was started with ignored
// (a job started with nohup, or in the background by a shell without job control) stays
// ignored, as the one who started the run asked.
sigset_t console_signals() noexcept {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) {
    struct sigaction current = {};
    if (::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
      continue;
    sigaddset(&set, signal_number);
  }
  return set;
}

void wait_for_events(sigset_t set) {
  for (;;) {
    int signal_number = 0;
    if (::sigwait(&set, &signal_number) != 0) continue;
    const ConsoleEvent event = console_event_for(signal_number);
    end_run_on_event(event_line(event.name), event.status);
  }
}

}  // namespace

ConsoleEvent console_event_for(int signal_number) noexcept {
  switch (signal_number) {
    case SIGINT:
      return {"control-C", 128 + SIGINT};
    case SIGQUIT:
      return {"control-BREAK", 1};
    case SIGHUP:
      return {"menu-CLOSE", 2};
    default:
      return {"unknown", 128 + SIGTERM};
  }
}

void start_console_events() {
  ::signal(SIGXFSZ, SIG_IGN);
  const sigset_t set = console_signals();
  if (sigisemptyset(&set)) return;  // every console signal ignored: nothing to wait for
  io_gate.prepare();
  if (const int error = ::pthread_sigmask(SIG_BLOCK, &set, nullptr); error != 0)
    throw std::system_error(error, std::generic_category(), "pthread_sigmask");
  std::thread(wait_for_events, set).detach();
}

void separate_descriptor_table() noexcept {
  // Refused only where a sandbox forbids it; the shared table then stays, at a small cost.
  (void)::unshare(CLONE_FILES);
}

}  // namespace vorda
