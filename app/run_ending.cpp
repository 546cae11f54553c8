#include "run_ending.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

#include "channel.hpp"
#include "io_gate.hpp"

namespace vorda {
namespace {

Channel* g_input = nullptr;
Channel* g_output = nullptr;
std::atomic<bool> g_ending_claimed{false};

void write_all(int fd, std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // nowhere left to report to
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool claim_ending() noexcept {
  bool expected = false;
  return g_ending_claimed.compare_exchange_strong(expected, true);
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
  // Inside the gate: an event that arrives meanwhile either finds the channels made known,
  // or keeps this thread from making them known.
  std::lock_guard lock(io_gate);
  g_input = &input;
  g_output = &output;
}

void end_run(std::string_view text, int status) noexcept {
  if (!claim_ending()) wait_for_process_end();  // the console-event thread is ending it
  // The console-event thread touches no channel from here on: no gate is needed.
  write_all(STDERR_FILENO, text);
  close_and_exit(status);
}

void end_run_on_event(std::string_view text, int status) noexcept {
  if (!claim_ending()) return;  // the working thread is already ending the run
  // Closed before the notice is out: whoever reads the notice may rely on the run having
  // started its last read or write.
  io_gate.close();
  write_all(STDERR_FILENO, text);
  io_gate.wait_until_idle();  // a read or write in progress finishes first
  close_and_exit(status);
}

}  // namespace vorda
