#include "run_ending.hpp"

#include <unistd.h>

#include <cerrno>

#include "channel.hpp"

namespace vorda {
namespace {

Channel* g_input = nullptr;
Channel* g_output = nullptr;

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

}  // namespace

std::mutex& io_gate() noexcept {
  static std::mutex gate;
  return gate;
}

void register_channels(Channel& input, Channel& output) noexcept {
  g_input = &input;
  g_output = &output;
}

void end_run(std::string_view text, int status) noexcept {
  // Never unlocked: the process ends while holding it. _exit, not exit: the other thread is
  // still alive, and static destructors must not run under it.
  io_gate().lock();
  write_all(STDERR_FILENO, text);
  if (g_input != nullptr) g_input->close();
  if (g_output != nullptr) g_output->close();
  ::_exit(status);
}

}  // namespace vorda
