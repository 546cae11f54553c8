// SPDX-License-Identifier: MIT
#include "run_ending.hpp"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "channel.hpp"
#include "condition.hpp"
#include "diagnostics.hpp"
#include "io_gate.hpp"

namespace vorda {
namespace {

Channel* g_input = nullptr;
Channel* g_output = nullptr;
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

// Closes the channels (once: only the thread that claimed the ending gets here) and ends the
// process. _exit, not exit: the other thread is still alive, and static destructors must not
// run under it.
[[noreturn]] void close_and_exit(int status) noexcept {
  if (g_input != nullptr) g_input->close();
  if (g_output != nullptr) g_output->close();
  ::_exit(status);
}

}  // namespace

void register_channels(Channel& input, Channel& output) noexcept {
  g_input = &input;
  g_output = &output;
}

void wait_for_process_end() noexcept {
  for (;;) ::pause();
}

void end_run(std::string_view text, int status) noexcept {
  if (!claim_ending()) wait_for_process_end();  // the console-event thread is ending it
  write_diagnostic(text);
  close_and_exit(status);
}

void end_run_unexpectedly(std::string_view text, int status) noexcept {
  if (t_ending_claimed_here) ::_exit(status);  // this thread's ending itself failed
  end_run(text, status);
}

void end_run_normally() noexcept {
  if (!claim_ending()) wait_for_process_end();  // the console-event thread is ending it
  // A run without a record leaves the output empty. Only now that the ending is this thread's:
  // an event before the claim leaves an old file as it was, and one after it finds the run
  // complete.
  if (g_output != nullptr && !g_output->has_written()) {
    try {
      g_output->finish_empty_run();
    } catch (const ChannelFailure& failure) {
      write_diagnostic(failure_text(failure));
      close_and_exit(exit_status(failure.condition()));
    } catch (...) {
      write_diagnostic(system_text(ENOMEM));  // the failure's report could not be made
      close_and_exit(system_failure_status);
    }
  }
  if (g_input != nullptr) g_input->close();
  if (g_output != nullptr) {
    // Some file systems report a lost write only when the file is closed.
    if (const int error = g_output->close(); error != 0) {
      write_diagnostic(
          failure_text(Condition::write_error, g_output->unit(), g_output->path(), error));
      ::_exit(exit_status(Condition::write_error));
    }
  }
  ::_exit(0);
}

void end_run_on_event(std::string_view text, int status) noexcept {
  if (!claim_ending()) return;  // the working thread is already ending the run
  // Closed before the notice is out: a record write to a regular file in progress finishes
  // first, and none starts after it, so whoever reads the notice may rely on the file.
  io_gate.close();
  write_diagnostic(text);
  close_and_exit(status);
}

}  // namespace vorda
