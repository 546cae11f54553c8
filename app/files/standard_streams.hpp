// SPDX-License-Identifier: MIT
// The standard streams of a run, made safe before the data files are touched.
//
// A closed standard descriptor would be taken by the next file opened, so that a diagnostic
// is written into "vorda.txt" or over the records of "vorda.xy"; a standard stream that the
// shell opened on one of the data files ("vorda 2>vorda.xy") would do the same. Both get
// /dev/null in their place. Descriptor 0 is never read.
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

/// Puts /dev/null in place of descriptor 1 or 2 where it is one of the given files and a
/// data file (is_data_file). A file that cannot be compared is left alone.
/// @return 0, or the system error that kept /dev/null from taking a descriptor's place.
int detach_standard_streams(std::initializer_list<const struct stat*> files) noexcept;

/// The status of a regular file by name, or nullptr when there is none under that name;
/// `status` holds it. Before the files are opened only a regular file can be harmed: a name
/// that leads to a pipe or a device (a link to /dev/stdout) is the stream itself, which the
/// open of the channel gives a description of its own.
const struct stat* regular_file_status(const char* name, struct stat& status) noexcept;

}  // namespace vorda
