// SPDX-License-Identifier: MIT
#include "files/shared_directory_links.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorda {

LinkRule link_rule(const char* name) noexcept {
  struct stat directory;
  if (::stat(".", &directory) != 0) return LinkRule::follow;
  constexpr mode_t shared = S_ISVTX | S_IWOTH;
  if ((directory.st_mode & shared) != shared) return LinkRule::follow;
  struct stat entry;
  if (::fstatat(AT_FDCWD, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(entry.st_mode))
    return LinkRule::no_follow;
  // The user who follows a link is the effective one (the file-system user id follows it).
  if (entry.st_uid == ::geteuid() || entry.st_uid == directory.st_uid) return LinkRule::follow;
  return LinkRule::refuse;
}

}  // namespace vorda
