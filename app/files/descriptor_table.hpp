// SPDX-License-Identifier: MIT
// The working thread's own table of file descriptors.
#pragma once

namespace vorda {

/// Gives the calling thread (the working thread) a descriptor table of its own, a copy of the
/// one it shares with the console-event thread. Call once the channels are open.
///
/// While two threads share a descriptor table, the system takes and drops a reference to the
/// open file around every read and write of either thread, so that a close by the other cannot
/// pull the file away mid-call; with a table of its own, the working thread's calls skip that.
/// The console-event thread keeps the shared table with the channels in it: when an event ends
/// the run, it closes its own descriptors of them, and the end of the process a moment later
/// closes the working thread's copies. Refused only where a sandbox forbids it; the shared
/// table then stays, at a small cost.
void use_private_descriptor_table() noexcept;

}  // namespace vorda
