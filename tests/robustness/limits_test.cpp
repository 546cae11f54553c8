// SPDX-License-Identifier: MIT
// The program under the limits of its process: an address space or a data segment too small
// for it, a descriptor limit with the standard streams closed, an information request whose
// output cannot be written, and inputs whose one line never ends.
//
// Whatever the limit, a run that gets as far as the program's own code ends with a status of
// its own and a diagnostic: never an abort or a fault.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <regex>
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

#ifdef VORDA_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

const std::string kText = "pillar on the north bank, painted red";
const std::string kGrid1 = std::string(vorda_reference::kTokyo.grid) + "\r\n";
const std::string kGrid2 = std::string(vorda_reference::kRoundingTie.grid) + "\r\n";
const std::string kTwoPairs = std::string(vorda_reference::kTokyo.position) + "\r\n" + kText +
                              "\r\n" + std::string(vorda_reference::kRoundingTie.position) +
                              "\r\n" + kText + "\r\n";
// Two records, then one with a letter in its latitude minutes: the run reaches a failure on a
// channel after both files are open, with records already written.
const std::string kInput =
    kTwoPairs + "     3             N35 39.l234 E139 44.5678\r\n" + kText + "\r\n";

std::string condition_line(int number, const std::string& text, int unit, const fs::path& file) {
  return "vorda: severe (" + std::to_string(number) + "): " + text + ", unit " +
         std::to_string(unit) + ", file " + file.string() + "\n";
}

// A directory with a long path, so that the channels' full paths are long strings.
fs::path deep_directory(const Scratch& scratch) {
  fs::path directory = scratch.work() / "survey-of-the-northern-district" / "second-campaign";
  fs::create_directories(directory);
  return directory;
}

// The runs of one sweep, by how they ended.
struct SweepCounts {
  int loader = 0;     // the dynamic loader could not start the program (127)
  int reported = 0;   // the program ended with status 71 and a diagnostic line
  int completed = 0;  // the run ended as without a limit
};

// Runs the program once under `resource` = `value` and checks that it ended in one of the
// three ways allowed; adds the way to `counts`.
void run_under_limit(int resource, rlim_t value, SweepCounts& counts) {
  SCOPED_TRACE(testing::Message() << "limit " << value);
  Scratch scratch;
  const fs::path directory = deep_directory(scratch);
  write_file(directory / "vorda.txt", kInput);
  const RunResult r =
      vorda_test::run_program(scratch, {.directory = directory, .limits = {{resource, value}}});
  ASSERT_TRUE(r.exited) << "killed by signal " << r.status << ": " << r.standard_error;
  const fs::path output = directory / "vorda.xy";
  if (r.status == 127) {
    // Before the program's own code runs; it has created no file.
    EXPECT_TRUE(std::regex_search(r.standard_error,
                                  std::regex("while loading shared libraries|cannot allocate TLS")))
        << r.standard_error;
    EXPECT_FALSE(fs::exists(output));
    ++counts.loader;
  } else if (r.status == 71) {
    EXPECT_TRUE(std::regex_match(r.standard_error, std::regex("vorda: [^\n]+\n")))
        << r.standard_error;
    // Whole records only, the start of what the run without a limit writes.
    if (fs::exists(output)) {
      const std::string records = read_file(output);
      EXPECT_EQ(records, (kGrid1 + kGrid2).substr(0, records.size()));
      EXPECT_EQ(records.size() % 74, 0u);
    }
    ++counts.reported;
  } else {
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.standard_error,
              condition_line(64, "input conversion error", 1, directory / "vorda.txt"));
    EXPECT_EQ(read_file(output), kGrid1 + kGrid2);
    ++counts.completed;
  }
  EXPECT_EQ(read_file(directory / "vorda.txt"), kInput);
  EXPECT_FALSE(fs::exists(directory / "core"));
}

// From a limit at which the loader fails to one at which the run completes, in small steps:
// every allocation of the set-up and of the run fails at some step.
TEST(ProcessLimits, AddressSpaceSweepNeverAborts) {
  if (kSanitized)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
  SweepCounts counts;
  for (rlim_t limit = 4'000'000; limit <= 9'000'000; limit += 20'000) {
    run_under_limit(RLIMIT_AS, limit, counts);
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(counts.loader, 0) << "the sweep does not start low enough";
  EXPECT_GT(counts.reported, 0) << "no run ran out of memory in the program itself";
  EXPECT_GT(counts.completed, 0) << "the sweep does not reach a run that completes";
}

TEST(ProcessLimits, DataSegmentSweepNeverAborts) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer keeps its own heap";
  SweepCounts counts;
  for (rlim_t limit = 100'000; limit <= 600'000; limit += 4'000) {
    run_under_limit(RLIMIT_DATA, limit, counts);
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(counts.reported + counts.loader, 0) << "the sweep does not start low enough";
  EXPECT_GT(counts.completed, 0) << "the sweep does not reach a run that completes";
}

// A stack limit as small as the system can start a program under: the run's files and its line
// buffer are not on the main thread's stack, so each way a run ends (complete, a failure on a
// channel, a math error, a missing input) ends as without the limit, or with status 71 and a
// diagnostic, never with a fault. Repeated, since where the stack starts within its limit
// differs from run to run. The environment is kept small: the system refuses to start a
// program whose environment takes more than a quarter of its stack limit.
TEST(ProcessLimits, SmallStackNeverCrashes) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer needs a stack of its own far beyond the limit";
  struct Row {
    const char* name;
    std::optional<std::string> input;  // nullopt: no "vorda.txt"
    int status;
    std::string error;  // "{dir}" for the current directory
    std::string records;
  };
  const Row rows[] = {
      {"complete", kTwoPairs, 0, "", kGrid1 + kGrid2},
      {"conversion error", kInput, 64,
       "vorda: severe (64): input conversion error, unit 1, file {dir}/vorda.txt\n",
       kGrid1 + kGrid2},
      {"math error", kTwoPairs + "     3             N35     NaN E139 44.5678\n" + kText + "\n", 3,
       "\nrun-time error M6201: MATH\n- tan: DOMAIN error\n", kGrid1 + kGrid2},
      {"no input", std::nullopt, 29,
       "vorda: No such file or directory\n"
       "vorda: severe (29): file not found, unit 1, file {dir}/vorda.txt\n",
       ""},
  };
  constexpr int kRuns = 20;
  for (const rlim_t limit : {rlim_t{16384}, rlim_t{24576}}) {
    for (const Row& row : rows) {
      for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(testing::Message()
                     << row.name << ", stack limit " << limit << ", run " << run);
        Scratch scratch;
        if (row.input) write_file(scratch.work() / "vorda.txt", *row.input);
        const RunResult r = vorda_test::run_program(
            scratch,
            {.limits = {{RLIMIT_STACK, limit}}, .environment = std::vector<std::string>{}});
        ASSERT_TRUE(r.exited) << "killed by signal " << r.status << ": " << r.standard_error;
        if (r.status == 71) {
          EXPECT_TRUE(std::regex_match(r.standard_error, std::regex("vorda: [^\n]+\n")))
              << r.standard_error;
          continue;
        }
        ASSERT_EQ(r.status, row.status) << r.standard_error;
        EXPECT_EQ(r.standard_error, vorda_test::with_directory(row.error, scratch.work()));
        if (row.input) {
          EXPECT_EQ(read_file(scratch.work() / "vorda.xy"), row.records);
        } else {
          EXPECT_FALSE(fs::exists(scratch.work() / "vorda.xy"));
        }
      }
    }
  }
}

// Standard streams that cannot take the text: a message on the standard error stream (when
// there is one) and status 74. The request touches no file.
TEST(InformationRequest, OutputThatCannotBeWrittenIsReported) {
  struct Row {
    const char* shell_redirection;
    std::string error;
  };
  const Row rows[] = {
      {"--help >/dev/full", "vorda: No space left on device\n"},
      {"--version >/dev/full", "vorda: No space left on device\n"},
      {"--help >&-", "vorda: Bad file descriptor\n"},
      {"--version >&-", "vorda: Bad file descriptor\n"},
      {"--version >&- 2>&-", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shell_redirection);
    Scratch scratch;
    // The shell starts the program ($0) with the arguments and redirections of the row.
    const RunResult r = vorda_test::run_program(
        scratch, {.wrapper = {"sh", "-c", std::string("exec \"$0\" ") + row.shell_redirection}});
    ASSERT_TRUE(r.exited) << "killed by signal " << r.status;
    EXPECT_EQ(r.status, 74);
    EXPECT_EQ(r.standard_error, row.error);
    EXPECT_TRUE(fs::is_empty(scratch.work()));
  }
}

// A pipe whose reader has gone and a file-size limit: the write fails with the system's
// reason and status 74, where the signal it raises would end the program in silence. The text
// up to the limit stays in the file.
TEST(InformationRequest, WriteSignalsAreReported) {
  struct Row {
    const char* name;
    const char* argument;
    RunOptions options;
    std::string error;
    std::size_t kept;  // bytes of the text in "../text" (limit cases)
  };
  constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
  const Row rows[] = {
      {"help, reader gone", "--help", {.output_reader_gone = true}, "vorda: Broken pipe\n", 0},
      {"version, reader gone",
       "--version",
       {.output_reader_gone = true},
       "vorda: Broken pipe\n",
       0},
      {"help, file-size limit",
       "--help",
       {.limits = {{RLIMIT_FSIZE, 100}}, .redirects = {{1, "../text", kWrite}}},
       "vorda: File too large\n",
       100},
      {"version, file-size limit",
       "--version",
       {.limits = {{RLIMIT_FSIZE, 5}}, .redirects = {{1, "../text", kWrite}}},
       "vorda: File too large\n",
       5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Scratch scratch;
    const RunResult full = vorda_test::run_program(scratch, {.arguments = {row.argument}});
    ASSERT_EQ(full.status, 0);
    RunOptions options = row.options;
    options.arguments = {row.argument};
    const RunResult r = vorda_test::run_program(scratch, options);
    ASSERT_TRUE(r.exited) << "killed by signal " << r.status;
    EXPECT_EQ(r.status, 74);
    EXPECT_EQ(r.standard_error, row.error);
    EXPECT_EQ(r.standard_output, "");
    if (row.kept > 0) {
      ASSERT_GT(full.standard_output.size(), row.kept);
      EXPECT_EQ(read_file(scratch.root() / "text"), full.standard_output.substr(0, row.kept));
    }
    EXPECT_TRUE(fs::is_empty(scratch.work()));
  }
}

// One descriptor allowed and standard input and output closed: /dev/null cannot take their
// places, and the run ends before opening a file, with the reason on the standard error
// stream that is still open.
TEST(ProcessLimits, NoDescriptorForClosedStandardStreams) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer needs descriptors of its own to start";
  Scratch scratch;
  write_file(scratch.work() / "vorda.txt", kTwoPairs);
  const RunResult r =
      vorda_test::run_program(scratch, {.limits = {{RLIMIT_NOFILE, 1}}, .closed = {0, 1}});
  ASSERT_TRUE(r.exited) << "killed by signal " << r.status;
  EXPECT_EQ(r.status, 71);
  EXPECT_EQ(r.standard_error, "vorda: Too many open files\n");
  EXPECT_FALSE(fs::exists(scratch.work() / "vorda.xy"));
}

// Inputs whose line never ends: memory stays at a few MiB, and a line that reaches 2 GiB
// without a line feed is too long there and then. The peak resident size comes from
// /usr/bin/time; the bound is far above what the program needs and far below what a buffer
// holding the line would take.
struct EndlessLine {
  const char* name;
  std::function<void(const fs::path& input)> make;
  int status;
  std::string condition_text;  // for unit 1; empty for none
  std::string records;
};

void PrintTo(const EndlessLine& c, std::ostream* os) {
  *os << c.name;
}

class LongLine : public testing::TestWithParam<EndlessLine> {};

long peak_kilobytes(const std::string& time_report) {
  std::smatch match;
  if (!std::regex_search(time_report, match,
                         std::regex("Maximum resident set size \\(kbytes\\): ([0-9]+)")))
    return -1;
  return std::stol(match[1].str());
}

TEST_P(LongLine, KeepsMemoryFlat) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer's own memory would be measured";
  if (!fs::exists("/usr/bin/time")) GTEST_SKIP() << "/usr/bin/time is not installed (Debian: time)";
  const EndlessLine& c = GetParam();
  Scratch scratch;
  const fs::path input = scratch.work() / "vorda.txt";
  c.make(input);
  const fs::path report = scratch.root() / "time.txt";
  vorda_test::Process process = vorda_test::start_program(
      scratch, {.wrapper = {"/usr/bin/time", "-v", "-o", report.string()}});
  const RunResult r = vorda_test::finish_program(process, std::chrono::seconds(120));
  ASSERT_TRUE(r.exited) << "killed by signal " << r.status;
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.standard_error,
            c.condition_text.empty() ? "" : condition_line(c.status, c.condition_text, 1, input));
  EXPECT_EQ(read_file(scratch.work() / "vorda.xy"), c.records);
  const long peak = peak_kilobytes(read_file(report));
  ASSERT_GT(peak, 0) << read_file(report);
  EXPECT_LT(peak, 64 * 1024) << "peak resident size in KiB";
}

// `before`, then `length` NUL bytes as a hole of a sparse file, then `after`.
void sparse_input(const fs::path& input, const std::string& before, std::uintmax_t length,
                  const std::string& after) {
  write_file(input, before);
  fs::resize_file(input, before.size() + length);
  std::ofstream(input, std::ios::binary | std::ios::app) << after;
}

INSTANTIATE_TEST_SUITE_P(
    Robustness, LongLine,
    testing::Values(EndlessLine{"DevZero",
                                [](const fs::path& input) {
                                  fs::create_symlink("/dev/zero", input);
                                },
                                22, "input record too long", ""},
                    EndlessLine{"SparseTenGibibytes",
                                [](const fs::path& input) {
                                  sparse_input(input, kTwoPairs, std::uintmax_t{10} << 30, "");
                                },
                                22, "input record too long", kGrid1 + kGrid2},
                    // One gibibyte: a text line like any other, and the pair after it is converted.
                    EndlessLine{"TextLineOfOneGibibyte",
                                [](const fs::path& input) {
                                  sparse_input(
                                      input, std::string(vorda_reference::kTokyo.position) + "\r\n",
                                      std::uintmax_t{1} << 30,
                                      "\r\n" + std::string(vorda_reference::kRoundingTie.position) +
                                          "\r\n" + kText + "\r\n");
                                },
                                0, "", kGrid1 + kGrid2}),
    [](const testing::TestParamInfo<EndlessLine>& info) { return info.param.name; });

}  // namespace
