// SPDX-License-Identifier: MIT
// A channel: one of the two files of a conversion run, with its unit number and the full
// path shown in diagnostics.
//
// The input is opened for reading only, the output for reading and writing (for writing only
// when it is a named pipe). Each is locked whole (open-file-description locks) so that other
// processes may read it but not write it while the run holds it: a read lock on the input, a
// write lock on the output, so that an output that is the input fails to open. A record
// write to a regular file passes the run's I/O gate.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "byte_source.hpp"
#include "channel_failure.hpp"
#include "condition.hpp"
#include "record_writer.hpp"

namespace vorda {

class Channel final : public ByteSource, public RecordWriter {
 public:
  /// Longest full path a channel shows; a longer one is replaced by the bare name.
  static constexpr std::size_t max_path_length = 255;

  /// Allocates nothing: the name and the full path live in buffers of the channel's own, so
  /// that setting up a run cannot fail for want of memory before it can report.
  /// @param unit the channel number shown in diagnostics (1 input, 2 output).
  /// @param name the file name, relative to the current directory; at most
  ///   `max_path_length` characters (a longer one is cut there).
  Channel(int unit, std::string_view name) noexcept;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel() override;

  int unit() const noexcept { return unit_; }
  /// The current directory joined with the name, or the bare name when that would be longer
  /// than 255 characters (or the current directory cannot be named).
  std::string_view path() const noexcept { return path_; }
  /// The unit number and the full path, as a failure on this channel carries them.
  ChannelName name() const noexcept { return {unit_, path_}; }

  /// Opens the existing file for reading only, with a read lock.
  /// @throws ChannelFailure with the condition for the system's reason; open failure when
  ///   another process writes the file under a lock.
  void open_input();

  /// Opens the file, creating it empty when missing; an existing file is not shortened.
  /// Read-and-write is asked for first; when that is refused for want of access or a
  /// write-protected medium, reading only. A named pipe is opened for writing only, which
  /// waits for its reader. The file gets a write lock (a read lock when only reading was
  /// granted).
  /// @param input the open input channel: an output that is the same file is an open failure,
  ///   also on a file system that keeps no locks.
  /// @throws ChannelFailure with the condition for the system's reason.
  void open_output(const Channel& input);

  /// Whether `status` describes the file open on this channel (same device and inode).
  bool is_file(const struct stat& status) const noexcept;

  /// The status of the open file into `status`; nullptr when nothing is open or it fails.
  const struct stat* status(struct stat& status) const noexcept;

  /// Reads up to `size` bytes; see ByteSource. An interrupted read is repeated.
  std::ptrdiff_t read(char* buffer, std::size_t size) override;

  /// Writes one record, whole, at the end of what this run wrote. The first record cuts the
  /// file just behind itself. A write that fails part-way is cut back off, so the file ends
  /// with the last whole record; when the first record's write fails part-way, the bytes it
  /// overwrote are written back and the file gets its old length, so that it is as it was.
  /// A device or a pipe is written and never cut.
  /// @throws ChannelFailure: write to READONLY file, or error during write.
  void write_record(const char* data, std::size_t size) override;

  /// At the normal end of a run that wrote no record: the file is cut to empty.
  /// @throws ChannelFailure: write to READONLY file (a read-only file that is not empty),
  ///   or error during write.
  void finish_empty_run();

  /// Whether this run has written a record to the channel.
  bool has_written() const noexcept { return !awaiting_first_write_; }

  /// Closes the channel if it is open, once whichever thread asks. Writes and cuts nothing.
  /// @return the system error of the close, 0 when it succeeded or nothing was open. An
  ///   interrupted close is not repeated: the descriptor is gone either way.
  int close() noexcept;

 private:
  // Throws the failure `condition` on this channel, caused by the system error `error` (0 for
  // none).
  [[noreturn]] void fail(Condition condition, int error);
  // Opens the channel's file with `flags`; fails with the condition for the system's reason.
  int open_file(int flags);
  // The status of the open file `fd`; closes it and fails with open failure when none.
  struct stat file_status(int fd);
  // Makes the open file `fd` the channel's.
  void adopt(int fd, bool read_only, const struct stat& status) noexcept;
  void lock_whole_file(int fd, short type);
  void write_first_record(const char* data, std::size_t size);

  int unit_;
  char name_[max_path_length + 1];
  char path_[max_path_length + 1];
  // Atomic: the console-event thread closes the channel while the working thread uses it.
  std::atomic<int> fd_{-1};
  bool read_only_ = false;
  bool regular_ = true;  // a regular file, which can be cut; a device or a pipe cannot
  bool awaiting_first_write_ = true;
  off_t written_ = 0;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace vorda
