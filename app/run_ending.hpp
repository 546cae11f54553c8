// The one way a run ends, whoever ends it.
//
// The working thread ends the run normally or on a failure; the console-event thread ends it
// on an event. Whichever claims the ending first is the only one to write a text and close
// the channels, so they are closed exactly once and no second diagnostic follows the first.
//
// Every system call on a channel passes the I/O gate. An event closes the gate before it
// closes the channels, so a read or write in progress is finished first and a record is in
// the output whole or not at all; the working thread starts no further read or write.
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

/// Ends the run on a console event: writes the notice `text` at once, waits for a read or
/// write in progress, closes every open channel and ends the process with `status`. Returns
/// only when the working thread has already claimed the ending.
void end_run_on_event(std::string_view text, int status) noexcept;

}  // namespace vorda
