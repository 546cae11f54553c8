// SPDX-License-Identifier: MIT
// Faults against the built program: a line far longer than a memory limit, and valgrind's
// memcheck on a normal run and on each way a run can fail.
//
// Every case runs the program through the end-to-end harness, in a fresh scratch tree, and
// looks at "vorda.xy", the standard error stream and the exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "harness.hpp"
#include "reference_records.hpp"

namespace {

using vorda_test::read_file;
using vorda_test::RunOptions;
using vorda_test::RunResult;
using vorda_test::Scratch;
using vorda_test::write_file;
namespace fs = std::filesystem;

constexpr const char* kValgrind = VORDA_VALGRIND;  // empty when valgrind is not installed
#ifdef VORDA_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

using vorda_reference::ReferenceRecord;

// The grid record of a reference record as written, with its line end.
std::string grid_line(const ReferenceRecord& record) {
  return std::string(record.grid) + "\r\n";
}

// Reference records with their grid records, and a text line.
const std::string kPosition1(vorda_reference::kTokyo.position);
const std::string kGrid1 = grid_line(vorda_reference::kTokyo);
const std::string kPosition2(vorda_reference::kRoundingTie.position);
const std::string kGrid2 = grid_line(vorda_reference::kRoundingTie);
const std::string kPosition3(vorda_reference::kShortLine.position);
const std::string kGrid3 = grid_line(vorda_reference::kShortLine);
const std::string kText = "pillar on the north bank, painted red";

std::string condition_line(int number, const std::string& text, int unit, const fs::path& file) {
  return "vorda: severe (" + std::to_string(number) + "): " + text + ", unit " +
         std::to_string(unit) + ", file " + file.string() + "\n";
}

// The memory limit: a line far longer than the memory the process may map is read all the
// same, as its first columns, and ends the run as any line with those columns would; the
// records converted before it stay in the output.

struct HugeLineCase {
  const char* name;
  std::string before;  // the input up to the huge line
  bool terminated;     // whether the huge line ends with a line feed, followed by more pairs
  int status;
  std::string condition_text;  // the condition line's text for unit 1, empty for none
  std::string records;
};

void PrintTo(const HugeLineCase& c, std::ostream* os) {
  *os << c.name;
}

class MemoryLimit : public testing::TestWithParam<HugeLineCase> {};

TEST_P(MemoryLimit, HugeLineIsReadInLittleMemory) {
  if (kSanitized)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
  const HugeLineCase& c = GetParam();
  Scratch dir;
  const fs::path input = dir.work() / "vorda.txt";

  // A gibibyte of NUL bytes, as a sparse file: eight times the 128 MiB the process may map.
  constexpr off_t kHugeLine = off_t{1} << 30;
  write_file(input, c.before);
  const off_t start = static_cast<off_t>(c.before.size());
  fs::resize_file(input, static_cast<std::uintmax_t>(start + kHugeLine));
  if (c.terminated) {
    const int fd = ::open(input.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string rest = "\r\n" + kPosition3 + "\r\n" + kText + "\r\n";
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    ::close(fd);
    ASSERT_EQ(n, static_cast<ssize_t>(rest.size()));
  }

  const RunResult r = vorda_test::run_program(dir, {.limits = {{RLIMIT_AS, rlim_t{128} << 20}}});
  ASSERT_TRUE(r.exited) << "killed by signal " << r.status;
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.standard_error,
            c.condition_text.empty() ? "" : condition_line(c.status, c.condition_text, 1, input));
  EXPECT_EQ(r.standard_output, "");
  EXPECT_EQ(read_file(dir.work() / "vorda.xy"), c.records);
}

const std::string kTwoPairs =
    kPosition1 + "\r\n" + kText + "\r\n" + kPosition2 + "\r\n" + kText + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Robustness, MemoryLimit,
    testing::Values(
        // A position record whose point number is NUL bytes.
        HugeLineCase{"PositionRecordAtEndOfInput", kTwoPairs, false, 64, "input conversion error",
                     kGrid1 + kGrid2},
        // A text line, never looked at.
        HugeLineCase{"TextLineFollowedByMorePairs",
                     kPosition1 + "\r\n" + kText + "\r\n" + kPosition2 + "\r\n", true, 0, "",
                     kGrid1 + kGrid2 + kGrid3}),
    [](const testing::TestParamInfo<HugeLineCase>& info) { return info.param.name; });

// Memcheck: no invalid read or write, no use of an uninitialised value and no lost block on
// any way a run ends. The program ends with _exit(), so the blocks still held then are not
// leaks; only definitely lost blocks count.

enum class Setup {
  none,
  no_input,          // there is no "vorda.txt"
  input_locked,      // another process holds "vorda.txt" locked for writing
  output_read_only,  // "vorda.xy" exists and may not be written
  output_full,       // "vorda.xy" is a link to /dev/full
};

struct MemcheckCase {
  const char* name;
  std::string input;
  Setup setup;
  int status;
  std::string system_error;  // strerror text of the system line, empty for none
  int condition;             // message number of the condition line, 0 for none
  std::string condition_text;
  int unit;
  std::string records;
  std::string math_diagnostic;  // the whole error stream of a math error
};

void PrintTo(const MemcheckCase& c, std::ostream* os) {
  *os << c.name;
}

class Memcheck : public testing::TestWithParam<MemcheckCase> {};

TEST_P(Memcheck, CleanRun) {
  if (kSanitized) GTEST_SKIP() << "valgrind cannot run a program built with AddressSanitizer";
  if (std::string_view(kValgrind).empty()) GTEST_SKIP() << "valgrind is not installed";
  const MemcheckCase& c = GetParam();
  Scratch dir;
  const fs::path input = dir.work() / "vorda.txt";
  const fs::path output = dir.work() / "vorda.xy";

  RunOptions options;
  if (c.setup != Setup::no_input) write_file(input, c.input);
  int lock_holder = -1;
  if (c.setup == Setup::input_locked) {
    lock_holder = ::open(input.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(lock_holder, 0);
    struct flock whole_file = {};
    whole_file.l_type = F_WRLCK;
    whole_file.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(lock_holder, F_OFD_SETLK, &whole_file), 0) << std::strerror(errno);
  }
  if (c.setup == Setup::output_full) fs::create_symlink("/dev/full", output);
  if (c.setup == Setup::output_read_only) {
    write_file(output, "older content\r\n");
    fs::permissions(output, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root may write any file: the run drops to an unprivileged user, on a copy of the
    // program that this user can reach.
    if (const std::string why = vorda_test::unprivileged_unavailable(); !why.empty())
      GTEST_SKIP() << why;
    options.unprivileged = true;
  }

  options.descriptor_3 = dir.root() / "valgrind.log";
  options.wrapper = {kValgrind,
                     "--log-fd=3",
                     "--error-exitcode=99",
                     "--leak-check=full",
                     "--errors-for-leak-kinds=definite",
                     "--show-leak-kinds=definite",
                     "--track-origins=yes"};
  const RunResult r = vorda_test::run_program(dir, options);
  if (lock_holder >= 0) ::close(lock_holder);
  const std::string valgrind_log = read_file(options.descriptor_3);

  ASSERT_TRUE(r.exited) << "killed by signal " << r.status << "\n" << valgrind_log;
  EXPECT_EQ(r.status, c.status) << valgrind_log;
  std::string expected_err = c.math_diagnostic;
  if (!c.system_error.empty()) expected_err += "vorda: " + c.system_error + "\n";
  if (c.condition != 0)
    expected_err +=
        condition_line(c.condition, c.condition_text, c.unit, c.unit == 1 ? input : output);
  EXPECT_EQ(r.standard_error, expected_err);
  EXPECT_EQ(r.standard_output, "");
  if (c.setup == Setup::output_read_only) {
    EXPECT_EQ(read_file(output), "older content\r\n");
  } else if (c.setup != Setup::output_full) {
    // A run that fails before opening the output creates none.
    EXPECT_EQ(fs::exists(output) ? read_file(output) : std::string(), c.records);
  }
  EXPECT_NE(valgrind_log.find("ERROR SUMMARY: 0 errors from 0 contexts"), std::string::npos)
      << valgrind_log;
}

// A run that takes every path of the line framing: CR LF and LF line ends, a carriage
// return inside a line, a text line longer than the line buffer, lines that straddle the
// blocks of the buffer, and an end mark.
std::string long_normal_input() {
  std::string in;
  for (int k = 0; k < 150; ++k) in += kPosition1 + "\r\n" + kText + "\n";
  in += kPosition2 + "\n" + std::string(20000, 'x') + "\r\n";
  in += kPosition3 + "\r\n" + "carriage\rreturn\r\n";
  in += "\x1a\r\n" + kPosition1 + "\r\n";
  return in;
}

std::string long_normal_records() {
  std::string out;
  for (int k = 0; k < 150; ++k) out += kGrid1;
  return out + kGrid2 + kGrid3;
}

const std::string kNanLatitude(vorda_reference::kNaNLatitudePosition);
const std::string kRejected = "     9             N35 1.5.2   E139 44.5678";

INSTANTIATE_TEST_SUITE_P(
    Robustness, Memcheck,
    testing::Values(MemcheckCase{"NormalEnd", long_normal_input(), Setup::none, 0, "", 0, "", 0,
                                 long_normal_records(), ""},
                    MemcheckCase{"InputMissing", "", Setup::no_input, 29, std::strerror(ENOENT), 29,
                                 "file not found", 1, "", ""},
                    MemcheckCase{"InputLocked", kTwoPairs, Setup::input_locked, 30,
                                 std::strerror(EAGAIN), 30, "open failure", 1, "", ""},
                    MemcheckCase{"OutputReadOnly", kTwoPairs, Setup::output_read_only, 47, "", 47,
                                 "write to READONLY file", 2, "", ""},
                    MemcheckCase{"ConversionError", kTwoPairs + kRejected + "\r\n" + kText + "\r\n",
                                 Setup::none, 64, "", 64, "input conversion error", 1,
                                 kGrid1 + kGrid2, ""},
                    MemcheckCase{"EndOfFileAtTextLine", kTwoPairs + kPosition3 + "\r\n",
                                 Setup::none, 24, "", 24, "end-of-file during read", 1,
                                 kGrid1 + kGrid2, ""},
                    MemcheckCase{"MathError", kTwoPairs + kNanLatitude + "\r\n" + kText + "\r\n",
                                 Setup::none, 3, "", 0, "", 0, kGrid1 + kGrid2,
                                 "\nrun-time error M6201: MATH\n- tan: DOMAIN error\n"},
                    MemcheckCase{"DiskFull", kTwoPairs, Setup::output_full, 38,
                                 std::strerror(ENOSPC), 38, "error during write", 2, "", ""}),
    [](const testing::TestParamInfo<MemcheckCase>& info) { return info.param.name; });

}  // namespace
