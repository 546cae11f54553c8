// SPDX-License-Identifier: MIT
#include "run/console_events.hpp"

#include <limits.h>
#include <linux/futex.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "run/diagnostics.hpp"
#include "run/run_ending.hpp"
#include "run/write_signals.hpp"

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

sigset_t g_events;  // set as the program starts, before any other thread, then only read

// Job control. A background run's write to its terminal with `stty tostop` makes the terminal
// send SIGTTOU, and its read of the terminal (a "vorda.txt" that leads to /dev/tty) SIGTTIN;
// either stops the process, and the write or read is made again when the process is
// continued. Left to the default action, the stop races with a console event: a run stopped
// when SIGTERM comes is continued, its write or read is made again and stops it anew before
// the event thread can act. So the stop is the event thread's: a SIGTTOU or SIGTTIN that
// reaches the working thread is handed over and waited for, and the event thread, which takes
// one signal at a time, stops the process only while no console event is pending. From the
// moment it takes an event, nothing stops the process any more, so that a record write to the
// terminal in progress and the notice both go through (a read of the terminal fails, and the
// event ends the run all the same).
constexpr int kStopSignals[] = {SIGTTOU, SIGTTIN};  // the stops that are handed over

bool is_stop_signal(int signal_number) noexcept {
  return std::find(std::begin(kStopSignals), std::end(kStopSignals), signal_number) !=
         std::end(kStopSignals);
}

sigset_t g_wait_set;                     // the console signals, with the stops handed over
std::atomic<pid_t> g_event_thread{0};    // the event thread's thread id
std::atomic<bool> g_event_taken{false};  // set before the stop signals are ignored
std::atomic<int> g_stops_done{0};        // counts the handed-over stops the event thread ended
std::atomic<int> g_ready{0};             // 1 once the event thread takes the stops
static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);

int* futex_word(std::atomic<int>& word) noexcept {
  return reinterpret_cast<int*>(&word);
}

// SIGTTOU or SIGTTIN in the working thread: hands the stop to the event thread and waits
// until it is over; then the interrupted write or read is made again.
void hand_over_stop(int signal_number) {
  const int saved_errno = errno;
  if (!g_event_taken.load()) {
    const int seen = g_stops_done.load();
    // An event taken after `seen` was read has counted a stop already (see take_event).
    if (!g_event_taken.load()) {
      ::syscall(SYS_tgkill, ::getpid(), g_event_thread.load(), signal_number);
      while (g_stops_done.load() == seen)
        ::syscall(SYS_futex, futex_word(g_stops_done), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr,
                  0);
    }
  }
  errno = saved_errno;
}

// Lets a working thread that waits in hand_over_stop() go on.
void end_stop() noexcept {
  g_stops_done.fetch_add(1);
  ::syscall(SYS_futex, futex_word(g_stops_done), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

// Stops the process with `stop_signal` (SIGTTOU or SIGTTIN), as the default action would
// have, until it is continued.
void stop_for_terminal(int stop_signal) noexcept {
  struct sigaction handed_over = {};
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(stop_signal, &default_action, &handed_over);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, stop_signal);
  ::pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(stop_signal);  // delivered before raise returns: the process stops here
  ::pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  ::sigaction(stop_signal, &handed_over, nullptr);
}

bool console_signal_pending() noexcept {
  sigset_t pending;
  if (::sigpending(&pending) != 0) return false;
  for (int signal_number = 1; signal_number <= SIGRTMAX; ++signal_number)
    if (sigismember(&g_events, signal_number) == 1 && sigismember(&pending, signal_number) == 1)
      return true;
  return false;
}

// Takes the console event `signal_number`: from here on nothing stops the process. The end of
// the run is claimed before a write or read that handed over its stop goes on, so that the
// working thread, whatever that write or read leads to, cannot end the run first.
void take_event(int signal_number) noexcept {
  g_event_taken.store(true);
  ::signal(SIGTTOU, SIG_IGN);
  ::signal(SIGTTIN, SIG_IGN);
  ::signal(SIGTSTP, SIG_IGN);
  const bool claimed = claim_ending_for_event();
  end_stop();            // a write that handed over its stop now goes through; a read fails
  if (!claimed) return;  // the working thread is already ending the run
  const ConsoleEvent event = console_event_for(signal_number);
  end_claimed_run_on_event(event_text(event.name), event.status);
}

void* wait_for_events(void*) {
  g_event_thread.store(static_cast<pid_t>(::syscall(SYS_gettid)));
  // SIGTTOU and SIGTTIN are blocked here (start_console_events): they are taken by sigwait
  // below. The working thread hands each over, unless it was ignored when the run started.
  g_wait_set = g_events;
  for (const int stop_signal : kStopSignals) {
    if (ignored(stop_signal)) continue;
    struct sigaction hand_over = {};
    hand_over.sa_handler = hand_over_stop;
    sigemptyset(&hand_over.sa_mask);
    hand_over.sa_flags = SA_RESTART;
    if (::sigaction(stop_signal, &hand_over, nullptr) == 0) sigaddset(&g_wait_set, stop_signal);
  }
  // Ready: the run may write to a terminal.
  g_ready.store(1);
  ::syscall(SYS_futex, futex_word(g_ready), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
  for (;;) {
    int signal_number = 0;
    if (::sigwait(&g_wait_set, &signal_number) != 0) continue;
    if (is_stop_signal(signal_number)) {
      if (!console_signal_pending()) stop_for_terminal(signal_number);
      if (!console_signal_pending()) {
        end_stop();
        continue;
      }
      // An event came before or during the stop: it is taken now, and the write or read that
      // asked for the stop goes on.
      if (::sigwait(&g_events, &signal_number) != 0) continue;
    }
    take_event(signal_number);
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

void block_console_signals() noexcept {
  g_events = console_signals();
  (void)::pthread_sigmask(SIG_BLOCK, &g_events, nullptr);
}

void unblock_console_signals() noexcept {
  (void)::pthread_sigmask(SIG_UNBLOCK, &g_events, nullptr);
}

int start_console_events() noexcept {
  ignore_write_signals();
  if (sigisemptyset(&g_events)) return 0;  // every console signal ignored: nothing to wait for

  pthread_attr_t attributes;
  if (const int error = ::pthread_attr_init(&attributes); error != 0) return error;
  int error = ::pthread_attr_setstacksize(
      &attributes, std::max(kEventStackSize, static_cast<std::size_t>(PTHREAD_STACK_MIN)));
  if (error == 0) error = ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  // The event thread starts with SIGTTOU and SIGTTIN blocked, as it takes them by sigwait.
  sigset_t stop;
  sigemptyset(&stop);
  for (const int stop_signal : kStopSignals) sigaddset(&stop, stop_signal);
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &stop, &before);
  pthread_t thread;
  if (error == 0) error = ::pthread_create(&thread, &attributes, wait_for_events, nullptr);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::pthread_attr_destroy(&attributes);
  // The first write to a terminal or read of it may come at once: it must find its stop
  // signal handed over.
  if (error == 0)
    while (g_ready.load() == 0)
      ::syscall(SYS_futex, futex_word(g_ready), FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
  return error;
}

}  // namespace vorda
