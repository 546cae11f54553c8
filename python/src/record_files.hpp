// SPDX-License-Identifier: MIT
// vorda's record files for the Python module: the position records of an input file, the
// grid records of an output file, and a whole conversion from one to the other, read and
// written by the converter's own record rules and line framing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vorda_python {

/// A failure of a record file at a line: the condition the converter would end its run
/// with (its message number), or 0 for a latitude that the projection refuses, which ends
/// the converter's run with a math diagnostic instead.
class RecordFailure : public std::runtime_error {
 public:
  RecordFailure(int condition, std::size_t line, int system_error, const std::string& message)
      : std::runtime_error(message),
        condition_(condition),
        line_(line),
        system_error_(system_error) {}

  /// Message number of the condition (22, 24, 30, 39, 64), or 0 for the math failure.
  int condition() const noexcept { return condition_; }
  /// 1-based line of the file where the failure lies; 0 when it concerns no line.
  std::size_t line() const noexcept { return line_; }
  /// errno of a failed read or write, 0 for none.
  int system_error() const noexcept { return system_error_; }

 private:
  int condition_;
  std::size_t line_;
  int system_error_;
};

/// A file that could not be opened, read or written: the errno and the path.
class FileFailure : public std::runtime_error {
 public:
  FileFailure(int error, std::string path)
      : std::runtime_error(path), error_(error), path_(std::move(path)) {}
  int error() const noexcept { return error_; }
  const std::string& path() const noexcept { return path_; }

 private:
  int error_;
  std::string path_;
};

/// Called while a record file is read or written, from the thread that called: every few
/// hundred lines (`at_signal` false) and at once when a signal interrupted a read, a write or
/// an open (`at_signal` true). What it throws ends the work; a conversion first writes the
/// whole records before it.
using SignalCheck = std::function<void(bool at_signal)>;

/// The position records of an input file, one entry per record in each column.
struct PositionColumns {
  std::vector<std::int32_t> no;
  std::vector<char> ns;
  std::vector<std::int32_t> latdeg;
  std::vector<double> latmin;
  std::vector<char> ew;
  std::vector<std::int32_t> londeg;
  std::vector<double> lonmin;
  std::vector<double> lat;  ///< degrees, south negative: the converter's latitude
  std::vector<double> lon;  ///< degrees, west negative: the converter's longitude
};

/// Reads every position record of the file at `path`, each followed by its text line, as
/// the converter reads them.
///
/// @throws FileFailure when the file cannot be opened.
/// @throws RecordFailure for the reading failures of the converter: a numeric field that
///   a number cannot hold (64, at the position record's line), a position record without
///   its text line (24, at the position record's line), a line too long for memory (22) or
///   a read error (39, with its errno), both at the line being read.
PositionColumns read_positions(const std::string& path, const SignalCheck& signals);

/// The grid records of an output file. A field of asterisks, a value too wide for its
/// columns, reads as NaN.
struct GridColumns {
  std::vector<std::int32_t> no;
  std::vector<char> ns;
  std::vector<double> latdeg;
  std::vector<double> latmin;
  std::vector<char> ew;
  std::vector<double> londeg;
  std::vector<double> lonmin;
  std::vector<double> x;  ///< northing, metres
  std::vector<double> y;  ///< zone-prefixed easting, metres
};

/// Reads every grid record of the file at `path`: lines of 72 characters, ended by CR LF
/// (or LF), every field in its columns.
///
/// @throws FileFailure when the file cannot be opened.
/// @throws RecordFailure 64 for a line that is no grid record, 22 and 39 as read_positions.
GridColumns read_grid(const std::string& path, const SignalCheck& signals);

/// Converts the position records of `source` into grid records in `target`, as the
/// converter converts "vorda.txt" into "vorda.xy": the target is created when missing; a
/// regular file is cut to what this conversion writes when its first record is written, or
/// emptied at the end of a conversion that wrote none, while a device or a pipe (/dev/null,
/// a named pipe) takes the records as they come; the whole records before a failure, or
/// before what `signals` throws, stay in it.
///
/// @return the number of grid records written.
/// @throws FileFailure when either file cannot be opened, or the target cannot be written
///   (with the errno of the failed call).
/// @throws RecordFailure for the failures of read_positions, for a latitude that the
///   projection refuses (a NaN or infinite one: 0, at its line), and for a target that is
///   the source file itself (30, open failure: the input would be overwritten).
std::size_t convert(const std::string& source, const std::string& target,
                    const SignalCheck& signals);

}  // namespace vorda_python
