// SPDX-License-Identifier: MIT
// The standard streams of a run, made safe around the opening of the data files.
//
// A closed standard descriptor would be taken by the next file opened, so that a diagnostic
// is written into "vorda.txt" or over the records of "vorda.xy": it gets /dev/null before any
// file is opened. A standard error stream that is one of the data files ("vorda 2>vorda.xy",
// or "vorda.xy" a link to /dev/stderr) must not take a diagnostic either, yet it must stay
// the file that a name leading through it (/dev/stderr, /proc/self/fd/2) finds when the
// files are opened: until then it only stops taking writes, and once they are open it is
// replaced by /dev/null. The standard output is never written by a conversion and is left
// as it is; descriptor 0 is never read.
#pragma once

#include <sys/stat.h>

#include <initializer_list>

namespace vorda {

/// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed.
/// @return 0, or the system error that kept /dev/null from being opened.
int fill_closed_standard_streams() noexcept;

/// Whether descriptor `fd` is one of the given files (same device and inode) and is a regular
/// file or a pipe, where a diagnostic would be mixed into data. A terminal or another device
/// is not a data file even when a name leads to it.
bool is_data_file(int fd, std::initializer_list<const struct stat*> files) noexcept;

/// Before the files are opened: where the standard error stream is one of the given files
/// and a data file (is_data_file), puts in its place a descriptor of the same file that
/// takes no writes (opened for its path alone), so that a diagnostic written before the files
/// are open is dropped while a name that leads through descriptor 2 still opens the file.
/// Where that descriptor cannot be had (no /proc), /dev/null takes the place.
/// @return 0, or the system error that kept either from taking the descriptor's place.
int silence_standard_error(std::initializer_list<const struct stat*> files) noexcept;

/// Once the files are open: puts /dev/null in place of the standard error stream where it is
/// one of the given files and a data file (is_data_file). A file that cannot be compared is
/// left alone.
/// @return 0, or the system error that kept /dev/null from taking the descriptor's place.
int detach_standard_error(std::initializer_list<const struct stat*> files) noexcept;

/// The status of a regular file by name, or nullptr when there is none under that name;
/// `status` holds it. Before the files are opened only a regular file can be harmed: a name
/// that leads to a pipe or a device (a link to /dev/stdout) is the stream itself, which the
/// open of the channel gives a description of its own.
const struct stat* regular_file_status(const char* name, struct stat& status) noexcept;

}  // namespace vorda
