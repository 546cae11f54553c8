// SPDX-License-Identifier: MIT
// A file's path as a diagnostic shows it: every byte that a terminal would act on instead of
// showing (a control character, the escape that starts a control sequence, a line feed that
// would begin a line of its own) is written as a visible escape, so that a directory's name
// can neither send commands to the terminal nor forge a diagnostic line.
//
//   \\            a backslash, so that every escape reads one way only
//   \a \b \t \n \v \f \r \e
//                 the bytes 7 to 13 and 27
//   \xhh          any other byte below 32, the byte 127, the two bytes of each of the C1
//                 control characters U+0080 to U+009F, and every byte that is not part of a
//                 well-formed UTF-8 character; two lower-case hexadecimal digits
//
// Every other byte is shown as it is: printable ASCII and the UTF-8 characters from U+00A0 up,
// so that "/home/surveyor/Zürich" reads as it is named. A byte takes at most four characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorda {

/// The most characters that one byte of a path takes when it is shown ("\x1b").
inline constexpr std::size_t max_shown_byte_length = 4;

/// Writes `path` as a diagnostic shows it to `out`, which has room for `room` characters;
/// returns how many were written. Stops before a byte whose form does not fit whole, so that
/// no escape is cut; a `room` of max_shown_byte_length times the path's length always holds
/// all of it. Allocates nothing.
std::size_t show_path(std::string_view path, char* out, std::size_t room) noexcept;

}  // namespace vorda
