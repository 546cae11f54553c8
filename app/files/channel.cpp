// SPDX-License-Identifier: MIT
#include "files/channel.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorda {
namespace {

// Copies `text` into `buffer` of `size` bytes, cut to fit, and ends it with a NUL.
void copy_text(std::string_view text, char* buffer, std::size_t size) noexcept {
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// The current directory joined with `name` into `path` (`size` bytes), or the bare name when
// the joined path would not fit or the current directory cannot be named. The directory is
// named straight into `path`, so that no buffer of PATH_MAX bytes lands on a stack that may be
// small: a directory too long for `path` fails there, as its joined path would.
void full_path(const char* name, char* path, std::size_t size) noexcept {
  if (::getcwd(path, size) != nullptr) {
    const std::size_t directory_length = std::strlen(path);
    const bool slash = directory_length > 0 && path[directory_length - 1] == '/';
    const std::size_t name_length = std::strlen(name);
    const std::size_t length = directory_length + (slash ? 0 : 1) + name_length;
    if (directory_length > 0 && length < size) {
      if (!slash) path[directory_length] = '/';
      std::memcpy(path + length - name_length, name, name_length + 1);
      return;
    }
  }
  copy_text(name, path, size);
}

}  // namespace

Channel::Channel(int unit, std::string_view name) noexcept : unit_(unit) {
  copy_text(name, name_, sizeof name_);
  full_path(name_, path_, sizeof path_);
}

Channel::~Channel() {
  close();
}

void Channel::fail(Condition condition, int error) const {
  throw ChannelFailure(condition, name(), error);
}

void Channel::refuse(Condition condition, Refusal refusal) const {
  throw ChannelFailure(condition, name(), 0, refusal);
}

const struct stat* Channel::status(struct stat& status) const noexcept {
  return fd_ >= 0 && ::fstat(fd_, &status) == 0 ? &status : nullptr;
}

// The lock belongs to the open file description, so it also conflicts with this process's
// other channel: an output that is a link to the input is refused instead of overwriting it.
void Channel::lock_whole_file(int fd, short type) const {
  struct flock whole_file = {};
  whole_file.l_type = type;
  whole_file.l_whence = SEEK_SET;
  whole_file.l_start = 0;
  whole_file.l_len = 0;
  if (::fcntl(fd, F_OFD_SETLK, &whole_file) != 0) {
    const int error = errno;
    if (error == EAGAIN || error == EACCES) {
      ::close(fd);
      fail(Condition::open_failure, error);
    }
    // Any other refusal means the file system keeps no locks: the file is used unlocked.
  }
}

int Channel::open_file(int flags) const {
  const int fd = ::open(name_, flags, 0666);
  if (fd < 0) {
    const int error = errno;
    fail(open_failure_condition(error), error);
  }
  return fd;
}

struct stat Channel::file_status(int fd) const {
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    fail(Condition::open_failure, error);
  }
  return status;
}

void Channel::adopt(int fd, const struct stat& status) noexcept {
  fd_ = fd;
  identity_ = identity_of(status);
}

int Channel::close() noexcept {
  const int fd = fd_;
  if (fd < 0) return 0;
  fd_ = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace vorda
