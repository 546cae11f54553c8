// SPDX-License-Identifier: MIT
// The files of a run on a file system that keeps no locks: the open-file-description lock is
// refused there (ENOLCK), which this test binary brings about by answering every lock request
// of fcntl itself. The output must still refuse to be the input, whatever name leads to it.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdarg.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "files/channel_failure.hpp"
#include "files/input_file.hpp"
#include "files/output_file.hpp"

namespace {

std::atomic<bool> g_locks_refused{false};

bool is_lock_request(int cmd) {
  return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW;
}

int answer_fcntl(int fd, int cmd, void* arg) {
  if (g_locks_refused && is_lock_request(cmd)) {
    errno = ENOLCK;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fcntl, fd, cmd, arg));
}

}  // namespace

// Every fcntl of this binary, the file layer's included, comes here.
extern "C" int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return answer_fcntl(fd, cmd, arg);
}

extern "C" int fcntl64(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  void* arg = va_arg(args, void*);
  va_end(args);
  return answer_fcntl(fd, cmd, arg);
}

namespace {

namespace fs = std::filesystem;

class UnlockedFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorda-unlocked-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(directory_);
    std::ofstream("vorda.txt", std::ios::binary) << kInput;
    g_locks_refused = true;
  }
  void TearDown() override {
    g_locks_refused = false;
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }

  static std::string contents(const char* name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // The failure of opening "vorda.xy" as the output of a run whose input is open; nullopt
  // when it opened.
  static std::optional<vorda::ChannelFailure> open_output_failure() {
    vorda::InputFile input(1, "vorda.txt");
    input.open();
    vorda::OutputFile output(2, "vorda.xy");
    try {
      output.open(input.identity());
    } catch (const vorda::ChannelFailure& failure) {
      return failure;
    }
    return std::nullopt;
  }

  static constexpr const char* kInput = "     1             N35391234 E139445678\ntext\n";
  fs::path directory_;
  fs::path previous_;
};

// Without locks, two outputs on one file both open: the lock is truly out of play here.
TEST_F(UnlockedFiles, LocksAreRefused) {
  vorda::OutputFile first(2, "vorda.xy");
  first.open({});
  vorda::OutputFile second(2, "vorda.xy");
  EXPECT_NO_THROW(second.open({}));
}

TEST_F(UnlockedFiles, OutputThatIsTheInputIsRefused) {
  struct Row {
    const char* name;
    void (*make_output)();
  };
  const Row rows[] = {
      {"hard link", [] { fs::create_hard_link("vorda.txt", "vorda.xy"); }},
      {"symbolic link", [] { fs::create_symlink("vorda.txt", "vorda.xy"); }},
      {"link through a directory",
       [] {
         fs::create_directory("sub");
         fs::create_symlink("..", "sub/up");
         fs::create_symlink("sub/up/vorda.txt", "vorda.xy");
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::error_code ignored;
    fs::remove("vorda.xy", ignored);
    fs::remove_all("sub", ignored);
    r.make_output();
    const std::optional<vorda::ChannelFailure> failure = open_output_failure();
    ASSERT_TRUE(failure.has_value()) << "the input was opened as the output";
    EXPECT_EQ(failure->condition(), vorda::Condition::open_failure);
    EXPECT_EQ(failure->channel().unit, 2);
    EXPECT_EQ(failure->system_error(), 0);
    EXPECT_EQ(contents("vorda.txt"), kInput);
  }
}

TEST_F(UnlockedFiles, OutputBesideTheInputOpens) {
  std::ofstream("vorda.xy", std::ios::binary) << "old output\r\n";
  EXPECT_FALSE(open_output_failure().has_value());
  EXPECT_EQ(contents("vorda.xy"), "old output\r\n");  // opening shortens nothing
}

}  // namespace
