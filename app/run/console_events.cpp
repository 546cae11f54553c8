// SPDX-License-Identifier: MIT
#include "run/console_events.hpp"

#include <limits.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "run/diagnostics.hpp"
#include "run/run_ending.hpp"

namespace vorda {
namespace {

// The signals whose default action ends the process and that a user or another program sends
// to stop a run: the three console events by name and every other termination request.
// SIGPIPE and SIGXFSZ are left out (the run ignores them), and so are the signals of a fault
// in the process (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT).
constexpr int kTerminationSignals[] = {
    SIGINT,    SIGQUIT, SIGHUP,  SIGTERM, SIGUSR1, SIGUSR2,   SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT,
};

// Stack of the console-event thread: it waits for signals and then formats one short notice.
constexpr std::size_t kEventStackSize = 64 * 1024;

bool ignored(int signal_number) noexcept {
  struct sigaction current = {};
  return ::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The console signals this run waits for. A signal that the run was started with ignored
// (a job started with nohup, or in the background by a shell without job control) stays
// ignored, as the one who started the run asked.
sigset_t console_signals() noexcept {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : kTerminationSignals)
    if (!ignored(signal_number)) sigaddset(&set, signal_number);
  // The real-time signals end the process by default too.
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
    if (!ignored(signal_number)) sigaddset(&set, signal_number);
  return set;
}

sigset_t g_events;  // set before the console-event thread starts, then only read

void* wait_for_events(void*) {
  for (;;) {
    int signal_number = 0;
    if (::sigwait(&g_events, &signal_number) != 0) continue;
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
      return {"unknown", 128 + signal_number};
  }
}

int start_console_events() noexcept {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  g_events = console_signals();
  if (sigisemptyset(&g_events)) return 0;  // every console signal ignored: nothing to wait for
  if (const int error = ::pthread_sigmask(SIG_BLOCK, &g_events, nullptr); error != 0) return error;

  pthread_attr_t attributes;
  if (const int error = ::pthread_attr_init(&attributes); error != 0) return error;
  int error = ::pthread_attr_setstacksize(
      &attributes, std::max(kEventStackSize, static_cast<std::size_t>(PTHREAD_STACK_MIN)));
  if (error == 0) error = ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  if (error == 0) error = ::pthread_create(&thread, &attributes, wait_for_events, nullptr);
  ::pthread_attr_destroy(&attributes);
  return error;
}

}  // namespace vorda
