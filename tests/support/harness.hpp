// SPDX-License-Identifier: MIT
// The test-support library: runs a built program of vorda as a user would, in a directory of
// its own, with its standard input from a string and its standard output and error caught
// through pipes (a file-size limit on the program does not touch them), with a bounded wait;
// watches a running program; and the file, directory and line helpers of the tests.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorda_test {

namespace fs = std::filesystem;

/// A fresh scratch tree for one case, removed again by the destructor. `work()` is the
/// program's current directory.
class Scratch {
 public:
  Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch();

  /// The root of the tree (mode 0755, so that an unprivileged user can reach work()).
  const fs::path& root() const noexcept { return root_; }
  /// The program's current directory, a physical path (as getcwd() reports it).
  const fs::path& work() const noexcept { return work_; }

 private:
  fs::path root_;
  fs::path work_;
};

/// A standard stream that the shell would open on a file ("2>vorda.xy", "2>>vorda.txt").
struct Redirect {
  int descriptor;
  std::string name;  ///< relative to the program's current directory
  int flags;         ///< open flags, e.g. O_WRONLY | O_CREAT | O_TRUNC
};

/// How to start the program.
struct RunOptions {
  /// The program to run; empty means vorda (program_path()).
  std::string program = {};
  /// Its arguments.
  std::vector<std::string> arguments = {};
  /// Its standard input; nullopt: /dev/null.
  std::optional<std::string> standard_input = std::nullopt;
  /// Current directory; empty means the scratch's work().
  fs::path directory = {};
  /// Run as the unprivileged user `unprivileged_user` (through setpriv when the test runs as
  /// root).
  bool unprivileged = false;
  /// The user and group id of an unprivileged run: 65534, or another for a case that needs
  /// two users.
  unsigned unprivileged_user = 65534;
  /// Resource limits set in the child before it becomes the program: {RLIMIT_x, value}.
  std::vector<std::pair<int, rlim_t>> limits = {};
  /// Standard streams opened on files instead of the harness's pipes.
  std::vector<Redirect> redirects = {};
  /// Descriptors made copies of another once the redirects are made: {2, 1} is "2>&1".
  std::vector<std::pair<int, int>> duplicates = {};
  /// The standard output a pipe whose reader has gone before the program starts, as in a
  /// pipeline whose reader has ended: every write to it fails.
  bool output_reader_gone = false;
  /// Standard descriptors closed when the program starts ("2>&-").
  std::vector<int> closed = {};
  /// Signals the program is started with ignored (as nohup does).
  std::vector<int> ignored_signals = {};
  /// Runs the program under this command (e.g. valgrind and its options).
  std::vector<std::string> wrapper = {};
  /// A file opened for writing as descriptor 3 of the program (e.g. a valgrind log).
  fs::path descriptor_3 = {};
  /// The program's environment, one "NAME=value" each; nullopt: the test's own. The system
  /// refuses to start a program whose arguments and environment take more than a quarter of
  /// its stack limit, so a run under a small stack limit starts with a small environment.
  std::optional<std::vector<std::string>> environment = std::nullopt;
};

/// How a run ended.
struct RunResult {
  bool exited = false;  // ended by _exit/exit (false: killed by a signal)
  int status = -1;      // exit status when `exited`, else the signal number
  std::string standard_output;
  std::string standard_error;
};

/// A started program: its process id, the read ends of its standard output and error, and
/// the write end of its standard input with what is still to be written to it.
struct Process {
  pid_t pid = -1;
  int output_fd = -1;
  int error_fd = -1;
  int input_fd = -1;
  std::string pending_input = {};
};

/// The path of the vorda program under test.
const char* program_path() noexcept;

/// Starts the program in the background.
Process start_program(const Scratch& scratch, const RunOptions& options);

/// Feeds the program's standard input, collects its output streams and waits for it to end (at most
/// `limit`; a program still running then is killed and reported as killed).
RunResult finish_program(Process& process,
                         std::chrono::milliseconds limit = std::chrono::seconds(30));

/// Starts the program and waits for it.
RunResult run_program(const Scratch& scratch, const RunOptions& options = {});

/// Whether the process has ended (without reaping it).
bool has_ended(pid_t pid);

/// Why unprivileged runs are impossible here, or an empty string when they are possible.
std::string unprivileged_unavailable();

/// File helpers. read_file fails the calling test (through an exception) when the file
/// cannot be read.
std::string read_file(const fs::path& path);
void write_file(const fs::path& path, std::string_view bytes);

/// The text split at line feeds; a text that does not end with a line feed gets its last,
/// unterminated piece as a final element marked with "<no line end>".
std::vector<std::string> text_lines(std::string_view text);

/// The text split at line feeds, the last piece too when it has none.
std::vector<std::string> lines_of(std::string_view text);

/// Grid records as the output file holds them: each 72-character record followed by CR LF.
/// Throws when a record is not 72 characters, so that a mistyped expectation cannot pass.
std::string grid_records(std::initializer_list<std::string_view> records);

/// `text` with every "{dir}" replaced by `directory`.
std::string with_directory(std::string_view text, const fs::path& directory);

/// Polls until `done` holds or `limit` has passed; whether it held.
bool wait_for(const std::function<bool()>& done,
              std::chrono::milliseconds limit = std::chrono::seconds(10));

/// The system call that the main thread of process `pid` is blocked in (a number of
/// <sys/syscall.h>), -1 when it is running or cannot be seen.
long blocked_call(pid_t pid);

/// Waits (bounded) until the main thread of `pid` is blocked in the system call `call`.
bool blocked_in(pid_t pid, long call);

/// "vorda.txt" as a named pipe that the test holds open for reading and writing, so that it
/// never reaches its end, holding `bytes` (at most what a pipe can be made to hold, 1 MiB).
/// A run on it converts what it finds and then waits in a read for ever.
class HeldInput {
 public:
  HeldInput(const Scratch& scratch, std::string_view bytes);
  HeldInput(const HeldInput&) = delete;
  HeldInput& operator=(const HeldInput&) = delete;
  ~HeldInput();
  /// Whether the pipe exists, is held and holds the bytes.
  bool ready() const noexcept { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

/// "vorda.txt" as a named pipe that a process of the test fills with `bytes` as the run reads
/// them, of any length, and then holds open until the destructor, so that it never reaches its
/// end: a run on it converts everything and then waits in a read for ever, and a signal sent
/// to it at any moment meets a run that has not ended.
class FedInput {
 public:
  FedInput(const Scratch& scratch, std::string_view bytes);
  FedInput(const FedInput&) = delete;
  FedInput& operator=(const FedInput&) = delete;
  ~FedInput();
  /// Whether the pipe exists and its writer runs.
  bool ready() const noexcept { return writer_ > 0; }

 private:
  pid_t writer_ = -1;
};

}  // namespace vorda_test
