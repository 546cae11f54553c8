// SPDX-License-Identifier: MIT
// The output file of a run ("vorda.xy", unit 2): opened for reading and writing (for writing
// only when it is a named pipe), with a write lock, and written one whole grid record at a
// time. A record write to a regular file or a device passes the run's I/O gate.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

#include "files/channel.hpp"
#include "files/record_writer.hpp"

namespace vorda {

class OutputFile final : public Channel, public RecordWriter {
 public:
  /// @param unit the channel number shown in diagnostics.
  /// @param name the file name, relative to the current directory.
  OutputFile(int unit, std::string_view name) noexcept : Channel(unit, name) {}

  /// Opens the file, creating it empty when missing; an existing file is not shortened.
  /// In a shared directory (sticky and writable by everyone) a symbolic link of another user
  /// than the caller and the directory's owner is not followed: a refusal, permission to
  /// access file denied (shared_directory_links.hpp).
  /// Read-and-write is asked for first; when that is refused for want of access or a
  /// write-protected medium, reading only. A named pipe is opened for writing only, which
  /// waits for its reader. The file gets a write lock (a read lock when only reading was
  /// granted).
  /// @param input the identity of the open input file: an output that is the same file is an
  ///   open failure, also on a file system that keeps no locks.
  /// @throws ChannelFailure with the condition for the system's reason.
  void open(const FileIdentity& input);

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

  /// Whether this run has written a record to the file.
  bool has_written() const noexcept { return !awaiting_first_write_; }

 private:
  // open() once the name has been looked at: `follow` is 0, or O_NOFOLLOW where a link under
  // the name is not to be followed.
  void open_name(const FileIdentity& input, int follow);
  // Opens the name with `flags` and `follow`; -1 with errno on failure. Throws LinkPlanted
  // (output_file.cpp) where O_NOFOLLOW meets a link.
  int open_as(int flags, int follow) const;
  // open_as() that fails with the condition for the system's reason.
  int open_or_fail(int flags, int follow) const;
  // Writes the record to a device or a pipe, as the file takes it.
  void write_whole(const char* data, std::size_t size);
  // Writes the record to a regular file behind the records before it.
  void write_at_end(const char* data, std::size_t size);
  void write_first_record(const char* data, std::size_t size);

  bool read_only_ = false;
  bool regular_ = true;  // a regular file, which can be cut; a device or a pipe cannot
  bool pipe_ = false;    // a pipe or a named pipe, which takes a record whole or not at all
  bool awaiting_first_write_ = true;
  off_t written_ = 0;  // where the next record goes: records are written at an offset (pwrite)
};

}  // namespace vorda
