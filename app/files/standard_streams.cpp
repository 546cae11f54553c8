// SPDX-License-Identifier: MIT
#include "files/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vorda {
namespace {

// Puts `replacement` in place of descriptor `fd` and closes it.
// @return 0, or the system error of the replacement.
int replace_descriptor(int fd, int replacement) noexcept {
  const int result = ::dup2(replacement, fd);
  const int error = errno;
  ::close(replacement);
  return result < 0 ? error : 0;
}

}  // namespace

int fill_closed_standard_streams() noexcept {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free descriptor: this one, since every lower one is open.
    const int null_fd = ::open("/dev/null", O_RDWR | O_NOCTTY);
    if (null_fd < 0) return errno;
    if (null_fd != fd) {
      ::close(null_fd);
      return EBADF;
    }
  }
  return 0;
}

bool is_data_file(int fd, std::initializer_list<const struct stat*> files) noexcept {
  struct stat stream;
  if (::fstat(fd, &stream) != 0) return false;
  if (!S_ISREG(stream.st_mode) && !S_ISFIFO(stream.st_mode)) return false;
  for (const struct stat* file : files)
    if (file != nullptr && file->st_dev == stream.st_dev && file->st_ino == stream.st_ino)
      return true;
  return false;
}

int silence_standard_error(std::initializer_list<const struct stat*> files) noexcept {
  if (!is_data_file(STDERR_FILENO, files)) return 0;
  // A path-only descriptor of the file behind descriptor 2: a write to it fails, and
  // /proc/self/fd/2 still leads to the file.
  int quiet_fd = ::open("/proc/self/fd/2", O_PATH | O_CLOEXEC);
  if (quiet_fd < 0) quiet_fd = ::open("/dev/null", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (quiet_fd < 0) return errno;
  return replace_descriptor(STDERR_FILENO, quiet_fd);
}

int detach_standard_error(std::initializer_list<const struct stat*> files) noexcept {
  if (!is_data_file(STDERR_FILENO, files)) return 0;
  const int null_fd = ::open("/dev/null", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (null_fd < 0) return errno;
  return replace_descriptor(STDERR_FILENO, null_fd);
}

const struct stat* regular_file_status(const char* name, struct stat& status) noexcept {
  return ::stat(name, &status) == 0 && S_ISREG(status.st_mode) ? &status : nullptr;
}

}  // namespace vorda
