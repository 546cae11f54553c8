// SPDX-License-Identifier: MIT
// The one way a run ends, whoever ends it.
//
// The working thread ends the run normally or on a failure; the console-event thread ends it
// on an event. Whichever claims the ending first is the only one to write a text and close
// the channels, so they are closed exactly once and no second diagnostic follows the first.
//
// An event closes the I/O gate before it closes the channels: a record write to a regular
// file in progress, with its cut or restore, is finished first, so a record is in the output
// whole or not at all. A read, an open or a write to a pipe or a device in progress is
// abandoned: the process ends under it.
#pragma once

#include <string_view>

namespace vorda {

class Channel;

/// Makes the channels known to the ending, which closes those that are open.
void register_channels(Channel& input, Channel& output) noexcept;

/// Ends the run from the working thread: writes `text` to the standard error stream, closes
/// every open channel and ends the process with `status`. When a console event has already
/// claimed the ending, writes nothing and waits for the process to end.
[[noreturn]] void end_run(std::string_view text, int status) noexcept;

/// Ends the run from whichever thread meets a failure that nothing else handles (the C++
/// runtime's terminate, as when it cannot allocate an exception): as end_run, except that a
/// thread that has already claimed the ending ends the process at once with `status`.
[[noreturn]] void end_run_unexpectedly(std::string_view text, int status) noexcept;

/// Ends a run that converted its whole input: closes the channels and ends the process with
/// status 0, or, when closing the output reports an error (a file system that reports a full
/// disk only then), with the diagnostic and status of an error during write.
[[noreturn]] void end_run_normally() noexcept;

/// Ends the run on a console event: waits for a record write to a regular file in progress,
/// writes the notice `text`, closes every open channel and ends the process with `status`. Returns
/// only when the working thread has already claimed the ending.
void end_run_on_event(std::string_view text, int status) noexcept;

/// Parks the calling thread, the working thread, while the console-event thread ends the
/// process. Console signals are blocked in the working thread, so nothing wakes it.
[[noreturn]] void wait_for_process_end() noexcept;

}  // namespace vorda
