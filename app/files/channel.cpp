// SPDX-License-Identifier: MIT
#include "channel.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "io_gate.hpp"

namespace vorda {
namespace {

// Copies `text` into `buffer` of `size` bytes, cut to fit, and ends it with a NUL.
void copy_text(std::string_view text, char* buffer, std::size_t size) noexcept {
  const std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// The current directory joined with `name` into `path` (`size` bytes), or the bare name when
// the joined path would not fit or the current directory cannot be named.
void full_path(const char* name, char* path, std::size_t size) noexcept {
  char directory[PATH_MAX];
  if (::getcwd(directory, sizeof directory) != nullptr) {
    const std::size_t directory_length = std::strlen(directory);
    const bool slash = directory_length > 0 && directory[directory_length - 1] == '/';
    const std::size_t name_length = std::strlen(name);
    const std::size_t length = directory_length + (slash ? 0 : 1) + name_length;
    if (directory_length > 0 && length < size) {
      std::memcpy(path, directory, directory_length);
      if (!slash) path[directory_length] = '/';
      std::memcpy(path + length - name_length, name, name_length + 1);
      return;
    }
  }
  copy_text(name, path, size);
}

// Writes at `offset` without moving the file position: the run keeps the offset itself. The
// system call is made directly where an offset fits one argument: the C library's pwrite is a
// thread cancellation point, which costs two atomic operations around every call, and this
// program cancels no thread.
ssize_t write_at(int fd, const char* data, std::size_t size, off_t offset) {
  if constexpr (sizeof(off_t) <= sizeof(long))
    return ::syscall(SYS_pwrite64, fd, data, size, offset);
  else
    return ::pwrite(fd, data, size, offset);
}

}  // namespace

Channel::Channel(int unit, std::string_view name) noexcept : unit_(unit) {
  copy_text(name, name_, sizeof name_);
  full_path(name_, path_, sizeof path_);
}

Channel::~Channel() {
  close();
}

void Channel::fail(Condition condition, int error) {
  throw ChannelFailure(condition, name(), error);
}

bool Channel::is_file(const struct stat& status) const noexcept {
  return fd_ >= 0 && status.st_dev == device_ && status.st_ino == inode_;
}

const struct stat* Channel::status(struct stat& status) const noexcept {
  const int fd = fd_;
  return fd >= 0 && ::fstat(fd, &status) == 0 ? &status : nullptr;
}

// Others may read the file but not write it while the run holds it. The lock belongs to the
// open file description, so it also conflicts with this process's other channel: an output
// that is a link to the input is refused instead of overwriting it.
void Channel::lock_whole_file(int fd, short type) {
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

int Channel::open_file(int flags) {
  const int fd = ::open(name_, flags, 0666);
  if (fd < 0) {
    const int error = errno;
    fail(open_failure_condition(error), error);
  }
  return fd;
}

struct stat Channel::file_status(int fd) {
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    fail(Condition::open_failure, error);
  }
  return status;
}

void Channel::adopt(int fd, bool read_only, const struct stat& status) noexcept {
  fd_ = fd;
  read_only_ = read_only;
  // Only a regular file has a length to cut: a device or a pipe ("vorda.xy" linked to
  // /dev/null, a named pipe read by another program) takes the records as they come.
  regular_ = S_ISREG(status.st_mode);
  device_ = status.st_dev;
  inode_ = status.st_ino;
}

void Channel::open_input() {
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
  adopt(fd, true, status);
}

void Channel::open_output(const Channel& input) {
  // A named pipe is opened for writing only, from the start: even a moment's open for reading
  // and writing counts as a writer, and a reader already waiting would take the close that
  // follows for the end of the output and stop before the first record.
  if (struct stat named; ::stat(name_, &named) == 0 && S_ISFIFO(named.st_mode)) {
    const int fd = ::open(name_, O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0) {
      const struct stat status = file_status(fd);
      if (S_ISFIFO(status.st_mode)) {
        lock_whole_file(fd, F_WRLCK);
        adopt(fd, false, status);
        return;
      }
      ::close(fd);  // no longer a named pipe: opened below as whatever it is now
    } else if (errno != EACCES && errno != EPERM && errno != EROFS) {
      const int error = errno;
      fail(open_failure_condition(error), error);
    }
  }
  // Not blocking: opening a named pipe for reading only, or for reading and writing, must not
  // wait for a writer. Blocking is set again below, once the kind of file is known.
  constexpr int flags = O_CLOEXEC | O_NOCTTY | O_CREAT | O_NONBLOCK;
  int fd = ::open(name_, O_RDWR | flags, 0666);
  bool read_only = false;
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // Refused for writing: the same open once more, for reading only.
    fd = open_file(O_RDONLY | flags);
    read_only = true;
  } else if (fd < 0) {
    const int error = errno;
    fail(open_failure_condition(error), error);
  }
  struct stat status = file_status(fd);
  if (S_ISFIFO(status.st_mode) && !read_only) {
    // A named pipe is written only: the run waits for its reader as any writer does, and a
    // reader that goes away fails the next write instead of letting the pipe keep records
    // that nobody will read.
    ::close(fd);
    fd = open_file(O_WRONLY | O_CLOEXEC | O_NOCTTY);
    status = file_status(fd);
  } else {
    const int file_flags = ::fcntl(fd, F_GETFL);
    if (file_flags >= 0) (void)::fcntl(fd, F_SETFL, file_flags & ~O_NONBLOCK);
  }
  lock_whole_file(fd, read_only ? F_RDLCK : F_WRLCK);
  // Where the file system keeps no locks, an output that is the input is still refused. An
  // output that may only be read cannot harm the input, as its read lock does not.
  if (!read_only && S_ISREG(status.st_mode) && input.is_file(status)) {
    ::close(fd);
    fail(Condition::open_failure, 0);
  }
  adopt(fd, read_only, status);
}

std::ptrdiff_t Channel::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return n;
    if (errno != EINTR) return -errno;
  }
}

void Channel::write_record(const char* data, std::size_t size) {
  if (read_only_) fail(Condition::write_to_read_only, 0);
  if (!regular_) {
    // A pipe or a device: written outside the gate, since a reader that stops reading would
    // otherwise keep a console event from ending the run.
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::write(fd_, data + done, size - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        fail(Condition::write_error, n < 0 ? errno : EIO);
      }
    }
    awaiting_first_write_ = false;
    return;
  }
  std::lock_guard lock(io_gate);
  if (awaiting_first_write_) {
    write_first_record(data, size);
    return;
  }
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write_at(fd_, data + done, size - done, written_ + static_cast<off_t>(done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n < 0 ? errno : EIO;
    // A record is in the file whole or not at all: take back the part that was written.
    if (done > 0 && ::ftruncate(fd_, written_) != 0) {
      // The write's error is the one reported; the cut is all that could be done.
    }
    fail(Condition::write_error, error);
  }
  written_ += static_cast<off_t>(size);
}

// The first record of a run goes to the start of the file and then cuts the file behind
// itself. Until that cut the old file must survive a failure: the bytes the record may
// overwrite are read first, and a write or cut that fails writes them back and gives the
// file its old length again.
void Channel::write_first_record(const char* data, std::size_t size) {
  struct stat status;
  if (::fstat(fd_, &status) != 0) fail(Condition::write_error, errno);
  const off_t old_length = status.st_size;
  std::string old_bytes(static_cast<std::size_t>(std::min<off_t>(old_length, off_t(size))), '\0');
  std::size_t kept = 0;
  while (kept < old_bytes.size()) {
    const ssize_t n =
        ::pread(fd_, old_bytes.data() + kept, old_bytes.size() - kept, static_cast<off_t>(kept));
    if (n > 0) {
      kept += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      break;  // what could not be read cannot be restored; the write may still succeed
    }
  }
  // Writes back what the record overwrote and cuts off what it added. Best effort: the run
  // ends with the write's error whatever this achieves.
  const auto restore = [&](std::size_t overwritten) {
    const std::size_t back = std::min(overwritten, kept);
    for (std::size_t done = 0; done < back;) {
      const ssize_t n =
          write_at(fd_, old_bytes.data() + done, back - done, static_cast<off_t>(done));
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    if (static_cast<off_t>(overwritten) > old_length) (void)::ftruncate(fd_, old_length);
  };

  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write_at(fd_, data + done, size - done, static_cast<off_t>(done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n < 0 ? errno : EIO;
    if (done > 0) restore(done);
    fail(Condition::write_error, error);
  }
  // The first record replaces whatever the file held before.
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    const int error = errno;
    restore(size);
    fail(Condition::write_error, error);
  }
  written_ = static_cast<off_t>(size);
  awaiting_first_write_ = false;
}

void Channel::finish_empty_run() {
  struct stat status;
  if (::fstat(fd_, &status) != 0) fail(Condition::write_error, errno);
  if (!regular_ || status.st_size == 0) return;
  if (read_only_) fail(Condition::write_to_read_only, 0);
  if (::ftruncate(fd_, 0) != 0) fail(Condition::write_error, errno);
}

int Channel::close() noexcept {
  const int fd = fd_.exchange(-1);
  if (fd < 0) return 0;
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace vorda
