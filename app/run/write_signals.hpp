// SPDX-License-Identifier: MIT
// The signals that a write itself raises: SIGPIPE, when the reader of a pipe has gone, and
// SIGXFSZ, when a file reaches the size limit. Both are ignored wherever vorda writes, so that
// the write fails with the system's reason ("Broken pipe", "File too large") and the program
// reports it with a status of its own, instead of ending in silence with the signal's.
#pragma once

namespace vorda {

/// Ignores SIGPIPE and SIGXFSZ for the rest of the process.
void ignore_write_signals() noexcept;

}  // namespace vorda
