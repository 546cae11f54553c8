// SPDX-License-Identifier: MIT
// Every way a run can fail that this machine can bring about: the diagnostic lines, the exit
// status (the low 8 bits of the condition value) and what is left in "vorda.xy".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "reference_records.hpp"
#include "run_case.hpp"

namespace vorda_test {
namespace {

using namespace vorda_reference;

using Arrange = std::function<void(Arrangement&)>;

[[noreturn]] void throw_errno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

std::string input_line(int number, const char* text) {
  return "vorda: severe (" + std::to_string(number) + "): " + text +
         ", unit 1, file {dir}/vorda.txt";
}
std::string output_line(int number, const char* text) {
  return "vorda: severe (" + std::to_string(number) + "): " + text +
         ", unit 2, file {dir}/vorda.xy";
}

Arrange make_directory(const char* name) {
  return [=](Arrangement& a) { fs::create_directory(a.directory / name); };
}

Arrange make_link(const char* name, const char* target) {
  return [=](Arrangement& a) { fs::create_symlink(target, a.directory / name); };
}

Arrange make_socket(const char* name) {
  return [=](Arrangement& a) {
    const std::string path = (a.directory / name).string();
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
      a.skip = "socket path too long for this scratch directory";
      return;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw_errno("socket");
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    ::close(fd);
    errno = error;
    if (bound != 0) throw_errno("bind " + path);
  };
}

// Another process (this test) holds a write lock on the whole file while the program runs.
Arrange hold_lock(const char* name) {
  return [=](Arrangement& a) {
    const fs::path path = a.directory / name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw_errno("open " + path.string());
    a.held.push_back(fd);
    struct flock whole_file = {};
    whole_file.l_type = F_WRLCK;
    whole_file.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole_file) != 0) throw_errno("lock " + path.string());
  };
}

// A file that opens for reading and writing but fails every read: the write-only
// clear_refs file of procfs, which root may open for reading as well.
void link_to_unreadable_file(Arrangement& a) {
  const char* target = "/proc/self/clear_refs";
  const int fd = ::open(target, O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    a.skip =
        std::string("cannot open ") + target + " for reading and writing: " + std::strerror(errno);
    return;
  }
  char byte;
  const ssize_t n = ::read(fd, &byte, 1);
  const int error = errno;
  ::close(fd);
  if (n >= 0 || error != EINVAL) {
    a.skip = std::string(target) + " does not fail reads with EINVAL here";
    return;
  }
  fs::create_symlink(target, a.directory / "vorda.txt");
}

// A single unterminated line far longer than the line buffer can grow under the
// address-space limit of the run: a sparse file, cheap to make and to read.
void huge_final_line(Arrangement& a) {
  const fs::path path = a.directory / "vorda.txt";
  write_file(path, pair(kTokyo));
  if (::truncate(path.c_str(), off_t{1} << 30) != 0) throw_errno("truncate " + path.string());
}

// Runs the program in a subdirectory whose name makes "<directory>/vorda.txt" exactly
// `length` characters long.
Arrange directory_for_path_length(std::size_t length) {
  return [=](Arrangement& a) {
    const std::size_t base = a.directory.string().size() + 1;  // with the slash
    const std::size_t file = std::string_view("/vorda.txt").size();
    if (base + file >= length || length - base - file > 255) {
      a.skip = "scratch directory path length does not allow the case";
      return;
    }
    a.directory /= std::string(length - base - file, 'd');
    fs::create_directory(a.directory);
  };
}

// Runs the program under one resource limit.
RunOptions limited(int resource, rlim_t value) {
  RunOptions options;
  options.limits = {{resource, value}};
  return options;
}

Arrange change_mode(const char* name, fs::perms mode) {
  return [=](Arrangement& a) { fs::permissions(a.directory / name, mode); };
}

// A sanitized program needs address space and descriptors of its own: a case that starves
// it of them cannot show the program's own behaviour.
void unless_sanitized([[maybe_unused]] Arrangement& a) {
#ifdef VORDA_SANITIZED
  a.skip = "the sanitizers need the resource that this case limits";
#endif
}

Arrange all_of(std::vector<Arrange> steps) {
  return [steps = std::move(steps)](Arrangement& a) {
    for (const Arrange& step : steps) step(a);
  };
}

constexpr std::string_view kInfiniteLatitude = "     2             N35Infinity E139 44.5678";
const std::vector<std::string> kTanDomainError = {"", "run-time error M6201: MATH",
                                                  "- tan: DOMAIN error"};

std::vector<Case> failure_cases() {
  const std::string two_pairs = pair(kTokyo) + pair(kZone24);
  const std::string three_pairs = two_pairs + pair(kLima);
  const std::string old_output = "old output\r\n";
  return {
      {.name = "MissingInput",
       .input = std::nullopt,
       .status = 29,
       .error_lines = {"vorda: No such file or directory", input_line(29, "file not found")}},
      {.name = "InputPathThroughAFile",
       .input = std::nullopt,
       .arrange = all_of({[](Arrangement& a) { write_file(a.directory / "f", "file"); },
                          make_link("vorda.txt", "f/x")}),
       .status = 29,
       .error_lines = {"vorda: Not a directory", input_line(29, "file not found")}},
      {.name = "OutputInMissingDirectory",
       .input = two_pairs,
       .arrange = make_link("vorda.xy", "missing/vorda.xy"),
       .status = 29,
       .error_lines = {"vorda: No such file or directory", output_line(29, "file not found")},
       .output_not_a_file = true},
      {.name = "InputIsADirectory",
       .input = std::nullopt,
       .arrange = make_directory("vorda.txt"),
       .status = 9,
       .error_lines = {"vorda: Is a directory", input_line(9, "permission to access file denied")}},
      {.name = "OutputIsADirectory",
       .input = two_pairs,
       .arrange = make_directory("vorda.xy"),
       .status = 9,
       .error_lines = {"vorda: Is a directory", output_line(9, "permission to access file denied")},
       .output_not_a_file = true},
      {.name = "InputIsASocket",
       .input = std::nullopt,
       .arrange = make_socket("vorda.txt"),
       .status = 42,
       .error_lines = {"vorda: No such device or address", input_line(42, "no such device")}},
      {.name = "InputLinkLoop",
       .input = std::nullopt,
       .arrange = all_of({make_link("vorda.txt", "loop"), make_link("loop", "vorda.txt")}),
       .status = 43,
       .error_lines = {"vorda: Too many levels of symbolic links",
                       input_line(43, "file name specification error")}},
      {.name = "OutputLinkLoop",
       .input = two_pairs,
       .arrange = all_of({make_link("vorda.xy", "loop"), make_link("loop", "vorda.xy")}),
       .status = 43,
       .error_lines = {"vorda: Too many levels of symbolic links",
                       output_line(43, "file name specification error")},
       .output_not_a_file = true},
      {.name = "InputLinksToOverlongName",
       .input = std::nullopt,
       .arrange =
           [](Arrangement& a) {
             fs::create_symlink(std::string(300, 'n'), a.directory / "vorda.txt");
           },
       .status = 43,
       .error_lines = {"vorda: File name too long",
                       input_line(43, "file name specification error")}},
      // Standard input, output and error and the input take the four descriptors allowed.
      {.name = "TooManyOpenFiles",
       .input = two_pairs,
       .arrange = unless_sanitized,
       .options = limited(RLIMIT_NOFILE, 4),
       .status = 30,
       .error_lines = {"vorda: Too many open files", output_line(30, "open failure")}},
      {.name = "InputLockedByAnotherProcess",
       .input = two_pairs,
       .arrange = hold_lock("vorda.txt"),
       .status = 30,
       .error_lines = {"vorda: Resource temporarily unavailable", input_line(30, "open failure")}},
      {.name = "OutputLockedByAnotherProcess",
       .input = two_pairs,
       .old_output = old_output,
       .arrange = hold_lock("vorda.xy"),
       .status = 30,
       .error_lines = {"vorda: Resource temporarily unavailable", output_line(30, "open failure")},
       .output = old_output},
      // The run's own lock on the input refuses an output that is the input under another name.
      {.name = "OutputLinksToInput",
       .input = two_pairs,
       .arrange = make_link("vorda.xy", "vorda.txt"),
       .status = 30,
       .error_lines = {"vorda: Resource temporarily unavailable", output_line(30, "open failure")},
       .output = two_pairs},
      {.name = "InputConversionError",
       .input = pair(kTokyo) + pair(kRejectedPosition),
       .status = 64,
       .error_lines = {input_line(64, "input conversion error")},
       .output = grid_records({kTokyo.grid})},
      {.name = "OddNumberOfLines",
       .input = pair(kTokyo) + std::string(kZone24.position) + "\n",
       .status = 24,
       .error_lines = {input_line(24, "end-of-file during read")},
       .output = grid_records({kTokyo.grid})},
      // A final line of a gibibyte, under an address-space limit of a sixteenth of that, is
      // read as its first columns: a position record whose point number is NUL bytes. (A line
      // is too long only at 2 GiB: the slow LongLine cases of the robustness tests.)
      {.name = "HugeFinalLineInLittleMemory",
       .input = std::nullopt,
       .arrange = all_of({unless_sanitized, huge_final_line}),
       .options = limited(RLIMIT_AS, rlim_t{64} << 20),
       .status = 64,
       .error_lines = {input_line(64, "input conversion error")},
       .output = grid_records({kTokyo.grid})},
      {.name = "ReadError",
       .input = std::nullopt,
       .arrange = link_to_unreadable_file,
       .status = 39,
       .error_lines = {"vorda: Invalid argument", input_line(39, "error during read")},
       .output = ""},
      {.name = "DiskFull",
       .input = two_pairs,
       .arrange = make_link("vorda.xy", "/dev/full"),
       .status = 38,
       .error_lines = {"vorda: No space left on device", output_line(38, "error during write")},
       .output_not_a_file = true},
      // A device takes the records as they come: it has no length to cut.
      {.name = "OutputIsNullDevice",
       .input = two_pairs,
       .arrange = make_link("vorda.xy", "/dev/null"),
       .status = 0,
       .error_lines = {},
       .output_not_a_file = true},
      // A size limit that falls inside a record: the part of it that was written is cut off.
      {.name = "FileSizeLimitInsideThirdRecord",
       .input = three_pairs,
       .options = limited(RLIMIT_FSIZE, 2 * 74 + 30),
       .status = 38,
       .error_lines = {"vorda: File too large", output_line(38, "error during write")},
       .output = grid_records({kTokyo.grid, kZone24.grid})},
      {.name = "FileSizeLimitInsideFirstRecord",
       .input = three_pairs,
       .options = limited(RLIMIT_FSIZE, 30),
       .status = 38,
       .error_lines = {"vorda: File too large", output_line(38, "error during write")},
       .output = ""},
      {.name = "FileSizeLimitBelowOldOutput",
       .input = three_pairs,
       .old_output = std::string(300, 'x'),
       .options = limited(RLIMIT_FSIZE, 100),
       .status = 38,
       .error_lines = {"vorda: File too large", output_line(38, "error during write")},
       .output = grid_records({kTokyo.grid})},
      // The tangent of a NaN or infinite latitude is the math diagnostic, status 3.
      {.name = "NaNLatitude",
       .input = pair(kTokyo) + pair(kNaNLatitudePosition) + pair(kZone24),
       .status = 3,
       .error_lines = kTanDomainError,
       .output = grid_records({kTokyo.grid})},
      {.name = "InfiniteLatitudeFirst",
       .input = pair(kInfiniteLatitude) + pair(kZone24),
       .status = 3,
       .error_lines = kTanDomainError,
       .output = ""},
      // The diagnostic shows the full path up to 255 characters, else the bare name.
      {.name = "LongestPathShownInFull",
       .input = std::nullopt,
       .arrange = directory_for_path_length(255),
       .status = 29,
       .error_lines = {"vorda: No such file or directory", input_line(29, "file not found")}},
      {.name = "LongerPathShownAsBareName",
       .input = std::nullopt,
       .arrange = directory_for_path_length(256),
       .status = 29,
       .error_lines = {"vorda: No such file or directory",
                       "vorda: severe (29): file not found, unit 1, file vorda.txt"}},
  };
}

class Failure : public ::testing::TestWithParam<Case> {};
TEST_P(Failure, IsReportedWithItsStatus) {
  run_case(GetParam());
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, Failure, ::testing::ValuesIn(failure_cases()), CaseName());

// Run as an unprivileged user, whom file modes bind.
std::vector<Case> permission_cases() {
  const std::string old_output = "old output\r\n";
  const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto write_protected_directory =
      read_only | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const Arrange read_only_output = change_mode("vorda.xy", read_only);
  const std::string read_only_line = output_line(47, "write to READONLY file");
  RunOptions unprivileged;
  unprivileged.unprivileged = true;
  return {
      {.name = "ReadOnlyOutput",
       .input = pair(kTokyo),
       .old_output = old_output,
       .arrange = read_only_output,
       .options = unprivileged,
       .status = 47,
       .error_lines = {read_only_line},
       .output = old_output},
      // A normal end without records would have to empty the output.
      {.name = "ReadOnlyOutputAndEmptyInput",
       .input = "",
       .old_output = old_output,
       .arrange = read_only_output,
       .options = unprivileged,
       .status = 47,
       .error_lines = {read_only_line},
       .output = old_output},
      {.name = "ReadOnlyOutputAndEndMarkFirst",
       .input = "\x1a\n" + pair(kTokyo),
       .old_output = old_output,
       .arrange = read_only_output,
       .options = unprivileged,
       .status = 47,
       .error_lines = {read_only_line},
       .output = old_output},
      // A failure before the first record is reported as itself.
      {.name = "ReadOnlyOutputAndConversionErrorFirst",
       .input = pair(kRejectedPosition),
       .old_output = old_output,
       .arrange = read_only_output,
       .options = unprivileged,
       .status = 64,
       .error_lines = {input_line(64, "input conversion error")},
       .output = old_output},
      {.name = "ReadOnlyEmptyOutputAndEmptyInput",
       .input = "",
       .old_output = "",
       .arrange = read_only_output,
       .options = unprivileged,
       .output = ""},
      {.name = "WriteProtectedDirectory",
       .input = pair(kTokyo),
       .arrange = [=](Arrangement& a) { fs::permissions(a.directory, write_protected_directory); },
       .options = unprivileged,
       .status = 9,
       .error_lines = {"vorda: Permission denied",
                       output_line(9, "permission to access file denied")}},
      {.name = "UnreadableInput",
       .input = pair(kTokyo),
       .arrange = change_mode("vorda.txt", fs::perms::none),
       .options = unprivileged,
       .status = 9,
       .error_lines = {"vorda: Permission denied",
                       input_line(9, "permission to access file denied")}},
      // A read-only input is opened for reading only and converts as usual.
      {.name = "ReadOnlyInputConverts",
       .input = pair(kTokyo),
       .arrange = all_of({change_mode("vorda.txt", read_only),
                          [](Arrangement& a) { fs::permissions(a.directory, fs::perms::all); }}),
       .options = unprivileged,
       .output = grid_records({kTokyo.grid})},
      // Both channels end up read-only on the same file: the first record is refused.
      {.name = "OutputLinksToReadOnlyInput",
       .input = pair(kTokyo),
       .arrange = all_of({change_mode("vorda.txt", read_only), make_link("vorda.xy", "vorda.txt")}),
       .options = unprivileged,
       .status = 47,
       .error_lines = {read_only_line},
       .output = pair(kTokyo)},
  };
}

class Permission : public ::testing::TestWithParam<Case> {};
TEST_P(Permission, IsRefusedAsItShould) {
  run_case(GetParam());
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, Permission, ::testing::ValuesIn(permission_cases()), CaseName());

// A working directory whose name holds terminal control sequences (a window title, a screen
// clear), a line feed followed by a forged diagnostic, a C1 control character and a backslash:
// the diagnostic shows each of them as an escape, so the terminal receives none of them and
// the standard error stream holds exactly the lines of the failure.
TEST(DiagnosticPath, ShowsControlCharactersAsEscapes) {
  struct Row {
    const char* name;
    std::string directory;
    std::string shown;
  };
  const Row rows[] = {
      {"title, screen clear and a forged line", "\x1b]0;owned\a\x1b[2J\nvorda: severe (0): forged",
       "\\e]0;owned\\a\\e[2J\\nvorda: severe (0): forged"},
      {"C1 control sequence introducer and a backslash",
       "a\xc2\x9b"
       "2J\\b\x7f",
       "a\\xc2\\x9b2J\\\\b\\x7f"},
      {"UTF-8 as it is", "Z\xc3\xbcrich", "Z\xc3\xbcrich"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Scratch scratch;
    const fs::path directory = scratch.work() / row.directory;
    fs::create_directory(directory);
    const std::string shown = scratch.work().string() + "/" + row.shown;
    // No input there: the system line and the condition line for unit 1.
    RunResult result = run_program(scratch, {.directory = directory});
    ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
    EXPECT_EQ(result.status, 29);
    EXPECT_EQ(text_lines(result.standard_error),
              (std::vector<std::string>{
                  "vorda: No such file or directory",
                  "vorda: severe (29): file not found, unit 1, file " + shown + "/vorda.txt"}));
    // A record, then a rejected one: the condition line for unit 1 after the record.
    write_file(directory / "vorda.txt",
               pair(kTokyo) + "     2             N35 39.l234 E139 44.5678\nTypo\n");
    result = run_program(scratch, {.directory = directory});
    ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
    EXPECT_EQ(result.status, 64);
    EXPECT_EQ(text_lines(result.standard_error),
              std::vector<std::string>{"vorda: severe (64): input conversion error, unit 1, file " +
                                       shown + "/vorda.txt"});
    EXPECT_EQ(read_file(directory / "vorda.xy"), grid_records({kTokyo.grid}));
  }
}

}  // namespace
}  // namespace vorda_test
