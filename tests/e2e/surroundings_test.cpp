// SPDX-License-Identifier: MIT
// Hostile surroundings: closed standard streams, standard streams opened on the data files,
// named pipes in place of the files, limits, and signals that arrive while the run waits on a
// pipe. Every case checks the status, the standard error stream line by line, "vorda.xy" byte
// for byte and "vorda.txt" unchanged, and that the run ends within a bounded wait.
//
// The signal cases here do not depend on timing: the input or the output is a named pipe that
// the test holds, so that the run cannot finish before the event, and the test waits for the
// run to be blocked in the system call it means to interrupt.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "long_run.hpp"
#include "reference_records.hpp"
#include "run_case.hpp"

namespace vorda_test {
namespace {

using namespace vorda_reference;

using namespace std::chrono_literals;

std::string output_line(int number, const char* text) {
  return "vorda: severe (" + std::to_string(number) + "): " + text +
         ", unit 2, file {dir}/vorda.xy";
}

std::string notice(const char* event) {
  return std::string("vorda: error (200): program aborting due to ") + event + " event";
}

void unless_sanitized([[maybe_unused]] Arrangement& a) {
#ifdef VORDA_SANITIZED
  a.skip = "the sanitizers need the resource that this case limits";
#endif
}

const std::string two_pairs = pair(kTokyo) + pair(kZone24);
const std::string two_records = grid_records({kTokyo.grid, kZone24.grid});
// The second position record has no text line: end-of-file during read after one record.
const std::string odd_lines = pair(kTokyo) + std::string(kZone24.position) + "\n";
const std::string odd_lines_record = grid_records({kTokyo.grid});
const std::string old_output = [] {
  std::string lines;
  for (int i = 1; i <= 1000; ++i) lines += std::to_string(i) + "\n";
  return lines;
}();

constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
constexpr int kAppend = O_WRONLY | O_APPEND;

// ---------------------------------------------------------------------------------------
// Standard streams: closed, or opened by the shell on one of the data files.

std::vector<Case> standard_stream_cases() {
  return {
      {.name = "ErrorClosed",
       .input = two_pairs,
       .options = {.closed = {2}},
       .output = two_records},
      {.name = "ErrorClosedAndAFailure",
       .input = odd_lines,
       .options = {.closed = {2}},
       .status = 24,
       .output = odd_lines_record},
      {.name = "InputAndErrorClosedAndAFailure",
       .input = odd_lines,
       .options = {.closed = {0, 2}},
       .status = 24,
       .output = odd_lines_record},
      {.name = "OutputAndErrorClosedAndAFailure",
       .input = odd_lines,
       .options = {.closed = {1, 2}},
       .status = 24,
       .output = odd_lines_record},
      {.name = "AllClosedAndAFailure",
       .input = odd_lines,
       .options = {.closed = {0, 1, 2}},
       .status = 24,
       .output = odd_lines_record},
      {.name = "AllClosedAndNoInput",
       .input = std::nullopt,
       .old_output = old_output,
       .options = {.closed = {0, 1, 2}},
       .status = 29,
       .output = old_output},
      {.name = "ErrorIsTheOutput",
       .input = odd_lines,
       .options = {.redirects = {{2, "vorda.xy", kWrite}}},
       .status = 24,
       .output = odd_lines_record},
      {.name = "ErrorIsTheOutputAndNoInput",
       .input = std::nullopt,
       .options = {.redirects = {{2, "vorda.xy", kWrite}}},
       .status = 29,
       .output = ""},
      {.name = "ErrorAppendsToTheInput",
       .input = odd_lines,
       .options = {.redirects = {{2, "vorda.txt", kAppend}}},
       .status = 24,
       .output = odd_lines_record},
      {.name = "OutputIsTheOutput",
       .input = two_pairs,
       .options = {.redirects = {{1, "vorda.xy", kWrite}}},
       .output = two_records},
      {.name = "OutputAndErrorAreTheOutput",
       .input = odd_lines,
       .options = {.redirects = {{1, "vorda.xy", kWrite}, {2, "vorda.xy", kAppend}}},
       .status = 24,
       .output = odd_lines_record},
  };
}

class StandardStreams : public ::testing::TestWithParam<Case> {};
TEST_P(StandardStreams, NeverWriteIntoTheDataFiles) {
  run_case(GetParam());
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, StandardStreams, ::testing::ValuesIn(standard_stream_cases()),
                         CaseName());

// "vorda.xy" as a link to the standard output, a pipe: the records go through it, since a
// conversion leaves the standard output, which it never writes, as it is.
TEST(StandardOutput, AsTheOutputGetsTheRecords) {
  Scratch scratch;
  write_file(scratch.work() / "vorda.txt", two_pairs);
  fs::create_symlink("/dev/stdout", scratch.work() / "vorda.xy");
  const RunResult result = run_program(scratch);
  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.standard_error, "");
  EXPECT_EQ(result.standard_output, two_records);
}

// "vorda.xy" as a link that leads through a standard stream to the file the shell opened
// that stream on: the file gets the records, whatever form the link takes and however the
// stream was opened. A diagnostic still reaches a standard error stream that is not the file;
// one that is the file gets none, so that the records stay whole.
struct StreamLink {
  const char* name;
  const char* target;
  int descriptor;  // the standard stream the link leads through
};

struct StreamOpening {
  const char* name;
  // What the shell does for the stream `descriptor` on the file `file` ("> out.txt").
  std::function<RunOptions(int descriptor, const std::string& file)> options;
  bool error_is_the_file;  // for a link through the standard output
  bool appends;            // the file holds old lines before the run
};

struct StreamInput {
  const char* name;
  const std::string* input;
  int status;
  const std::string* records;
  const char* diagnostic;  // its line on a standard error stream that is not the file
};

const StreamLink stream_links[] = {
    {"DevStdout", "/dev/stdout", 1},
    {"ProcSelfFd1", "/proc/self/fd/1", 1},
    {"DevFd1", "/dev/fd/1", 1},
    {"DevStderr", "/dev/stderr", 2},
    {"ProcSelfFd2", "/proc/self/fd/2", 2},
    {"DevFd2", "/dev/fd/2", 2},
};

const StreamOpening stream_openings[] = {
    {"Truncated",  // > file
     [](int d, const std::string& file) {
       return RunOptions{.redirects = {{d, file, kWrite}}};
     },
     false, false},
    {"Appended",  // >> file
     [](int d, const std::string& file) {
       return RunOptions{.redirects = {{d, file, kAppend}}};
     },
     false, true},
    {"WithTheOtherStream",  // > file 2>&1, or 2> file 1>&2
     [](int d, const std::string& file) {
       return RunOptions{.redirects = {{d, file, kWrite}}, .duplicates = {{3 - d, d}}};
     },
     true, false},
};

const StreamInput stream_inputs[] = {
    {"Converted", &two_pairs, 0, &two_records, nullptr},
    {"Failed", &odd_lines, 24, &odd_lines_record,
     "vorda: severe (24): end-of-file during read, unit 1, file {dir}/vorda.txt"},
};

// The names in gtest's messages.
void PrintTo(const StreamLink& link, std::ostream* os) {
  *os << link.target;
}
void PrintTo(const StreamOpening& opening, std::ostream* os) {
  *os << opening.name;
}
void PrintTo(const StreamInput& input, std::ostream* os) {
  *os << input.name;
}

using StreamLinkCase = std::tuple<StreamLink, StreamOpening, StreamInput>;

class StreamLinks : public ::testing::TestWithParam<StreamLinkCase> {};
TEST_P(StreamLinks, GetTheRecords) {
  const auto& [link, opening, input] = GetParam();
  Scratch scratch;
  const std::string file = link.descriptor == 1 ? "out.txt" : "err.txt";
  write_file(scratch.work() / "vorda.txt", *input.input);
  if (opening.appends) write_file(scratch.work() / file, old_output);
  fs::create_symlink(link.target, scratch.work() / "vorda.xy");

  const RunResult result = run_program(scratch, opening.options(link.descriptor, file));
  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, input.status);
  EXPECT_EQ(read_file(scratch.work() / file), *input.records);
  EXPECT_EQ(read_file(scratch.work() / "vorda.txt"), *input.input);
  // The harness's pipes: the stream that is not the file, unless both are.
  const bool error_is_the_file = link.descriptor == 2 || opening.error_is_the_file;
  std::vector<std::string> error_lines;
  if (input.diagnostic != nullptr && !error_is_the_file)
    error_lines.push_back(with_directory(input.diagnostic, scratch.work()));
  EXPECT_EQ(text_lines(result.standard_error), error_lines);
  EXPECT_EQ(result.standard_output, "");
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, StreamLinks,
                         ::testing::Combine(::testing::ValuesIn(stream_links),
                                            ::testing::ValuesIn(stream_openings),
                                            ::testing::ValuesIn(stream_inputs)),
                         [](const ::testing::TestParamInfo<StreamLinkCase>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name + std::get<2>(info.param).name;
                         });

// ---------------------------------------------------------------------------------------
// Symbolic links in a shared directory: a "vorda.xy" that another user planted as a link to
// the caller's file, in a directory that is sticky and writable by everyone, is not followed;
// a link of the caller's own or of the directory's owner is, and so is any link in a directory
// that is not shared.

constexpr uid_t kRoot = 0;
constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 65533;

struct SharedDirectoryLink {
  const char* name;
  mode_t directory_mode;  // of the current directory
  uid_t directory_owner;
  uid_t link_owner;
  uid_t caller;
  bool target_exists;  // the file the link leads to, the caller's own
  bool followed;
};

void PrintTo(const SharedDirectoryLink& c, std::ostream* os) {
  *os << c.name;
}

const SharedDirectoryLink shared_directory_links[] = {
    {"PlantedForRoot", 01777, kRoot, kNobody, kRoot, true, false},
    {"PlantedForAnotherUser", 01777, kRoot, kNobody, kOtherUser, true, false},
    {"PlantedToAFileNotYetThere", 01777, kRoot, kNobody, kOtherUser, false, false},
    {"PlantedInADirectoryOfAUser", 01777, kOtherUser, kNobody, kRoot, true, false},
    {"CallersOwn", 01777, kRoot, kNobody, kNobody, true, true},
    {"DirectoryOwners", 01777, kRoot, kRoot, kNobody, true, true},
    {"DirectoryOwnersForRoot", 01777, kOtherUser, kOtherUser, kRoot, true, true},
    {"DirectoryNotSticky", 0777, kRoot, kNobody, kRoot, true, true},
    {"DirectoryStickyNotWritableByAll", 01775, kRoot, kNobody, kRoot, true, true},
};

class SharedDirectoryLinks : public ::testing::TestWithParam<SharedDirectoryLink> {};
TEST_P(SharedDirectoryLinks, FollowedOnlyWhenTrusted) {
  const SharedDirectoryLink& c = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  if (const std::string why = unprivileged_unavailable(); !why.empty()) GTEST_SKIP() << why;
  Scratch scratch;
  const fs::path target = scratch.root() / "profile";
  const fs::path link = scratch.work() / "vorda.xy";
  const std::string profile = "PATH=$HOME/bin:$PATH\n";
  write_file(scratch.work() / "vorda.txt", two_pairs);
  if (c.target_exists) {
    write_file(target, profile);
    ASSERT_EQ(::chown(target.c_str(), c.caller, c.caller), 0);
  }
  fs::create_symlink(target, link);
  ASSERT_EQ(::lchown(link.c_str(), c.link_owner, c.link_owner), 0);
  ASSERT_EQ(::chown(scratch.work().c_str(), c.directory_owner, c.directory_owner), 0);
  ASSERT_EQ(::chmod(scratch.work().c_str(), c.directory_mode), 0);

  const RunResult result =
      run_program(scratch, {.unprivileged = c.caller != kRoot, .unprivileged_user = c.caller});
  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  if (c.followed) {
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(read_file(target), two_records);
  } else {
    EXPECT_EQ(result.status, 9);
    EXPECT_EQ(
        text_lines(result.standard_error),
        (std::vector<std::string>{
            "vorda: symbolic link of another user in a shared directory not followed",
            with_directory(output_line(9, "permission to access file denied"), scratch.work())}));
    if (c.target_exists)
      EXPECT_EQ(read_file(target), profile);
    else
      EXPECT_FALSE(fs::exists(target)) << "the link's target must not have been created";
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_file(scratch.work() / "vorda.txt"), two_pairs);
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, SharedDirectoryLinks,
                         ::testing::ValuesIn(shared_directory_links),
                         [](const ::testing::TestParamInfo<SharedDirectoryLink>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------
// Limits.

std::vector<Case> limit_cases() {
  const std::string too_large = "vorda: File too large";
  return {
      // The first record's write is cut at 40 bytes: what it overwrote is written back.
      {.name = "FileSizeInsideTheFirstRecord",
       .input = two_pairs,
       .old_output = old_output,
       .options = {.limits = {{RLIMIT_FSIZE, 40}}},
       .status = 38,
       .error_lines = {too_large, output_line(38, "error during write")},
       .output = old_output},
      // An old file shorter than the cut: it gets its old length back as well.
      {.name = "FileSizeInsideTheFirstRecordOfAShortFile",
       .input = two_pairs,
       .old_output = "old\n",
       .options = {.limits = {{RLIMIT_FSIZE, 40}}},
       .status = 38,
       .error_lines = {too_large, output_line(38, "error during write")},
       .output = "old\n"},
      {.name = "FileSizeInsideTheSecondRecord",
       .input = two_pairs,
       .old_output = old_output,
       .options = {.limits = {{RLIMIT_FSIZE, 100}}},
       .status = 38,
       .error_lines = {too_large, output_line(38, "error during write")},
       .output = grid_records({kTokyo.grid})},
      // The console-event thread needs only a small stack.
      {.name = "SmallAddressSpace",
       .input = two_pairs,
       .arrange = unless_sanitized,
       .options = {.limits = {{RLIMIT_AS, rlim_t{6} << 20}}},
       .output = two_records},
      // No second thread for the user: the run ends before it opens a file.
      {.name = "NoThreadLeftForTheUser",
       .input = two_pairs,
       .old_output = old_output,
       .arrange = unless_sanitized,
       .options = {.unprivileged = true, .wrapper = {"prlimit", "--nproc=1"}},
       .status = 71,
       .error_lines = {"vorda: Resource temporarily unavailable"},
       .output = old_output},
  };
}

class Limits : public ::testing::TestWithParam<Case> {};
TEST_P(Limits, EndTheRunWithItsStatusAndWholeFiles) {
  run_case(GetParam());
}
INSTANTIATE_TEST_SUITE_P(EndToEnd, Limits, ::testing::ValuesIn(limit_cases()), CaseName());

// ---------------------------------------------------------------------------------------
// Named pipes and signals.

// Opens a named pipe at once, without waiting for the other side: for writing, it retries
// until a reader is there (at most the bounded wait); for reading, it never waits.
int open_pipe(const fs::path& path, int access) {
  int fd = -1;
  wait_for([&] {
    fd = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC);
    return fd >= 0;
  });
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void write_all(int fd, const std::string& bytes) {
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Whether the run has written the first record and is then blocked reading the next pair.
bool blocked_after_first_record(const Scratch& scratch, pid_t pid) {
  return wait_for([&] { return size_of(scratch.work() / "vorda.xy") == 74; }) &&
         blocked_in(pid, SYS_read);
}

std::string read_all(int fd) {
  std::string bytes;
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n <= 0) break;
    bytes.append(block, static_cast<std::size_t>(n));
  }
  return bytes;
}

// Reads a pipe opened without waiting (O_NONBLOCK) until the writing program has ended and
// the pipe is drained, at most for `limit`.
std::string read_until_end(int fd, pid_t pid, std::chrono::milliseconds limit) {
  std::string bytes;
  char block[65536];
  wait_for(
      [&] {
        const bool ended = has_ended(pid);
        for (;;) {
          const ssize_t n = ::read(fd, block, sizeof block);
          if (n <= 0) return ended;
          bytes.append(block, static_cast<std::size_t>(n));
        }
      },
      limit);
  return bytes;
}

std::string many_pairs(int count) {
  std::string input;
  for (int i = 0; i < count; ++i) input += pair(i % 2 == 0 ? kTokyo : kZone24);
  return input;
}

std::string many_records(int count) {
  std::string output;
  for (int i = 0; i < count; ++i) output += grid_records({i % 2 == 0 ? kTokyo.grid : kZone24.grid});
  return output;
}

// Starts a run of `pairs` positions whose "vorda.xy" is a named pipe.
Process start_with_output_pipe(const Scratch& scratch, int pairs) {
  write_file(scratch.work() / "vorda.txt", many_pairs(pairs));
  if (::mkfifo((scratch.work() / "vorda.xy").c_str(), 0644) != 0)
    throw std::system_error(errno, std::generic_category(), "mkfifo");
  return start_program(scratch, {});
}

// The input is a named pipe: the run ends at the end of what its writer wrote.
TEST(NamedPipe, InputReachesItsEnd) {
  Scratch scratch;
  const fs::path input = scratch.work() / "vorda.txt";
  ASSERT_EQ(::mkfifo(input.c_str(), 0644), 0);
  Process process = start_program(scratch, {});
  const int writer = open_pipe(input, O_WRONLY);
  if (writer >= 0) {
    write_all(writer, two_pairs);
    ::close(writer);
  }
  const RunResult result = finish_program(process, 10s);
  ASSERT_GE(writer, 0) << "the program did not open its input";
  ASSERT_TRUE(result.exited) << "the run did not end: killed by signal " << result.status;
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.standard_error, "");
  EXPECT_EQ(read_file(scratch.work() / "vorda.xy"), two_records);
}

// The output is a named pipe: the run waits for its reader, and gives it every record.
TEST(NamedPipe, OutputGetsEveryRecord) {
  constexpr int kCount = 3000;  // more than a pipe holds
  Scratch scratch;
  const fs::path output = scratch.work() / "vorda.xy";
  Process process = start_with_output_pipe(scratch, kCount);
  // Opened without waiting for the program, whose open for writing waits for this reader.
  const int reader = ::open(output.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const std::string records = reader >= 0 ? read_until_end(reader, process.pid, 20s) : "";
  if (reader >= 0) ::close(reader);
  const RunResult result = finish_program(process, 20s);
  ASSERT_TRUE(result.exited) << "the run did not end: killed by signal " << result.status;
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.standard_error, "");
  EXPECT_TRUE(records == many_records(kCount)) << records.size() << " bytes read";
}

// A reader that goes away fails the next write: error during write with the system's text,
// never a silent loss and never SIGPIPE's death.
TEST(NamedPipe, ReaderThatGoesAwayIsAWriteError) {
  constexpr int kCount = 3000;
  Scratch scratch;
  const fs::path output = scratch.work() / "vorda.xy";
  Process process = start_with_output_pipe(scratch, kCount);
  const int reader = ::open(output.c_str(), O_RDONLY | O_CLOEXEC);  // waits for the writer
  ASSERT_GE(reader, 0);
  char record[74];
  const ssize_t n = ::read(reader, record, sizeof record);
  ::close(reader);
  const RunResult result = finish_program(process, 10s);
  ASSERT_EQ(n, 74);
  EXPECT_EQ(std::string(record, 74), grid_records({kTokyo.grid}));
  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, 38);
  EXPECT_EQ(text_lines(result.standard_error),
            (std::vector<std::string>{
                "vorda: Broken pipe",
                with_directory(output_line(38, "error during write"), scratch.work())}));
}

// A run waits on a pipe (a read, an open, a write); the event ends it at once.
struct Blocked {
  const char* name;
  int signal_number;
  int status;
  const char* event;
};

void PrintTo(const Blocked& b, std::ostream* os) {
  *os << b.name;
}

void expect_notice_and_status(const RunResult& result, const Blocked& b) {
  ASSERT_TRUE(result.exited) << "the run did not end: killed by signal " << result.status;
  EXPECT_EQ(result.status, b.status);
  EXPECT_EQ(result.standard_output, "");
  EXPECT_EQ(text_lines(result.standard_error), std::vector<std::string>{notice(b.event)});
}

class EventWhileBlocked : public ::testing::TestWithParam<Blocked> {};

// The input pipe delivered one pair and then nothing: the run is blocked in a read.
TEST_P(EventWhileBlocked, InARead) {
  Scratch scratch;
  HeldInput input(scratch, pair(kTokyo));
  ASSERT_TRUE(input.ready());
  Process process = start_program(scratch, {});
  const bool reading = blocked_after_first_record(scratch, process.pid);
  if (reading) ::kill(process.pid, GetParam().signal_number);
  const RunResult result = finish_program(process, 5s);
  ASSERT_TRUE(reading) << "the run did not write its first record and wait in a read";
  expect_notice_and_status(result, GetParam());
  EXPECT_EQ(read_file(scratch.work() / "vorda.xy"), grid_records({kTokyo.grid}));
}

// Nobody writes the input pipe, or nobody reads the output pipe: the run is blocked in the
// open of that file.
TEST_P(EventWhileBlocked, InAnOpen) {
  for (const char* pipe_name : {"vorda.txt", "vorda.xy"}) {
    SCOPED_TRACE(pipe_name);
    const bool output_is_pipe = std::string_view(pipe_name) == "vorda.xy";
    Scratch scratch;
    if (output_is_pipe) write_file(scratch.work() / "vorda.txt", two_pairs);
    ASSERT_EQ(::mkfifo((scratch.work() / pipe_name).c_str(), 0644), 0);
    Process process = start_program(scratch, {});
    const bool opening = blocked_in(process.pid, SYS_openat);
    if (opening) ::kill(process.pid, GetParam().signal_number);
    const RunResult result = finish_program(process, 5s);
    ASSERT_TRUE(opening) << "the run was not blocked in an open";
    expect_notice_and_status(result, GetParam());
    if (output_is_pipe)
      EXPECT_EQ(read_file(scratch.work() / "vorda.txt"), two_pairs);
    else
      EXPECT_FALSE(fs::exists(scratch.work() / "vorda.xy"));
  }
}

// The output pipe's reader keeps it open and stops reading: the run is blocked in a write.
// The pipe holds whole records only, the first of the complete output.
TEST_P(EventWhileBlocked, InAWriteToAPipe) {
  constexpr int kCount = 3000;
  Scratch scratch;
  const fs::path output = scratch.work() / "vorda.xy";
  Process process = start_with_output_pipe(scratch, kCount);
  const int reader = open_pipe(output, O_RDONLY);
  const bool writing = reader >= 0 && blocked_in(process.pid, SYS_write);
  if (writing) ::kill(process.pid, GetParam().signal_number);
  const RunResult result = finish_program(process, 5s);
  const std::string records = reader >= 0 ? read_all(reader) : "";
  if (reader >= 0) ::close(reader);
  ASSERT_TRUE(writing) << "the run was not blocked in a write";
  expect_notice_and_status(result, GetParam());
  EXPECT_EQ(records.size() % 74, 0u) << "a record was cut: " << records.size();
  EXPECT_GT(records.size(), 0u);
  EXPECT_TRUE(records == many_records(kCount).substr(0, records.size()));
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, EventWhileBlocked,
    ::testing::Values(Blocked{"Interrupt", SIGINT, 130, "control-C"},
                      Blocked{"Quit", SIGQUIT, 1, "control-BREAK"},
                      Blocked{"Hangup", SIGHUP, 2, "menu-CLOSE"},
                      Blocked{"Terminate", SIGTERM, 143, "unknown"},
                      Blocked{"User1", SIGUSR1, 128 + SIGUSR1, "unknown"},
                      Blocked{"User2", SIGUSR2, 128 + SIGUSR2, "unknown"},
                      Blocked{"Alarm", SIGALRM, 128 + SIGALRM, "unknown"},
                      Blocked{"VirtualAlarm", SIGVTALRM, 128 + SIGVTALRM, "unknown"},
                      Blocked{"Profiling", SIGPROF, 128 + SIGPROF, "unknown"},
                      Blocked{"CpuLimit", SIGXCPU, 128 + SIGXCPU, "unknown"},
                      Blocked{"Poll", SIGIO, 128 + SIGIO, "unknown"},
                      Blocked{"Power", SIGPWR, 128 + SIGPWR, "unknown"},
                      Blocked{"RealTime", SIGRTMIN + 2, 128 + SIGRTMIN + 2, "unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

// Signals that are no event: the run goes on and ends normally once its input ends.
struct NoEvent {
  const char* name;
  int signal_number;
  bool ignored_at_start;
};

void PrintTo(const NoEvent& n, std::ostream* os) {
  *os << n.name;
}

class SignalThatIsNoEvent : public ::testing::TestWithParam<NoEvent> {};
TEST_P(SignalThatIsNoEvent, LeavesTheRunGoing) {
  Scratch scratch;
  const fs::path input = scratch.work() / "vorda.txt";
  const fs::path output = scratch.work() / "vorda.xy";
  ASSERT_EQ(::mkfifo(input.c_str(), 0644), 0);
  RunOptions options;
  if (GetParam().ignored_at_start) options.ignored_signals = {GetParam().signal_number};
  Process process = start_program(scratch, options);
  const int writer = open_pipe(input, O_WRONLY);
  ASSERT_GE(writer, 0);
  write_all(writer, pair(kTokyo));
  const bool reading =
      wait_for([&] { return size_of(output) == 74; }) && blocked_in(process.pid, SYS_read);
  if (reading) ::kill(process.pid, GetParam().signal_number);
  // The run is blocked in the read again (or never left it) before the rest comes.
  const bool still_reading = reading && blocked_in(process.pid, SYS_read);
  write_all(writer, pair(kZone24));
  ::close(writer);
  const RunResult result = finish_program(process, 10s);
  ASSERT_TRUE(reading) << "the run was not blocked in a read";
  EXPECT_TRUE(still_reading);
  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.standard_error, "");
  EXPECT_EQ(read_file(output), two_records);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, SignalThatIsNoEvent,
                         ::testing::Values(NoEvent{"BrokenPipe", SIGPIPE, false},
                                           NoEvent{"FileSizeLimit", SIGXFSZ, false},
                                           NoEvent{"IgnoredInterrupt", SIGINT, true},
                                           NoEvent{"IgnoredTerminate", SIGTERM, true},
                                           NoEvent{"IgnoredUser1", SIGUSR1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A diagnostic for a standard error stream whose reader has gone is dropped: the status is
// still the condition's, not SIGPIPE's death.
TEST(StandardError, WithoutReaderKeepsTheConditionsStatus) {
  Scratch scratch;
  const fs::path input = scratch.work() / "vorda.txt";
  const fs::path output = scratch.work() / "vorda.xy";
  ASSERT_EQ(::mkfifo(input.c_str(), 0644), 0);
  Process process = start_program(scratch, {});
  const int writer = open_pipe(input, O_WRONLY);
  ASSERT_GE(writer, 0);
  write_all(writer, pair(kTokyo));
  const bool reading =
      wait_for([&] { return size_of(output) == 74; }) && blocked_in(process.pid, SYS_read);
  ::close(process.error_fd);  // the reader of the standard error stream goes away
  process.error_fd = -1;
  write_all(writer, std::string(kZone24.position) + "\n");  // a position without its text line
  ::close(writer);
  const RunResult result = finish_program(process, 10s);
  ASSERT_TRUE(reading) << "the run was not blocked in a read";
  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, 24);
  EXPECT_EQ(read_file(output), grid_records({kTokyo.grid}));
}

// A small file system of its own (tmpfs), mounted over a directory for one case; needs the
// right to mount.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const fs::path& at) : at_(at) {
    fs::create_directory(at_);
    if (::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
      why_not_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  ~SmallFileSystem() {
    if (why_not_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
  }
  const std::string& why_not() const noexcept { return why_not_; }

  // Fills every block that is left.
  void fill() const {
    const fs::path filler = at_ / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }

 private:
  fs::path at_;
  std::string why_not_;
};

// A full file system: the first record finds no room and the old file stays as it was; a
// record that finds room for a part only is cut back off.
TEST(FullFileSystem, LeavesTheOldFileOrWholeRecords) {
  struct Row {
    const char* name;
    std::string old_output;
    int pairs;
    std::string output;
  };
  // The first page of the file holds 55 whole records; the 56th needs a page of its own.
  for (const Row& row : {Row{"EmptyOldFile", "", 2, ""},
                         Row{"RoomForPartOfARecord", "old\n", 100, many_records(55)}}) {
    SCOPED_TRACE(row.name);
    Scratch scratch;
    const fs::path directory = scratch.work() / "small";
    SmallFileSystem small(directory);
    if (!small.why_not().empty()) GTEST_SKIP() << small.why_not();
    write_file(directory / "vorda.txt", many_pairs(row.pairs));
    write_file(directory / "vorda.xy", row.old_output);
    small.fill();
    const RunResult result = run_program(scratch, {.directory = directory});
    ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
    EXPECT_EQ(result.status, 38);
    EXPECT_EQ(text_lines(result.standard_error),
              (std::vector<std::string>{
                  "vorda: No space left on device",
                  with_directory(output_line(38, "error during write"), directory)}));
    EXPECT_TRUE(read_file(directory / "vorda.xy") == row.output)
        << read_file(directory / "vorda.xy").size() << " bytes";
    EXPECT_EQ(read_file(directory / "vorda.txt"), many_pairs(row.pairs));
  }
}

// A second run in the same directory while the first one holds both files: its output is
// refused by the first run's lock, and the first run's files stay as they are.
TEST(SecondRun, IsRefusedAtItsOutput) {
  Scratch scratch;
  const fs::path input = scratch.work() / "vorda.txt";
  const fs::path output = scratch.work() / "vorda.xy";
  HeldInput held(scratch, pair(kTokyo));
  ASSERT_TRUE(held.ready());
  Process first = start_program(scratch, {});
  const bool reading = blocked_after_first_record(scratch, first.pid);

  // The first run has opened its input for reading only.
  bool input_read_only = false;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(first.pid) + "/fd")) {
    std::error_code error;
    if (fs::read_symlink(entry.path(), error) != input) continue;
    const std::string info = read_file("/proc/" + std::to_string(first.pid) + "/fdinfo/" +
                                       entry.path().filename().string());
    const std::size_t at = info.find("flags:");
    input_read_only = at != std::string::npos &&
                      (std::stoul(info.substr(at + 6), nullptr, 8) & O_ACCMODE) == O_RDONLY;
  }

  const RunResult second = run_program(scratch, {});
  if (reading) ::kill(first.pid, SIGTERM);
  const RunResult first_result = finish_program(first, 5s);
  ASSERT_TRUE(reading) << "the first run was not blocked in a read";
  EXPECT_TRUE(input_read_only) << "the input is opened for reading only";
  ASSERT_TRUE(second.exited);
  EXPECT_EQ(second.status, 30);
  EXPECT_EQ(
      text_lines(second.standard_error),
      (std::vector<std::string>{"vorda: Resource temporarily unavailable",
                                with_directory(output_line(30, "open failure"), scratch.work())}));
  EXPECT_TRUE(first_result.exited && first_result.status == 143);
  EXPECT_EQ(read_file(output), grid_records({kTokyo.grid}));
}

}  // namespace
}  // namespace vorda_test
