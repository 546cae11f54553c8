// SPDX-License-Identifier: MIT
// Console events: the interrupt key, the quit key, the loss of the terminal and every other
// request to terminate. Each ends the run with a notice on the standard error stream.
//
//   SIGINT   "control-C"      status 130
//   SIGQUIT  "control-BREAK"  status 1
//   SIGHUP   "menu-CLOSE"     status 2
//   SIGTERM, SIGUSR1, SIGALRM and every other signal whose default action ends the process,
//   apart from those below: "unknown", status 128 + the signal's number
//
// Not events: SIGPIPE and SIGXFSZ are ignored, so that a pipe whose reader has gone and a
// file-size limit fail the write (error during write, 38) and a diagnostic that cannot be
// written is dropped; the signals of a fault in the process itself keep their default action.
//
// An interrupted run never ends with status 0, so a script cannot mistake it for a
// finished one. A signal that was ignored when the run started stays ignored.
//
// Job control: SIGTTOU, which a terminal sends a background run that writes to it under
// `stty tostop`, and SIGTTIN, which it sends a background run that reads it, still stop the
// run, but the stop is made by the console-event thread, one signal at a time with the
// events: a run stopped when an event comes ends as soon as it is continued. Once an event is
// taken, SIGTTOU, SIGTTIN and SIGTSTP are ignored, so that nothing stops the run on its way
// to the end.
#pragma once

#include <string_view>

namespace vorda {

struct ConsoleEvent {
  std::string_view name;  ///< event name in the notice
  int status;             ///< exit status of the run
};

/// The console event for a signal number; any signal but the three named is "unknown".
ConsoleEvent console_event_for(int signal_number) noexcept;

/// Blocks the console signals in the calling thread, so that every thread started later
/// inherits the mask and a console signal waits, pending, for the console-event thread. The
/// first act of the program: before it, a signal takes its default action.
void block_console_signals() noexcept;

/// Lets the console signals take their default action again (a command line that only asks
/// for the usage or the version starts no run).
void unblock_console_signals() noexcept;

/// Starts the thread that waits for the console signals, on a small stack; a signal that came
/// since block_console_signals() is taken at once. Call before any other thread exists. Also
/// ignores SIGPIPE and SIGXFSZ.
/// @return 0, or the system error that kept the thread from starting.
int start_console_events() noexcept;

}  // namespace vorda
