// SPDX-License-Identifier: MIT
// Symbolic links in a shared directory: one that is sticky and writable by everyone (/tmp),
// where any user may plant a link under the name that another user's run then opens for
// writing, so that the run overwrites a file of that user's choosing. As the kernel's
// protected_symlinks does where it is switched on, such a link is followed only when it
// belongs to the user who follows it or to the owner of the directory: nobody else can
// replace a link of theirs, as the sticky bit keeps others from removing it.
#pragma once

namespace vorda {

enum class LinkRule {
  /// Open the name as it is: the directory is not shared, or the name is a link that its
  /// owner makes safe to follow.
  follow,
  /// The name is no link in a shared directory: open it without following a link, so that a
  /// link planted after this look is not followed either (the open then fails with ELOOP, and
  /// the name is to be looked at again).
  no_follow,
  /// The name is a link of another user in a shared directory: do not open it.
  refuse,
};

/// What an open of `name` in the current directory may do with a symbolic link under it.
/// A name or a directory that cannot be looked at is left to the open, which reports why.
LinkRule link_rule(const char* name) noexcept;

}  // namespace vorda
