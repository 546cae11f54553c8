// The one way a run ends, whoever ends it.
//
// The working thread and the console-event thread both end the run here. Every read, write
// and cut on a channel holds the I/O gate; the ending takes the gate and never gives it
// back, so a record being written when the run ends is finished first, and after the ending
// has begun no thread starts another read or write. Only the first thread to take the gate
// writes its text and closes the channels, so they are closed exactly once.
#pragma once

#include <mutex>
#include <string_view>

namespace vorda {

class Channel;

/// The gate that every system call on a channel holds.
std::mutex& io_gate() noexcept;

/// Makes the channels known to the ending, which closes those that are open.
void register_channels(Channel& input, Channel& output) noexcept;

/// Takes the I/O gate for good, writes `text` to the standard error stream, closes every
/// open channel and ends the process with `status`. A thread that arrives while another
/// thread is ending the run waits here until the process is gone.
[[noreturn]] void end_run(std::string_view text, int status) noexcept;

}  // namespace vorda
