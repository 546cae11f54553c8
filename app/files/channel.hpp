// SPDX-License-Identifier: MIT
// A channel: one of the two files of a conversion run, with its unit number and the full
// path shown in diagnostics. What the input and the output share: the name, the open
// descriptor, the file it is open on, the lock, and the close. Only the working thread uses a
// channel.
//
// Each file is locked whole (open-file-description locks), so that other processes may read
// it but not write it while the run holds it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string_view>

#include "files/channel_failure.hpp"
#include "files/condition.hpp"

namespace vorda {

/// Which file an open file is, whatever name leads to it: its device and inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
};

/// The identity of the file that `status` describes.
inline FileIdentity identity_of(const struct stat& status) noexcept {
  return {status.st_dev, status.st_ino};
}

/// Whether two identities are those of one and the same file.
constexpr bool same_file(const FileIdentity& a, const FileIdentity& b) noexcept {
  return a.device == b.device && a.inode == b.inode;
}

class Channel {
 public:
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  /// Longest full path a channel shows; a longer one is replaced by the bare name.
  static constexpr std::size_t max_path_length = 255;

  int unit() const noexcept { return unit_; }
  /// The current directory joined with the name, or the bare name when that would be longer
  /// than 255 characters (or the current directory cannot be named).
  std::string_view path() const noexcept { return path_; }
  /// The unit number and the full path, as a failure on this channel carries them; valid as
  /// long as the channel.
  ChannelName name() const noexcept { return {unit_, path_}; }

  /// Whether a file is open on the channel.
  bool is_open() const noexcept { return fd_ >= 0; }

  /// The identity of the open file; meaningful only while is_open().
  const FileIdentity& identity() const noexcept { return identity_; }

  /// The status of the open file into `status`; nullptr when nothing is open or it fails.
  const struct stat* status(struct stat& status) const noexcept;

  /// Closes the channel if it is open. Writes and cuts nothing.
  /// @return the system error of the close, 0 when it succeeded or nothing was open. An
  ///   interrupted close is not repeated: the descriptor is gone either way.
  int close() noexcept;

 protected:
  /// Allocates nothing: the name and the full path live in buffers of the channel's own, so
  /// that setting up a run cannot fail for want of memory before it can report.
  /// @param unit the channel number shown in diagnostics (1 input, 2 output).
  /// @param name the file name, relative to the current directory; at most
  ///   `max_path_length` characters (a longer one is cut there).
  Channel(int unit, std::string_view name) noexcept;
  /// Closes the file if it is still open; a close error is lost here.
  ~Channel();

  int fd() const noexcept { return fd_; }
  const char* file_name() const noexcept { return name_; }

  /// Throws the failure `condition` on this channel, caused by the system error `error` (0
  /// for none).
  [[noreturn]] void fail(Condition condition, int error) const;
  /// Throws the failure `condition` on this channel for vorda's own reason `refusal`.
  [[noreturn]] void refuse(Condition condition, Refusal refusal) const;
  /// Opens the channel's file with `flags`; fails with the condition for the system's reason.
  int open_file(int flags) const;
  /// The status of the open file `fd`; closes it and fails with open failure when none.
  struct stat file_status(int fd) const;
  /// Locks the open file `fd` whole with a lock of `type` (F_RDLCK, F_WRLCK); closes it and
  /// fails with open failure when another holds a conflicting lock. On a file system that
  /// keeps no locks the file is used unlocked.
  void lock_whole_file(int fd, short type) const;
  /// Makes the open file `fd` the channel's.
  void adopt(int fd, const struct stat& status) noexcept;

 private:
  int unit_;
  char name_[max_path_length + 1];
  char path_[max_path_length + 1];
  int fd_ = -1;
  FileIdentity identity_;
};

}  // namespace vorda
