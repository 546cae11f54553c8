// SPDX-License-Identifier: MIT
#include "files/condition.hpp"

#include <cerrno>

namespace vorda {

// Each listed errno value maps to one condition; any other value, 0 included, falls through to
// open_failure.
Condition open_failure_condition(int error) noexcept {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Condition::file_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
    // InputFile::open passes EISDIR for an input that is a directory, so that input reports
    // permission denied.
    case EISDIR:
      return Condition::permission_denied;
    case ENXIO:
    case ENODEV:
      return Condition::no_such_device;
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return Condition::file_name_error;
    default:
      return Condition::open_failure;
  }
}

}  // namespace vorda
