#include "run_ending.hpp"

#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "channel.hpp"

namespace vorda {
namespace {

Channel* g_input = nullptr;
Channel* g_output = nullptr;
std::atomic<bool> g_ending_claimed{false};
std::atomic<bool> g_claimed_by_event{false};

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

// Waits for the thread that is ending the run to end the process. Console signals are
// blocked in the working thread, so nothing wakes it.
[[noreturn]] void park() noexcept {
  for (;;) ::pause();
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

void IoGate::lock() noexcept {
  mutex_.lock();
  if (g_claimed_by_event.load(std::memory_order_acquire)) {
    mutex_.unlock();
    park();
  }
}

IoGate& io_gate() noexcept {
  static IoGate gate;
  return gate;
}

void register_channels(Channel& input, Channel& output) noexcept {
  g_input = &input;
  g_output = &output;
}

void end_run(std::string_view text, int status) noexcept {
  if (!claim_ending()) park();
  // Never unlocked: the process ends while holding it.
  io_gate().take_for_ending();
  write_all(STDERR_FILENO, text);
  close_and_exit(status);
}

void end_run_on_event(std::string_view text, int status) noexcept {
  if (!claim_ending()) return;  // the working thread is already ending the run
  g_claimed_by_event.store(true, std::memory_order_release);
  write_all(STDERR_FILENO, text);
  io_gate().take_for_ending();  // a read or write in progress finishes first
  close_and_exit(status);
}

}  // namespace vorda
