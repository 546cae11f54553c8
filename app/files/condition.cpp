// SPDX-License-Identifier: MIT
#include "condition.hpp"

#include <cerrno>

namespace vorda {

const char* catalogue_text(Condition condition) noexcept {
  switch (condition) {
    case Condition::permission_denied:
      return "permission to access file denied, unit %d, file %s";
    case Condition::record_too_long:
      return "input record too long, unit %d, file %s";
    case Condition::end_of_file:
      return "end-of-file during read, unit %d, file %s";
    case Condition::file_not_found:
      return "file not found, unit %d, file %s";
    case Condition::open_failure:
      return "open failure, unit %d, file %s";
    case Condition::write_error:
      return "error during write, unit %d, file %s";
    case Condition::read_error:
      return "error during read, unit %d, file %s";
    case Condition::no_such_device:
      return "no such device, unit %d, file %s";
    case Condition::file_name_error:
      return "file name specification error, unit %d, file %s";
    case Condition::write_to_read_only:
      return "write to READONLY file, unit %d, file %s";
    case Condition::conversion_error:
      return "input conversion error, unit %d, file %s";
    case Condition::console_event:
      return "program aborting due to %s event";
    case Condition::zero_to_negative_power:
      return "Real zero raised to negative power";
  }
  return "";
}

Condition open_failure_condition(int error) noexcept {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Condition::file_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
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
