#include "channel.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "io_gate.hpp"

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

// Writes at `offset`, the end of what the run has written, without moving the file position:
// the run keeps the offset itself, and a write at an explicit offset spares the system the
// file-position lock it takes for every plain write of a process with more than one thread.
// The system call is made directly where an offset fits one argument: the C library's pwrite
// is a thread cancellation point, which costs two atomic operations around every call, and
// this program cancels no thread. A file without offsets (a pipe, a terminal) is written at
// its current position, as the sequential writes of the run would be.
ssize_t write_at(int fd, const char* data, std::size_t size, off_t offset) {
  ssize_t n;
  if constexpr (sizeof(off_t) <= sizeof(long))
    n = ::syscall(SYS_pwrite64, fd, data, size, offset);
  else
    n = ::pwrite(fd, data, size, offset);
  if (n < 0 && errno == ESPIPE) return ::write(fd, data, size);
  return n;
}

}  // namespace

Channel::Channel(int unit, std::string_view name)
    : unit_(unit), name_(name), path_(full_path(name)) {}

Channel::~Channel() {
  close();
}

void Channel::fail(Condition condition, int error) {
  if (error != 0) saved_error_ = error;
  throw ChannelFailure(condition, *this);
}

void Channel::open(bool create) {
  std::lock_guard lock(io_gate);
  const int create_flag = create ? O_CREAT : 0;
  int fd = ::open(name_.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | create_flag, 0666);
  bool read_only = false;
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // Refused for writing: the same open once more, for reading only.
    fd = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | create_flag, 0666);
    read_only = true;
  }
  if (fd < 0) {
    const int error = errno;
    fail(open_failure_condition(error), error);
  }

  // Others may read the file but not write it while the run holds it. The lock belongs to
  // this open file description, so it also conflicts with this process's other channel:
  // an output that is a link to the input is refused instead of overwriting it.
  struct flock whole_file = {};
  whole_file.l_type = read_only ? F_RDLCK : F_WRLCK;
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
  // Only a regular file has a length to cut: a device or a pipe ("vorda.xy" linked to
  // /dev/null, a named pipe read by another program) takes the records as they come.
  struct stat status;
  fd_ = fd;
  read_only_ = read_only;
  regular_ = ::fstat(fd, &status) != 0 || S_ISREG(status.st_mode);
}

std::ptrdiff_t Channel::read(char* buffer, std::size_t size) {
  std::lock_guard lock(io_gate);
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return n;
    if (errno != EINTR) {
      saved_error_ = errno;
      return -1;
    }
  }
}

void Channel::write_record(const char* data, std::size_t size) {
  if (read_only_) fail(Condition::write_to_read_only, 0);
  std::lock_guard lock(io_gate);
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
    if (done > 0 && regular_ && ::ftruncate(fd_, written_) != 0) {
      // The write's error is the one reported; the cut is all that could be done.
    }
    fail(Condition::write_error, error);
  }
  written_ += static_cast<off_t>(size);
  if (awaiting_first_write_) {
    // The first record replaces whatever the file held before.
    if (regular_ && ::ftruncate(fd_, written_) != 0) fail(Condition::write_error, errno);
    awaiting_first_write_ = false;
  }
}

void Channel::finish_empty_run() {
  std::lock_guard lock(io_gate);
  struct stat status;
  if (::fstat(fd_, &status) != 0) fail(Condition::write_error, errno);
  if (!regular_ || status.st_size == 0) return;
  if (read_only_) fail(Condition::write_to_read_only, 0);
  if (::ftruncate(fd_, 0) != 0) fail(Condition::write_error, errno);
}

void Channel::close() noexcept {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace vorda
