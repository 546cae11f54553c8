// SPDX-License-Identifier: MIT
#include "files/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>

#include "files/io_gate.hpp"
#include "files/shared_directory_links.hpp"

namespace vorda {

namespace {

// A link under the name, opened without following links, where the look before the open found
// none: planted since.
struct LinkPlanted {};

}  // namespace

// A link under the name in a shared directory is looked at first (shared_directory_links.hpp).
// A name that was no link is opened without following one, so that a link planted between
// the look and the open is not followed either: it is looked at in its turn, once. A name that
// keeps turning into a link is a link that may not be followed.
void OutputFile::open(const FileIdentity& input) {
  for (int look = 0; look < 2; ++look) {
    const LinkRule rule = link_rule(file_name());
    if (rule == LinkRule::refuse) break;
    try {
      open_name(input, rule == LinkRule::no_follow ? O_NOFOLLOW : 0);
      return;
    } catch (const LinkPlanted&) {
      // Looked at again.
    }
  }
  refuse(Condition::permission_denied, Refusal::foreign_link);
}

int OutputFile::open_as(int flags, int follow) const {
  const int fd = ::open(file_name(), flags | follow, 0666);
  if (fd < 0 && errno == ELOOP && (follow & O_NOFOLLOW) != 0) throw LinkPlanted{};
  return fd;
}

int OutputFile::open_or_fail(int flags, int follow) const {
  const int fd = open_as(flags, follow);
  if (fd < 0) {
    const int error = errno;
    fail(open_failure_condition(error), error);
  }
  return fd;
}

void OutputFile::open_name(const FileIdentity& input, int follow) {
  // A named pipe is opened for writing only, from the start: even a moment's open for reading
  // and writing counts as a writer, and a reader already waiting would take the close that
  // follows for the end of the output and stop before the first record.
  if (struct stat named; ::stat(file_name(), &named) == 0 && S_ISFIFO(named.st_mode)) {
    const int fd = open_as(O_WRONLY | O_CLOEXEC | O_NOCTTY, follow);
    if (fd >= 0) {
      const struct stat status = file_status(fd);
      if (S_ISFIFO(status.st_mode)) {
        lock_whole_file(fd, F_WRLCK);
        adopt(fd, status);
        regular_ = false;
        pipe_ = true;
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
  int fd = open_as(O_RDWR | flags, follow);
  bool read_only = false;
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // Refused for writing: the same open once more, for reading only.
    fd = open_or_fail(O_RDONLY | flags, follow);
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
    fd = open_or_fail(O_WRONLY | O_CLOEXEC | O_NOCTTY, follow);
    status = file_status(fd);
  } else {
    const int file_flags = ::fcntl(fd, F_GETFL);
    if (file_flags >= 0) (void)::fcntl(fd, F_SETFL, file_flags & ~O_NONBLOCK);
  }
  lock_whole_file(fd, read_only ? F_RDLCK : F_WRLCK);
  // Where the file system keeps no locks, an output that is the input is still refused. An
  // output that may only be read cannot harm the input, as its read lock does not.
  if (!read_only && S_ISREG(status.st_mode) && same_file(identity_of(status), input)) {
    ::close(fd);
    fail(Condition::open_failure, 0);
  }
  adopt(fd, status);
  read_only_ = read_only;
  // Only a regular file has a length to cut: a device or a pipe ("vorda.xy" linked to
  // /dev/null, a named pipe read by another program) takes the records as they come.
  regular_ = S_ISREG(status.st_mode);
  pipe_ = S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
  if (!regular_ && !pipe_) io_gate.bound_wait_for_device();
}

void OutputFile::write_record(const char* data, std::size_t size) {
  if (read_only_) fail(Condition::write_to_read_only, 0);
  if (pipe_) {
    // A pipe: written outside the gate, since a reader that stops reading would otherwise
    // keep a console event from ending the run; it takes the record whole or not at all.
    write_whole(data, size);
    return;
  }
  if (!regular_) {
    // A device (a terminal): through the gate, so that an event waits a moment for the rest
    // of the record, which may go out in pieces.
    std::lock_guard lock(io_gate);
    write_whole(data, size);
    return;
  }
  std::lock_guard lock(io_gate);
  if (awaiting_first_write_) {
    write_first_record(data, size);
    return;
  }
  write_at_end(data, size);
}

void OutputFile::write_whole(const char* data, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd(), data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      fail(Condition::write_error, n < 0 ? errno : EIO);
    }
  }
  awaiting_first_write_ = false;
}

void OutputFile::write_at_end(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd(), data + done, size - done, written_ + static_cast<off_t>(done));
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const int error = n < 0 ? errno : EIO;
    // A record is in the file whole or not at all: take back the part that was written.
    if (done > 0 && ::ftruncate(fd(), written_) != 0) {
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
void OutputFile::write_first_record(const char* data, std::size_t size) {
  struct stat status;
  if (::fstat(fd(), &status) != 0) fail(Condition::write_error, errno);
  const off_t old_length = status.st_size;
  std::string old_bytes(static_cast<std::size_t>(std::min<off_t>(old_length, off_t(size))), '\0');
  std::size_t kept = 0;
  while (kept < old_bytes.size()) {
    const ssize_t n =
        ::pread(fd(), old_bytes.data() + kept, old_bytes.size() - kept, static_cast<off_t>(kept));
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
          ::pwrite(fd(), old_bytes.data() + done, back - done, static_cast<off_t>(done));
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n == 0 || errno != EINTR) {
        break;
      }
    }
    if (static_cast<off_t>(overwritten) > old_length) (void)::ftruncate(fd(), old_length);
  };

  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd(), data + done, size - done, static_cast<off_t>(done));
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
  if (::ftruncate(fd(), static_cast<off_t>(size)) != 0) {
    const int error = errno;
    restore(size);
    fail(Condition::write_error, error);
  }
  written_ = static_cast<off_t>(size);
  awaiting_first_write_ = false;
}

void OutputFile::finish_empty_run() {
  struct stat status;
  if (::fstat(fd(), &status) != 0) fail(Condition::write_error, errno);
  if (!regular_ || status.st_size == 0) return;
  if (read_only_) fail(Condition::write_to_read_only, 0);
  if (::ftruncate(fd(), 0) != 0) fail(Condition::write_error, errno);
}

}  // namespace vorda
