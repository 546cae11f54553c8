// SPDX-License-Identifier: MIT
// The I/O gate: once a console event has shut it, a record write to a regular file writes
// nothing. The write is seen to wait at the gate (blocked in the futex call) before the file
// is looked at, so nothing depends on timing. The gate is the process's own and stays shut,
// so each case runs in a child process of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "files/io_gate.hpp"
#include "files/output_file.hpp"

namespace {

namespace fs = std::filesystem;

constexpr char kRecord[] = "record of a test, with its line end\r\n";
constexpr std::size_t kRecordSize = sizeof kRecord - 1;

// The system call that thread `tid` of this process is blocked in, -1 when it runs.
long blocked_call(pid_t tid) {
  const std::string path = "/proc/self/task/" + std::to_string(tid) + "/syscall";
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return -1;
  long number = -1;
  if (std::fscanf(file, "%ld", &number) != 1) number = -1;
  std::fclose(file);
  return number;
}

off_t size_of(const char* name) {
  struct stat status;
  return ::stat(name, &status) == 0 ? status.st_size : -1;
}

// Ends the child with `code`, its scratch directory removed.
[[noreturn]] void end_child(const char* directory, int code) {
  std::error_code ignored;
  fs::remove_all(directory, ignored);
  ::_exit(code);
}

// In the child: writes `before` records to a fresh "vorda.xy", shuts the gate, and has another
// thread write one more record. Ends with 0 when that write waits at the gate and the file is
// as it was; 1 when the write went through; 2 when it was never seen waiting.
[[noreturn]] void write_after_shut(int before) {
  char directory[] = "/tmp/vorda-gate-XXXXXX";
  if (::mkdtemp(directory) == nullptr || ::chdir(directory) != 0) ::_exit(3);
  const auto end = [&directory](int code) { end_child(directory, code); };
  auto* output = new vorda::OutputFile(2, "vorda.xy");  // the blocked thread outlives this
  output->open({});
  for (int k = 0; k < before; ++k) output->write_record(kRecord, kRecordSize);
  const off_t size = size_of("vorda.xy");

  vorda::io_gate.shut_for_good();
  std::atomic<pid_t> writer_tid{0};
  std::atomic<bool> written{false};
  std::thread([&] {
    writer_tid = static_cast<pid_t>(::syscall(SYS_gettid));
    output->write_record(kRecord, kRecordSize);
    written = true;
  }).detach();

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (written) end(1);
    if (writer_tid != 0 && blocked_call(writer_tid) == SYS_futex)
      end(size_of("vorda.xy") == size && !written ? 0 : 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  end_child(directory, 2);
}

TEST(IoGate, ShutGateLetsNoRecordWriteThrough) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The first record of a run (which cuts the file behind itself) and a later one.
  for (const int before : {0, 3}) {
    SCOPED_TRACE(testing::Message() << before << " records written before the gate was shut");
    EXPECT_EXIT(write_after_shut(before), testing::ExitedWithCode(0), "");
  }
}

}  // namespace
