// SPDX-License-Identifier: MIT
#include "files/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vorda {

void InputFile::open() {
  // Reading only: a named pipe as the input then reaches its end when its writer is done,
  // and a file on a layered file system is not copied up to be opened.
  const int fd = open_file(O_RDONLY | O_CLOEXEC | O_NOCTTY);
  const struct stat status = file_status(fd);
  // A directory opens for reading; it is refused as an open for writing would refuse it.
  if (S_ISDIR(status.st_mode)) {
    ::close(fd);
    fail(open_failure_condition(EISDIR), EISDIR);
  }
  lock_whole_file(fd, F_RDLCK);
  adopt(fd, status);
}

std::ptrdiff_t InputFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd(), buffer, size);
    if (n >= 0) return n;
    if (errno != EINTR) return -errno;
  }
}

}  // namespace vorda
