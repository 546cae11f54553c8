// SPDX-License-Identifier: MIT
#include "run/run_ending.hpp"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "files/condition.hpp"
#include "files/io_gate.hpp"
#include "files/output_file.hpp"
#include "run/diagnostics.hpp"

namespace vorda {
namespace {

std::atomic<bool> g_ending_claimed{false};

// How long a diagnostic waits for room on a standard error stream that nobody reads (a full
// pipe, a stopped terminal) before it is dropped, so that such a stream cannot keep the run
// from ending.
constexpr int kRoomWaitMilliseconds = 1000;

// Writes the text to the standard error stream. A stream that is gone (its reader has left,
// SIGPIPE being ignored) or that takes nothing for a while gets no more of it.
void write_diagnostic(std::string_view text) noexcept {
  while (!text.empty()) {
    struct pollfd stream = {STDERR_FILENO, POLLOUT, 0};
    const int ready = ::poll(&stream, 1, kRoomWaitMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return;  // no room: dropped
    if (ready > 0 && (stream.revents & (POLLERR | POLLNVAL)) != 0) return;
    const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // nowhere left to report to
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

thread_local bool t_ending_claimed_here = false;

bool claim_ending() noexcept {
  bool expected = false;
  t_ending_claimed_here = g_ending_claimed.compare_exchange_strong(expected, true);
  return t_ending_claimed_here;
}

// The rest of end_run, once the working thread has claimed the ending.
[[noreturn]] void finish_run(OutputFile& output, std::string_view text, int status) noexcept {
  write_diagnostic(text);
  const int close_error = output.close();
  if (close_error == 0) ::_exit(status);
  try {
    const Ending closed = output_close_ending(close_error, output.name(), status);
    write_diagnostic(closed.text);
    ::_exit(closed.status);
  } catch (...) {
    // No memory left for the close's diagnostic: the status still tells of the failure.
    ::_exit(status == 0 ? exit_status(Condition::write_error) : status);
  }
}

// finish_run() for a failure on a channel, and for memory that ran out, each with the
// diagnostic in a frame of its own, called once the exception is caught.
[[noreturn, gnu::noinline]] void finish_on_failure(OutputFile& output,
                                                   const ChannelFailure& failure) noexcept {
  finish_run(output, failure_text(failure), exit_status(failure.condition()));
}

[[noreturn, gnu::noinline]] void finish_without_memory(OutputFile& output) noexcept {
  finish_run(output, system_text(ENOMEM), system_failure_status);
}

}  // namespace

Ending output_close_ending(int close_error, const ChannelName& output, int status) {
  if (close_error == 0) return {{}, status};
  return {failure_report(ChannelFailure(Condition::write_error, output, close_error)),
          status == 0 ? exit_status(Condition::write_error) : status};
}

void wait_for_process_end() noexcept {
  for (;;) ::pause();
}

// _exit, not exit: the console-event thread is still alive, and static destructors must not
// run under it.
void end_run(OutputFile& output, std::string_view text, int status) noexcept {
  if (!claim_ending()) wait_for_process_end();  // the console-event thread is ending it
  finish_run(output, text, status);
}

void end_run_on_failure(OutputFile& output, const ChannelFailure& failure) noexcept {
  if (!claim_ending()) wait_for_process_end();  // the console-event thread is ending it
  finish_on_failure(output, failure);
}

void end_run_complete(OutputFile& output) noexcept {
  if (!claim_ending()) wait_for_process_end();  // the console-event thread is ending it
  if (!output.has_written()) {
    try {
      output.finish_empty_run();
    } catch (const ChannelFailure& failure) {
      finish_on_failure(output, failure);
    } catch (...) {
      finish_without_memory(output);
    }
  }
  finish_run(output, {}, 0);
}

void end_run_unexpectedly(std::string_view text, int status) noexcept {
  if (t_ending_claimed_here) ::_exit(status);   // this thread's own ending failed
  if (!claim_ending()) wait_for_process_end();  // the other thread is ending the run
  write_diagnostic(text);
  ::_exit(status);
}

bool claim_ending_for_event() noexcept {
  return claim_ending();
}

void end_claimed_run_on_event(std::string_view text, int status) noexcept {
  // Shut before the notice is out: a record write to a regular file (or, within a second, to
  // a device) in progress finishes first, and none starts after it, so whoever reads the
  // notice may rely on the file.
  io_gate.shut_for_good();
  write_diagnostic(text);
  ::_exit(status);
}

}  // namespace vorda
