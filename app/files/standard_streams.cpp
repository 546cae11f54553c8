// SPDX-License-Identifier: MIT
#include "files/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vorda {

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

int detach_standard_streams(std::initializer_list<const struct stat*> files) noexcept {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (!is_data_file(fd, files)) continue;
    const int null_fd = ::open("/dev/null", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (null_fd < 0) return errno;
    const int result = ::dup2(null_fd, fd);
    const int error = errno;
    ::close(null_fd);
    if (result < 0) return error;
  }
  return 0;
}

const struct stat* regular_file_status(const char* name, struct stat& status) noexcept {
  return ::stat(name, &status) == 0 && S_ISREG(status.st_mode) ? &status : nullptr;
}

}  // namespace vorda
