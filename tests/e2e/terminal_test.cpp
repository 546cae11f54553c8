// SPDX-License-Identifier: MIT
// A terminal as "vorda.xy" or as the standard streams: a pseudo-terminal whose master end the
// test drains at a known rate, or not at all, and a background job with `stty tostop` in a
// session of its own (script(1)).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "harness.hpp"
#include "long_run.hpp"
#include "reference_records.hpp"

namespace vorda_test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kRecordSize = 74;

// The system call the working thread (the process's first) is blocked in, -1 when it runs or
// has ended: 1 is a write.
long blocked_call_of(pid_t pid) {
  std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/syscall").c_str(), "r");
  if (file == nullptr) return -1;
  long number = -1;
  if (std::fscanf(file, "%ld", &number) != 1) number = -1;
  std::fclose(file);
  return number;
}

// A pseudo-terminal in raw mode, so that the bytes written to its slave end reach the master
// end unchanged.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_name_ = ::ptsname(master_);
    // Held open by the test, so that the terminal does not hang up between runs.
    slave_ = ::open(slave_name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode;
    if (slave_ < 0 || ::tcgetattr(slave_, &mode) != 0) return;
    ::cfmakeraw(&mode);
    if (::tcsetattr(slave_, TCSANOW, &mode) != 0) return;
    ok_ = true;
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }

  bool ok() const noexcept { return ok_; }
  const std::string& slave_name() const noexcept { return slave_name_; }

  // Reads what the master end holds now, without waiting.
  std::string read_available() {
    std::string bytes;
    char block[4096];
    for (;;) {
      pollfd ready = {master_, POLLIN, 0};
      if (::poll(&ready, 1, 0) != 1 || (ready.revents & POLLIN) == 0) return bytes;
      const ssize_t n = ::read(master_, block, sizeof block);
      if (n <= 0) return bytes;
      bytes.append(block, static_cast<std::size_t>(n));
    }
  }

  // Reads at most `size` bytes that the master end holds now.
  std::string read_some(std::size_t size) {
    std::string bytes(size, '\0');
    pollfd ready = {master_, POLLIN, 0};
    if (::poll(&ready, 1, 0) != 1 || (ready.revents & POLLIN) == 0) return {};
    const ssize_t n = ::read(master_, bytes.data(), size);
    bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return bytes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slave_name_;
  bool ok_ = false;
};

class TerminalOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    input_ = new std::string(long_input(20000));
    complete_output_ = new std::string(complete_output(*input_));
  }
  static void TearDownTestSuite() {
    delete input_;
    delete complete_output_;
  }
  static std::string* input_;
  static std::string* complete_output_;
};

std::string* TerminalOutput::input_ = nullptr;
std::string* TerminalOutput::complete_output_ = nullptr;

// "vorda.xy" is a terminal that a reader drains at 64 kB/s, 640 bytes every 10 ms: a record
// write that blocks on it is done within milliseconds, well inside the second an event waits
// for it. An interrupt at a random moment leaves whole records on the terminal, the start of
// what the complete run writes, whatever the moment.
TEST_F(TerminalOutput, EventAtRandomMomentsLeavesWholeRecords) {
  ASSERT_EQ(complete_output_->size(), 20000 * kRecordSize);
  std::mt19937 random(20261214);
  std::uniform_int_distribution<int> moment_ms(0, 400);
  constexpr int kRuns = 25;
  int blocked_at_event = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.ok()) << "no pseudo-terminal: " << std::strerror(errno);
    Scratch scratch;
    write_file(scratch.work() / "vorda.txt", *input_);
    fs::create_symlink(terminal.slave_name(), scratch.work() / "vorda.xy");

    Process process = start_program(scratch, {});
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> received_bytes{0};
    std::string received;
    std::thread reader([&] {
      while (!stop.load()) {
        received += terminal.read_some(640);
        received_bytes.store(received.size());
        std::this_thread::sleep_for(10ms);
      }
    });
    // The run has started converting (a signal before main is no event) ...
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (received_bytes.load() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(1ms);
    // ... and goes on for a random while.
    std::this_thread::sleep_for(std::chrono::milliseconds(moment_ms(random)));
    // The run writes faster than the reader drains: its write is mostly blocked.
    if (blocked_call_of(process.pid) == 1) ++blocked_at_event;
    ::kill(process.pid, SIGINT);
    const RunResult result = finish_program(process, 10s);
    stop.store(true);
    reader.join();
    received += terminal.read_available();

    ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
    EXPECT_EQ(result.status, 130);
    EXPECT_EQ(result.standard_error,
              "vorda: error (200): program aborting due to control-C event\n");
    EXPECT_EQ(received.size() % kRecordSize, 0u) << received.size() << " bytes";
    EXPECT_EQ(received, complete_output_->substr(0, received.size()));
    EXPECT_GT(received.size(), 0u);
  }
  std::printf("%d runs, %d with the record write blocked when the event came\n", kRuns,
              blocked_at_event);
  EXPECT_GT(blocked_at_event, 0) << "no event met a blocked write";
}

// A terminal that nobody reads: the event waits a second for the record write and then
// abandons it; the run still ends with the event's notice and status.
TEST_F(TerminalOutput, EventEndsTheRunWhenNobodyReads) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok()) << "no pseudo-terminal: " << std::strerror(errno);
  Scratch scratch;
  write_file(scratch.work() / "vorda.txt", *input_);
  fs::create_symlink(terminal.slave_name(), scratch.work() / "vorda.xy");
  Process process = start_program(scratch, {});
  // Until the terminal's buffer is full and the write blocks.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (blocked_call_of(process.pid) != 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  ASSERT_EQ(blocked_call_of(process.pid), 1) << "the record write never blocked";
  std::this_thread::sleep_for(50ms);
  const auto sent = std::chrono::steady_clock::now();
  ::kill(process.pid, SIGTERM);
  const RunResult result = finish_program(process, 10s);
  const auto waited = std::chrono::steady_clock::now() - sent;
  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, 143);
  EXPECT_EQ(result.standard_error, "vorda: error (200): program aborting due to unknown event\n");
  EXPECT_GE(waited, 900ms) << "the event did not wait for the write";
  EXPECT_LT(waited, 5s) << "the event waited too long for the write";
}

// A terminal as both "vorda.xy" (a link to /dev/stdout) and the standard error stream: it is
// no data file that a diagnostic could spoil, so the diagnostic reaches it after the record.
TEST(TerminalDiagnostics, ReachTheTerminalThatIsTheOutput) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok()) << "no pseudo-terminal: " << std::strerror(errno);
  Scratch scratch;
  const std::string input = std::string(vorda_reference::kTokyo.position) +
                            "\nShiba\n     2             N35 39.l234 E139 44.5678\nTypo\n";
  write_file(scratch.work() / "vorda.txt", input);
  fs::create_symlink("/dev/stdout", scratch.work() / "vorda.xy");
  RunOptions options;
  options.redirects = {{1, terminal.slave_name(), O_WRONLY | O_NOCTTY},
                       {2, terminal.slave_name(), O_WRONLY | O_NOCTTY}};
  const RunResult result = run_program(scratch, options);
  ASSERT_TRUE(result.exited) << "killed by signal " << result.status;
  EXPECT_EQ(result.status, 64);
  EXPECT_EQ(terminal.read_available(),
            std::string(vorda_reference::kTokyo.grid) + "\r\n" +
                "vorda: severe (64): input conversion error, unit 1, file " +
                (scratch.work() / "vorda.txt").string() + "\n");
}

// A background job in a session of its own (script(1) gives it a terminal) with `stty tostop`:
// its write to the terminal stops it, as any program's. SIGTERM through the shell's `kill %1`
// (which continues a stopped job) ends it with the event's notice and status, and nothing
// stops it again on the way: the record write in progress and the notice go through.
struct JobCase {
  const char* name;
  bool output_is_terminal;  // "vorda.xy" a link to /dev/tty, else a regular file
};

void PrintTo(const JobCase& c, std::ostream* os) {
  *os << c.name;
}

class BackgroundJob : public ::testing::TestWithParam<JobCase> {};

TEST_P(BackgroundJob, EndsOnTerminateAfterTostop) {
  if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "script is not installed (util-linux)";
  const JobCase& c = GetParam();
  Scratch scratch;
  const std::string input = long_input(200000);
  std::string feeder;
  if (c.output_is_terminal) {
    write_file(scratch.work() / "vorda.txt", input);
    fs::create_symlink("/dev/tty", scratch.work() / "vorda.xy");
  } else {
    // A named pipe held open after the input, so that the run is still reading when the
    // signal comes, however fast the machine.
    write_file(scratch.root() / "input.txt", input);
    ASSERT_EQ(::mkfifo((scratch.work() / "vorda.txt").c_str(), 0600), 0) << std::strerror(errno);
    feeder = "{ cat '" + (scratch.root() / "input.txt").string() +
             "'; sleep 30; } > vorda.txt &\nfeeder=$!\n";
  }
  // The job's state before the signal (T: stopped), then its status once it has ended; the
  // shell's wait returns 150 (128 + SIGTTOU) while the job is stopped. The signal is sent once
  // the run is past its start, whatever the machine's speed: once the job writing to the
  // terminal has stopped (wait returns when it does), or once the job reading the pipe has
  // created "vorda.xy".
  const std::string started = c.output_is_terminal
                                  ? "wait $pid\n"
                                  : "for i in $(seq 3000); do [ -e vorda.xy ] && break; "
                                    "sleep 0.01; done\n";
  write_file(scratch.root() / "job.sh",
             "set -m\n"
             "stty tostop -onlcr\n"
             "\"$1\" &\n"
             "pid=$!\n" +
                 feeder + started +
                 "echo \"state=$(cut -d' ' -f3 /proc/$pid/stat)\"\n"
                 "kill -TERM %1\n"
                 "for i in $(seq 100); do wait $pid 2>/dev/null; s=$?; [ $s != 150 ] && break; "
                 "sleep 0.05; done\n"
                 "echo \"status=$s\"\n"
                 "[ -n \"$feeder\" ] && kill -- -$feeder 2>/dev/null\n"
                 "exit 0\n");
  write_file(
      scratch.root() / "session.sh",
      "exec script -qfec \"bash '" + (scratch.root() / "job.sh").string() + "' '$1'\" /dev/null\n");
  RunOptions options;
  options.wrapper = {"bash", (scratch.root() / "session.sh").string()};
  const RunResult result = run_program(scratch, options);
  ASSERT_TRUE(result.exited);
  const std::string& session = result.standard_output;
  EXPECT_NE(session.find("status=143"), std::string::npos) << session;
  EXPECT_NE(session.find("vorda: error (200): program aborting due to unknown event\n"),
            std::string::npos)
      << session;
  const std::string complete = complete_output(input);
  if (c.output_is_terminal) {
    // Stopped at its first record write, before any signal; that record goes through.
    EXPECT_NE(session.find("state=T"), std::string::npos) << session;
    EXPECT_NE(session.find(complete.substr(0, kRecordSize)), std::string::npos) << session;
  } else {
    const std::string records = read_file(scratch.work() / "vorda.xy");
    EXPECT_EQ(records.size() % kRecordSize, 0u);
    EXPECT_EQ(records, complete.substr(0, records.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, BackgroundJob,
                         ::testing::Values(JobCase{"RegularOutput", false},
                                           JobCase{"OutputIsTheTerminal", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A background job whose input is the terminal ("vorda.txt" a link to /dev/tty), in a session
// of its own on a pseudo-terminal, started and watched by a session leader as a shell with job
// control would: its read of the terminal stops it (SIGTTIN). Sent SIGTERM and SIGCONT, as
// the shell's `kill %1` sends them to a stopped job, it must end with the event's status and
// notice, and never stop again. The session leader reports each change of the job's state
// that waitpid() tells, in order; the test compares that order, not how long anything takes.
// Repeated, since whether a faulty run stops again depends on which of its threads the
// processor runs first.
struct JobEvents {
  std::vector<std::string> events;  // "stopped by signal 21", "exited with 143", ...
  std::string standard_error;
};

// In the forked session leader: only async-signal-safe calls.
void report(int fd, const char* what, int number) {
  char text[64];
  std::size_t length = std::strlen(what);
  std::memcpy(text, what, length);
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) text[length++] = digits[--count];
  text[length++] = '\n';
  (void)::write(fd, text, length);
}

[[noreturn]] void lead_session(const char* terminal, const char* directory, const char* error_file,
                               char* const argv[], int report_fd) {
  ::setsid();
  // The first terminal a session leader opens becomes its controlling terminal, with the
  // leader's process group in the foreground.
  const int tty = ::open(terminal, O_RDWR);
  if (tty < 0) ::_exit(120);
  const pid_t job = ::fork();
  if (job == 0) {
    ::setpgid(0, 0);  // a process group of its own, in the background
    const int in = ::open("/dev/null", O_RDWR);
    const int err = ::open(error_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(in, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(directory) != 0)
      ::_exit(121);
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal_number = 1; signal_number < NSIG; ++signal_number)
      if (signal_number != SIGKILL && signal_number != SIGSTOP) ::signal(signal_number, SIG_DFL);
    ::execv(argv[0], argv);
    ::_exit(122);
  }
  if (job < 0) ::_exit(123);
  ::setpgid(job, job);
  bool signalled = false;
  for (;;) {
    int status = 0;
    if (::waitpid(job, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      ::_exit(124);
    }
    if (WIFEXITED(status)) {
      report(report_fd, "exited with ", WEXITSTATUS(status));
      break;
    }
    if (WIFSIGNALED(status)) {
      report(report_fd, "killed by signal ", WTERMSIG(status));
      break;
    }
    report(report_fd, "stopped by signal ", WSTOPSIG(status));
    if (signalled) {
      ::kill(job, SIGKILL);  // stopped again: the fault, reported above
    } else {
      signalled = true;
      ::killpg(job, SIGTERM);
      ::killpg(job, SIGCONT);
    }
  }
  ::_exit(0);
}

JobEvents run_terminal_reading_job(const PseudoTerminal& terminal, const Scratch& scratch) {
  const std::string directory = scratch.work().string();
  const std::string error_file = (scratch.root() / "stderr.txt").string();
  std::string program = program_path();
  char* const argv[] = {program.data(), nullptr};
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) return {};
  const pid_t leader = ::fork();
  if (leader == 0) {
    ::close(channel[0]);
    lead_session(terminal.slave_name().c_str(), directory.c_str(), error_file.c_str(), argv,
                 channel[1]);
  }
  ::close(channel[1]);
  JobEvents result;
  std::string reported;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready = {channel[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      // Bounded: a session that never ends is killed with its job and reported as such.
      ::kill(leader, SIGKILL);
      ::kill(0 - leader, SIGKILL);
      result.events.push_back("no end within 30 s");
      break;
    }
    char block[256];
    const ssize_t n = ::read(channel[0], block, sizeof block);
    if (n <= 0) break;
    reported.append(block, static_cast<std::size_t>(n));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(leader, &status, 0);
  for (const std::string& line : lines_of(reported)) result.events.push_back(line);
  if (fs::exists(error_file)) result.standard_error = read_file(error_file);
  return result;
}

TEST(TerminalInput, BackgroundJobEndsOnTerminateOnceContinued) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.ok()) << "no pseudo-terminal: " << std::strerror(errno);
  const std::vector<std::string> expected = {"stopped by signal " + std::to_string(SIGTTIN),
                                             "exited with 143"};
  constexpr int kRuns = 20;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    Scratch scratch;
    fs::create_symlink("/dev/tty", scratch.work() / "vorda.txt");
    const JobEvents job = run_terminal_reading_job(terminal, scratch);
    ASSERT_EQ(job.events, expected);
    EXPECT_EQ(
        text_lines(job.standard_error),
        std::vector<std::string>{"vorda: error (200): program aborting due to unknown event"});
    EXPECT_EQ(read_file(scratch.work() / "vorda.xy"), "");
  }
}

}  // namespace
}  // namespace vorda_test
