// SPDX-License-Identifier: MIT
#include "files/channel.hpp"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

namespace vorda {
namespace {

// Longest full path a channel shows; a longer one is replaced by the bare name.
constexpr std::size_t kMaxPathLength = 255;

std::string full_path(std::string_view name) {
  char directory[PATH_MAX];
  if (::getcwd(directory, sizeof directory) == nullptr) return std::string(name);
  std::string path(directory);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  if (path.size() > kMaxPathLength) return std::string(name);
  return path;
}

}  // namespace

Channel::Channel(int unit, std::string_view name)
    : unit_(unit), name_(name), path_(full_path(name)) {}

Channel::~Channel() {
  close();
}

void Channel::fail(Condition condition, int error) const {
  throw ChannelFailure(condition, name(), error);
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
  const int fd = ::open(name_.c_str(), flags, 0666);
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
