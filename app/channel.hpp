// A channel: one of the two files of a conversion run, with its unit number, the full path
// shown in diagnostics and the last system error met on it.
//
// Opening asks for reading and writing and locks the whole file (open-file-description
// locks), so that other processes may read it but not write it while the run holds it: a
// write lock when the channel is open for writing, a read lock when only reading was
// granted. Every system call on a channel passes the run's I/O gate.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "byte_source.hpp"
#include "condition.hpp"
#include "record_writer.hpp"

namespace vorda {

class Channel;

/// A failure on a channel. The run ends with the condition's diagnostic.
class ChannelFailure : public std::exception {
 public:
  ChannelFailure(Condition condition, Channel& channel)
      : condition_(condition), channel_(&channel) {}
  Condition condition() const noexcept { return condition_; }
  Channel& channel() const noexcept { return *channel_; }
  const char* what() const noexcept override { return catalogue_text(condition_); }

 private:
  Condition condition_;
  Channel* channel_;
};

class Channel final : public ByteSource, public RecordWriter {
 public:
  /// @param unit the channel number shown in diagnostics (1 input, 2 output).
  /// @param name the file name, relative to the current directory.
  Channel(int unit, std::string_view name);
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  ~Channel() override;

  int unit() const noexcept { return unit_; }
  /// The current directory joined with the name, or the bare name when that would be longer
  /// than 255 characters (or the current directory cannot be named).
  const std::string& path() const noexcept { return path_; }
  /// The system error of the last failed call on this channel, 0 for none.
  int saved_error() const noexcept { return saved_error_; }
  void clear_saved_error() noexcept { saved_error_ = 0; }

  /// Opens an existing file (`create` false) or opens it, creating it empty when missing.
  /// An existing file is not shortened. Read-and-write is asked for first; when that is
  /// refused for want of access or a write-protected medium, reading only.
  /// @throws ChannelFailure with the condition for the system's reason.
  void open(bool create);

  /// Reads up to `size` bytes; see ByteSource.
  std::ptrdiff_t read(char* buffer, std::size_t size) override;

  /// Writes one record, whole, at the end of what this run wrote. The first record cuts the
  /// file just behind itself. A write that fails part-way is cut back off, so the file ends
  /// with the last whole record. A device or a pipe is written and never cut.
  /// @throws ChannelFailure: write to READONLY file, or error during write.
  void write_record(const char* data, std::size_t size) override;

  /// At the normal end of a run that wrote no record: the file is cut to empty.
  /// @throws ChannelFailure: write to READONLY file (a read-only file that is not empty),
  ///   or error during write.
  void finish_empty_run();

  /// Whether this run has written a record to the channel.
  bool has_written() const noexcept { return !awaiting_first_write_; }

  /// Closes the channel if it is open. Writes and cuts nothing.
  void close() noexcept;

 private:
  [[noreturn]] void fail(Condition condition, int error);

  int unit_;
  std::string name_;
  std::string path_;
  int fd_ = -1;
  bool read_only_ = false;
  bool regular_ = true;  // a regular file, which can be cut; a device or a pipe cannot
  bool awaiting_first_write_ = true;
  off_t written_ = 0;
  int saved_error_ = 0;
};

}  // namespace vorda
