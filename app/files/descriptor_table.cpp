// SPDX-License-Identifier: MIT
#include "files/descriptor_table.hpp"

#include <sched.h>

namespace vorda {

void use_private_descriptor_table() noexcept {
  (void)::unshare(CLONE_FILES);
}

}  // namespace vorda
