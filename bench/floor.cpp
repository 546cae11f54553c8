// SPDX-License-Identifier: MIT
// The floor of a conversion run: the least work any converter bound to one write per grid
// record must do.
//
//   vorda_floor INPUT OUTPUT
//
// Reads INPUT in blocks of 8192 bytes, finds the line feeds, and for every second line (a
// position record and its text line) makes one write of a fixed 74-byte record (72 blanks,
// CR LF) to OUTPUT. Nothing is parsed, projected or formatted. OUTPUT is opened for plain
// sequential writing: created when missing, neither truncated nor in append mode (the
// benchmark removes it before every run).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t block_size = 8192;
constexpr std::size_t record_size = 74;

int fail(const char* what, const char* path) {
  std::fprintf(stderr, "vorda_floor: %s %s: %s\n", what, path, std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: vorda_floor INPUT OUTPUT\n", stderr);
    return 2;
  }
  const int in = ::open(argv[1], O_RDONLY);
  if (in < 0) return fail("cannot open", argv[1]);
  const int out = ::open(argv[2], O_WRONLY | O_CREAT, 0666);
  if (out < 0) return fail("cannot open", argv[2]);

  char record[record_size];
  std::memset(record, ' ', record_size - 2);
  record[record_size - 2] = '\r';
  record[record_size - 1] = '\n';

  static char block[block_size];
  bool second_line = false;
  for (;;) {
    const ssize_t got = ::read(in, block, block_size);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail("cannot read", argv[1]);
    }
    if (got == 0) break;
    const char* p = block;
    const char* const end = block + got;
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
      p = static_cast<const char*>(lf) + 1;
      if (second_line && ::write(out, record, record_size) != static_cast<ssize_t>(record_size)) {
        return fail("cannot write", argv[2]);
      }
      second_line = !second_line;
    }
  }
  if (::close(out) != 0) return fail("cannot close", argv[2]);
  ::close(in);
  return 0;
}
