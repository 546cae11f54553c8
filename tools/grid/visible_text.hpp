// SPDX-License-Identifier: MIT
// Naming the characters of a line that a terminal does not show, for vorda-grid's messages.
#pragma once

#include <string>
#include <string_view>

namespace vorda_grid {

/// `text` with every character that cannot be seen replaced by its name in angle brackets:
/// "<tab>", "<carriage return>", "<no-break space>", "<byte-order mark>", other control
/// and format characters as "<U+XXXX>", and a byte that is not UTF-8 as "<byte 0xXX>".
/// When something was replaced, `first` names the first such character in words, with its
/// code ("a no-break space, U+00A0"); otherwise it is left empty.
std::string visible(std::string_view text, std::string& first);

}  // namespace vorda_grid
