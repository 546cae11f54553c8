// SPDX-License-Identifier: MIT
// The one way a run ends, whoever ends it.
//
// The working thread ends the run normally or on a failure; the console-event thread ends it
// on an event. Whichever claims the ending first is the only one to write a text, so no second
// diagnostic follows the first.
//
// The files are the working thread's alone. At every end it reaches itself it closes the
// output, since some file systems report a lost write only then; the process's end closes the
// rest. An event shuts the I/O gate, writes its notice and ends the process: a record write
// to a regular file in progress, with its cut or restore, is finished first, so a record is
// in the output whole or not at all; one to a device (a terminal) is waited for a second at
// most. A read, an open, a write to a pipe, and a device write still blocked after that
// second are abandoned: the process ends under them.
#pragma once

#include <string>
#include <string_view>

#include "files/channel_failure.hpp"

namespace vorda {

class OutputFile;

/// How a run ends: the text for the standard error stream and the exit status.
struct Ending {
  std::string text;
  int status = 0;
};

/// What the close of the output adds to the end of a run that was to end with `status`
/// (0 at the normal end). A close that failed with `close_error` (an errno value) is an error
/// during write on `output`: its diagnostic, and its status at the normal end; after a failure
/// the first failure's status stands. A close that succeeded (0) adds nothing.
Ending output_close_ending(int close_error, const ChannelName& output, int status);

/// Ends the run from the working thread: writes `text` to the standard error stream, closes
/// `output` and ends the process with `status` (0: the whole input was converted), or as
/// output_close_ending() says when the close fails. When a console event has already claimed
/// the ending, writes nothing and waits for the process to end.
[[noreturn]] void end_run(OutputFile& output, std::string_view text, int status) noexcept;

/// end_run() for a failure on a channel: its diagnostic and its condition's status. Call it
/// once the failure is caught: the diagnostic is formatted in this call's frame, so that the
/// frames under which a failure is thrown hold no diagnostic buffer (a stack limit may be
/// small).
[[noreturn]] void end_run_on_failure(OutputFile& output, const ChannelFailure& failure) noexcept;

/// Ends a run that converted its whole input, from the working thread. An output without a
/// record is emptied first, once the ending is the working thread's: a console event before
/// that leaves an old output as it was, and one after it finds the run complete. A failure of
/// the emptying ends the run with its diagnostic and status; otherwise as end_run(output, {}, 0).
[[noreturn]] void end_run_complete(OutputFile& output) noexcept;

/// Ends the run from whichever thread meets a failure that nothing else handles (the C++
/// runtime's terminate, as when it cannot allocate an exception): writes `text` and ends the
/// process with `status`. A thread that has already claimed the ending ends the process at
/// once; one that finds it claimed by the other waits for the process to end.
[[noreturn]] void end_run_unexpectedly(std::string_view text, int status) noexcept;

/// Claims the end of the run for a console event (the console-event thread); false when the
/// working thread has already claimed it, and the event is then left to end nothing.
bool claim_ending_for_event() noexcept;

/// Ends the run on a console event, once claim_ending_for_event() has claimed it: shuts the
/// I/O gate, waiting for a record write to a regular file in progress (to a device: a second
/// at most), writes the notice `text` and ends the process with `status`.
[[noreturn]] void end_claimed_run_on_event(std::string_view text, int status) noexcept;

/// Parks the calling thread, the working thread, while the console-event thread ends the
/// process. Console signals are blocked in the working thread, so nothing wakes it.
[[noreturn]] void wait_for_process_end() noexcept;

}  // namespace vorda
