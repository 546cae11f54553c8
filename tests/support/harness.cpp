// SPDX-License-Identifier: MIT
#include "harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

#ifndef VORDA_PROGRAM
#error "VORDA_PROGRAM must name the built program"
#endif

namespace vorda_test {
namespace {

constexpr const char* kProgram = VORDA_PROGRAM;

// Builds the exception from errno as it is at the throw, so a caller that closes a descriptor
// between the failing call and the throw saves errno first and restores it.
[[noreturn]] void throw_errno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Makes every directory of the tree writable by its owner again, so that it can be removed
// also when a case left a write-protected directory behind and the test does not run as root.
void unprotect(const fs::path& root) {
  // Errors are ignored throughout, since this runs from the destructor; the root itself gets owner
  // rwx first so that the iterator can open it.
  std::error_code ignored;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
  // Each directory gets its permissions while it is the current entry, before increment() descends
  // into it, so a write-protected directory is made readable and searchable before it is opened.
  for (auto it = fs::recursive_directory_iterator(root, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // is_directory() follows links, so the is_symlink() test keeps a link to a directory outside
    // the tree from having its target changed.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
}

// The full path of a program named without a slash, found on the search path; empty when it
// is not there. A name with a slash is returned as it is.
std::string find_program(const std::string& name) {
  // A name such as "./vorda" or "/usr/bin/setpriv" is not searched.
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  // An empty entry, as in "/a::/b", gives the bare name, which access() then checks relative to
  // the current directory.
  std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const fs::path candidate = fs::path(rest.substr(0, colon)) / name;
    // X_OK is checked for the real user. For PATH "/a:/b" and "setpriv", "/a/setpriv" is tried
    // before "/b/setpriv".
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    // The last entry has no colon after it.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void die_in_child(const char* what) {
  // errno is read before any write can change it. The text goes to descriptor 2, which by then is
  // the error pipe, so it shows up in the run's standard error beside exit status 127.
  const char* text = std::strerror(errno);
  ::write(STDERR_FILENO, "e2e harness: ", 13);
  ::write(STDERR_FILENO, what, std::strlen(what));
  ::write(STDERR_FILENO, ": ", 2);
  ::write(STDERR_FILENO, text, std::strlen(text));
  ::write(STDERR_FILENO, "\n", 1);
  ::_exit(127);
}

// The order matters: standard descriptors, then the directory (so relative redirect names resolve
// in it), redirects, duplicates, signals, closing, descriptor 3, limits and exec; the limits come
// last so none of the earlier steps runs under them.
[[noreturn]] void become_program(int in_fd, int out_fd, int err_fd, const char* directory,
                                 const RunOptions& options, char* const argv[],
                                 char* const envp[]) {
  // No message here, since descriptor 2 may not be the error pipe yet.
  if (::dup2(in_fd, STDIN_FILENO) < 0 || ::dup2(out_fd, STDOUT_FILENO) < 0 ||
      ::dup2(err_fd, STDERR_FILENO) < 0)
    ::_exit(127);
  if (::chdir(directory) != 0) die_in_child("chdir");

  for (const Redirect& redirect : options.redirects) {
    // A redirect that creates its file gives it mode 0644, less the umask; when open() already
    // returns the wanted number, it is not closed.
    const int fd = ::open(redirect.name.c_str(), redirect.flags, 0644);
    if (fd < 0 || ::dup2(fd, redirect.descriptor) < 0) die_in_child("redirect");
    if (fd != redirect.descriptor) ::close(fd);
  }
  // Each entry copies a descriptor of the test process onto the given number.
  for (const auto& [descriptor, original] : options.duplicates)
    if (::dup2(original, descriptor) < 0) die_in_child("duplicate");

  // The program starts with the signal state of a process started from a shell.
  sigset_t none;
  // The mask and dispositions inherited from the test process, such as the SIGPIPE that
  // finish_program() ignores, are reset; SIGKILL and SIGSTOP cannot be changed and are skipped.
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number)
    if (signal_number != SIGKILL && signal_number != SIGSTOP) ::signal(signal_number, SIG_DFL);
  // Applied after the reset, so these are the only signals the program starts with ignored.
  for (const int signal_number : options.ignored_signals) ::signal(signal_number, SIG_IGN);

  // Nothing of the test process stays open in the program.
  ::syscall(SYS_close_range, 3U, ~0U, 0U);
  // After close_range() the lowest free number is normally 3, so open() returns 3; dup2() covers
  // any other result. Valgrind's "--log-fd=3" writes to this file.
  if (!options.descriptor_3.empty()) {
    const int fd = ::open(options.descriptor_3.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || (fd != 3 && ::dup2(fd, 3) < 0)) die_in_child("open descriptor 3");
  }
  // Runs after descriptor 3 is set up, so listing 3 here closes it again.
  for (const int fd : options.closed) ::close(fd);

  for (const auto& [resource, value] : options.limits) {
    // Soft and hard limit are equal, so the program cannot raise the soft limit again. For
    // RLIMIT_AS with 128 << 20, both are 134217728 bytes.
    const struct rlimit limit = {value, value};
    if (::setrlimit(resource, &limit) != 0) die_in_child("setrlimit");
  }
  ::execve(argv[0], argv, envp);
  // Reached only when execve() failed.
  die_in_child("exec");
}

}  // namespace

Scratch::Scratch() {
  // mkdtemp() creates the directory with mode 0700; the permissions below widen root and work to
  // 0755, so that a user dropped to by setpriv can reach the program copy and the working
  // directory.
  std::string pattern = (fs::temp_directory_path() / "vorda-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw_errno("mkdtemp");
  // Paths built from the canonical root contain no symbolic link, so they compare equal to paths
  // that the program reports.
  root_ = fs::canonical(pattern);
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  work_ = root_ / "work";
  fs::create_directory(work_);
  fs::permissions(work_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

Scratch::~Scratch() {
  // remove_all() cannot delete entries of a directory without owner write permission, so
  // permissions are restored first; errors are ignored because a destructor must not throw.
  unprotect(root_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

const char* program_path() noexcept {
  return kProgram;
}

// Returns an empty string when a run can drop privileges (either the test is not root, or setpriv
// is found) and otherwise a reason for the skip.
std::string unprivileged_unavailable() {
  if (::geteuid() != 0) return {};  // already unprivileged
  if (find_program("setpriv").empty()) return "setpriv is not installed (Debian: util-linux)";
  return {};
}

// Argument order: setpriv and its options when dropping to another user, then the wrapper, then
// the program, then options.arguments. For wrapper {valgrind, "--log-fd=3"} as root this gives
// setpriv --reuid=U --regid=U --clear-groups valgrind --log-fd=3 <root>/<program name>.
Process start_program(const Scratch& scratch, const RunOptions& options) {
  const fs::path directory = options.directory.empty() ? scratch.work() : options.directory;
  const std::string program = options.program.empty() ? std::string(kProgram) : options.program;

  std::vector<std::string> arguments = options.wrapper;
  if (options.unprivileged && ::geteuid() == 0) {
    // A copy of the program beside the scratch tree: the build tree need not be reachable
    // by the unprivileged user.
    const fs::path copy = scratch.root() / fs::path(program).filename();
    // A second start on the same Scratch reuses the copy; copy_file() would throw on an existing
    // file.
    if (!fs::exists(copy)) fs::copy_file(program, copy);
    fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const std::string setpriv = find_program("setpriv");
    if (setpriv.empty()) throw std::runtime_error("setpriv is not installed");
    arguments.insert(arguments.begin(),
                     {setpriv, "--reuid=" + std::to_string(options.unprivileged_user),
                      "--regid=" + std::to_string(options.unprivileged_user), "--clear-groups"});
    arguments.push_back(copy.string());
  } else {
    arguments.push_back(program);
  }
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  // The wrapper (or setpriv) is found on the search path.
  if (const std::string found = find_program(arguments.front()); !found.empty())
    arguments.front() = found;
  // argv points into the strings of arguments, which stay alive until the child has called
  // execve().
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Without options.environment the child gets environ, the test process's own environment; with
  // it, exactly the given variables.
  std::vector<std::string> environment =
      options.environment ? *options.environment : std::vector<std::string>{};
  std::vector<char*> envp;
  if (options.environment) {
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
  }

  // The standard input: /dev/null, or a pipe that finish_program() feeds.
  int input_pipe[2] = {-1, -1};
  // Without standard input the read end is /dev/null and input_pipe[1] stays -1, which
  // finish_program() treats as no input to feed.
  if (options.standard_input) {
    if (::pipe2(input_pipe, O_CLOEXEC) != 0) throw_errno("pipe");
  } else {
    input_pipe[0] = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input_pipe[0] < 0) throw_errno("open /dev/null");
  }
  int output_pipe[2];
  int error_pipe[2];
  // Every pipe end is close-on-exec; dup2() clears the flag on the copies at 0, 1 and 2, so those
  // are the only pipe ends the program keeps.
  if (::pipe2(output_pipe, O_CLOEXEC) != 0) throw_errno("pipe");
  if (::pipe2(error_pipe, O_CLOEXEC) != 0) throw_errno("pipe");

  const pid_t pid = ::fork();
  if (pid == 0)
    become_program(input_pipe[0], output_pipe[1], error_pipe[1], directory.c_str(), options,
                   argv.data(), options.environment ? envp.data() : environ);
  // Saved before the close() calls below can change errno, and restored for throw_errno().
  const int fork_error = errno;
  ::close(input_pipe[0]);
  ::close(output_pipe[1]);
  ::close(error_pipe[1]);
  if (pid < 0) {
    if (input_pipe[1] >= 0) ::close(input_pipe[1]);
    ::close(output_pipe[0]);
    ::close(error_pipe[0]);
    errno = fork_error;
    throw_errno("fork");
  }
  // After this the test process holds no read end, so once the program starts, its writes to
  // standard output find no reader.
  if (options.output_reader_gone) {
    // The program's copy of the read end closes when it starts (close-on-exec).
    ::close(output_pipe[0]);
    output_pipe[0] = -1;
  }
  Process process{pid, output_pipe[0], error_pipe[0], input_pipe[1], {}};
  if (options.standard_input) {
    // Non-blocking, so a write larger than the pipe's free space returns short instead of stalling
    // while the program waits for its output to be drained.
    process.pending_input = *options.standard_input;
    // Written as the program takes it, between reads of its output: never blocks.
    ::fcntl(process.input_fd, F_SETFL, O_NONBLOCK);
    // Empty input is closed at once, so the program reads end of file right away.
    if (process.pending_input.empty()) {
      ::close(process.input_fd);
      process.input_fd = -1;
    }
  }
  return process;
}

// WNOHANG returns at once with si_pid still 0 while the child runs; WNOWAIT leaves an ended child
// unreaped, so finish_program() can still collect its status.
bool has_ended(pid_t pid) {
  siginfo_t info = {};
  if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    throw_errno("waitid");
  return info.si_pid == pid;
}

// One deadline covers both phases: draining output until both streams close, then waiting for exit
// through a pidfd. On timeout the child is killed, and it is always reaped.
RunResult finish_program(Process& process, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + limit;
  // Clamped at 0, because a negative poll() timeout would mean waiting without end.
  auto remaining_ms = [&] {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  };

  RunResult result;
  // Feed the standard input and drain both output streams until the program has closed them
  // (poll skips a closed one).
  struct pollfd streams[3] = {{process.output_fd, POLLIN, 0},
                              {process.error_fd, POLLIN, 0},
                              {process.input_fd, POLLOUT, 0}};
  // Indexed like streams: 0 is standard output, 1 standard error.
  std::string* sinks[2] = {&result.standard_output, &result.standard_error};
  std::string_view pending = process.pending_input;
  // A program that stops reading its input fails the test's write instead of ending the test.
  if (process.input_fd >= 0) ::signal(SIGPIPE, SIG_IGN);
  bool timed_out = false;
  // The loop ends once both outputs are closed, even if input is still pending; the input end is
  // closed after the loop.
  while (!timed_out && (streams[0].fd >= 0 || streams[1].fd >= 0)) {
    // poll() skips entries with a negative fd. On EINTR ready is negative, so nothing is read and
    // the loop polls again.
    const int ready = ::poll(streams, 3, remaining_ms());
    if (ready < 0 && errno != EINTR) throw_errno("poll");
    timed_out = ready == 0;
    for (int i = 0; i < 2 && ready > 0; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char block[65536];
      // Both end of file (the program closed its end or exited) and a read error other than EINTR
      // retire the stream.
      const ssize_t n = ::read(streams[i].fd, block, sizeof block);
      if (n > 0) {
        sinks[i]->append(block, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(streams[i].fd);
        streams[i].fd = -1;
      }
    }
    // When the program has closed its input, the write end reports POLLERR; the write then fails
    // with EPIPE, since SIGPIPE is ignored, and the stream is closed.
    if (ready > 0 && streams[2].fd >= 0 && streams[2].revents != 0) {
      const ssize_t n = ::write(streams[2].fd, pending.data(), pending.size());
      if (n > 0) pending.remove_prefix(static_cast<std::size_t>(n));
      // All written, or the program no longer reads.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || pending.empty()) {
        ::close(streams[2].fd);
        streams[2].fd = -1;
      }
    }
  }
  for (const struct pollfd& stream : streams)
    if (stream.fd >= 0) ::close(stream.fd);
  process.output_fd = process.error_fd = process.input_fd = -1;
  process.pending_input.clear();

  // Then wait for the end of the process itself.
  if (!timed_out) {
    // Becomes readable when the process ends. With a 10 s limit and streams closed after 3 s, it
    // waits at most about 7 s more.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, process.pid, 0));
    if (pidfd < 0) throw_errno("pidfd_open");
    struct pollfd ended = {pidfd, POLLIN, 0};
    int ready;
    do {
      ready = ::poll(&ended, 1, remaining_ms());
    } while (ready < 0 && errno == EINTR);
    ::close(pidfd);
    timed_out = ready == 0;
  }
  // Status becomes the signal number SIGKILL with exited false.
  if (timed_out) ::kill(process.pid, SIGKILL);  // hung: reported as killed

  int wait_status = 0;
  while (::waitpid(process.pid, &wait_status, 0) < 0) {
    if (errno != EINTR) throw_errno("waitpid");
  }
  process.pid = -1;
  result.exited = WIFEXITED(wait_status);
  // status holds the exit code when exited is true, and the terminating signal number otherwise.
  result.status = result.exited ? WEXITSTATUS(wait_status) : WTERMSIG(wait_status);
  return result;
}

RunResult run_program(const Scratch& scratch, const RunOptions& options) {
  Process process = start_program(scratch, options);
  return finish_program(process);
}

// Throws when the file is missing, which is why callers check exists() first where a run may
// create no file.
std::string read_file(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw_errno("open " + path.string());
  std::string bytes;
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      errno = error;
      throw_errno("read " + path.string());
    }
    if (n == 0) break;
    bytes.append(block, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void write_file(const fs::path& path, std::string_view bytes) {
  // Truncates an existing file; a new one gets mode 0644 less the umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw_errno("create " + path.string());
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      errno = error;
      throw_errno("write " + path.string());
    }
    // Short writes continue with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // A close() failure is reported too, since a delayed write error can appear there.
  if (::close(fd) != 0) throw_errno("close " + path.string());
}

// Splits on LF only, so a CR stays at the end of its line. A final LF adds no empty element:
// "a\n\nb\n" gives {"a", "", "b"}.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

// Like lines_of(), but a last line without an LF is marked: "a\nb" gives {"a", "b<no line end>"},
// so a missing line end shows up in a comparison.
std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(std::string(text) + "<no line end>");
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string grid_records(std::initializer_list<std::string_view> records) {
  std::string bytes;
  for (const std::string_view record : records) {
    // A record of any other length throws, instead of producing a wrong expected output.
    if (record.size() != 72)
      throw std::invalid_argument("a grid record has 72 characters: \"" + std::string(record) +
                                  "\"");
    bytes += record;
    bytes += "\r\n";
  }
  return bytes;
}

// Replaces each "{dir}" with the directory. For "see {dir}/x" and "/tmp/w" the result is "see
// /tmp/w/x"; with no mark, substr(0, npos) copies the whole rest.
std::string with_directory(std::string_view text, const fs::path& directory) {
  std::string out;
  const std::string_view mark = "{dir}";
  for (;;) {
    const std::size_t at = text.find(mark);
    out += text.substr(0, at);
    if (at == std::string_view::npos) break;
    out += directory.string();
    text.remove_prefix(at + mark.size());
  }
  return out;
}

// Checks done() before the deadline, so a condition that already holds returns true even with a
// zero limit; between checks it sleeps 200000 ns, that is 0.2 ms.
bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    const timespec interval = {0, 200'000};
    ::nanosleep(&interval, nullptr);
  }
  return true;
}

// The first field of /proc/<pid>/syscall is the number of the call the task is blocked in. An
// unreadable file or a first field that is not a number gives -1.
long blocked_call(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/syscall";
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return -1;
  long number = -1;
  if (std::fscanf(file, "%ld", &number) != 1) number = -1;
  std::fclose(file);
  return number;
}

// The wait also stops when the process has ended, so a program that ended without blocking gives
// false instead of spending the whole limit.
bool blocked_in(pid_t pid, long call) {
  return wait_for([&] { return blocked_call(pid) == call || has_ended(pid); }) &&
         blocked_call(pid) == call;
}

HeldInput::HeldInput(const Scratch& scratch, std::string_view bytes) {
  const fs::path input = scratch.work() / "vorda.txt";
  // On any failure, fd_ stays -1.
  if (::mkfifo(input.c_str(), 0644) != 0) return;
  // O_RDWR opens the FIFO without waiting for a reader, and keeps a writer on it, so a run that
  // has read every byte blocks instead of seeing end of file.
  fd_ = ::open(input.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return;
  // The pipe holds all of it before the run starts: nobody reads it yet.
  const int capacity = ::fcntl(fd_, F_GETPIPE_SZ);
  // Grows the pipe so the single non-blocking write takes every byte; if growing fails, the short
  // write leaves fd_ at -1.
  if (capacity >= 0 && static_cast<std::size_t>(capacity) < bytes.size())
    (void)::fcntl(fd_, F_SETPIPE_SZ, static_cast<int>(bytes.size()));
  if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    ::close(fd_);
    fd_ = -1;
  }
}

HeldInput::~HeldInput() {
  // Closing the last writer lets the reading run see end of file.
  if (fd_ >= 0) ::close(fd_);
}

FedInput::FedInput(const Scratch& scratch, std::string_view bytes) {
  const fs::path input = scratch.work() / "vorda.txt";
  if (::mkfifo(input.c_str(), 0644) != 0) return;
  // The child works on its own copy of the address space, so bytes stays valid there after fork().
  const pid_t writer = ::fork();
  if (writer == 0) {
    // Waits for the run to open the pipe, writes as it reads, then holds the pipe open until
    // it is killed. A run that is gone leaves the write failing, and the writer waiting.
    ::signal(SIGPIPE, SIG_IGN);
    ::syscall(SYS_close_range, 3U, ~0U, 0U);  // nothing of the test's stays open in it
    // Opening for writing blocks until the run opens the FIFO for reading.
    const int fd = ::open(input.c_str(), O_WRONLY);
    while (fd >= 0 && !bytes.empty()) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    for (;;) ::pause();
  }
  // A failed fork() leaves a negative value, which the destructor skips.
  writer_ = writer;
}

FedInput::~FedInput() {
  // The writer is in pause() for good, so only a signal ends it; waitpid() then reaps it, retrying
  // on EINTR.
  if (writer_ <= 0) return;
  ::kill(writer_, SIGKILL);
  while (::waitpid(writer_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace vorda_test
