// SPDX-License-Identifier: MIT
// The exact text of every diagnostic, the exit statuses, and the mapping of open failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "files/condition.hpp"
#include "run/console_events.hpp"
#include "run/diagnostics.hpp"
#include "run/run_ending.hpp"

namespace {

using vorda::Condition;

// The status column repeats the number in each "severe (n)" text, so every one of the eleven
// conditions must exit with its own message number. It must also read with the unit and path
// passed to channel_condition_line.
TEST(Diagnostics, ConditionLines) {
  struct Row {
    Condition condition;
    int status;
    std::string line;
  };
  // One path and unit 1 serve every row, so a wrong line can only come from the condition's number
  // or message text.
  const std::string path = "/data/job7/vorda.txt";
  const Row rows[] = {
      {Condition::permission_denied, 9,
       "vorda: severe (9): permission to access file denied, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::record_too_long, 22,
       "vorda: severe (22): input record too long, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::end_of_file, 24,
       "vorda: severe (24): end-of-file during read, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::file_not_found, 29,
       "vorda: severe (29): file not found, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::open_failure, 30,
       "vorda: severe (30): open failure, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::write_error, 38,
       "vorda: severe (38): error during write, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::read_error, 39,
       "vorda: severe (39): error during read, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::no_such_device, 42,
       "vorda: severe (42): no such device, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::file_name_error, 43,
       "vorda: severe (43): file name specification error, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::write_to_read_only, 47,
       "vorda: severe (47): write to READONLY file, unit 1, file /data/job7/vorda.txt\n"},
      {Condition::conversion_error, 64,
       "vorda: severe (64): input conversion error, unit 1, file /data/job7/vorda.txt\n"},
  };
  // Text and status are checked on the same row, so a condition whose message and exit status
  // drift apart fails visibly.
  for (const auto& r : rows) {
    EXPECT_EQ(vorda::channel_condition_line(r.condition, 1, path), r.line);
    EXPECT_EQ(vorda::exit_status(r.condition), r.status);
  }
}

// system_line puts the program name before the errno's message text, with no number.
// math_diagnostic opens with a blank line, shows 6201 as "M6201" and names the function and error
// kind on a line of their own.
TEST(Diagnostics, SystemMathAndEventLines) {
  EXPECT_EQ(vorda::system_line(ENOENT), "vorda: No such file or directory\n");
  EXPECT_EQ(vorda::system_line(ENOSPC), "vorda: No space left on device\n");
  EXPECT_EQ(vorda::math_diagnostic("tan", "DOMAIN", 6201),
            "\nrun-time error M6201: MATH\n- tan: DOMAIN error\n");
  // A console event is always reported as error (200), with the event's name at the end of the
  // line.
  EXPECT_EQ(vorda::event_line("control-C"),
            "vorda: error (200): program aborting due to control-C event\n");
}

// A failure on a channel: the system line first when it has a system error, then the
// condition line with the channel's unit number and path.
TEST(Diagnostics, FailureReport) {
  // The report takes unit 2 and the output path from the ChannelName, not from the condition.
  const vorda::ChannelName output{2, "/data/job7/vorda.xy"};
  // With a system error such as ENOSPC, the report is two lines: the system line comes first, then
  // the condition line.
  EXPECT_EQ(vorda::failure_report(vorda::ChannelFailure(Condition::write_error, output, ENOSPC)),
            "vorda: No space left on device\n"
            "vorda: severe (38): error during write, unit 2, file /data/job7/vorda.xy\n");
  // Without a system error only the condition line is written; 47 here carries no errno.
  EXPECT_EQ(vorda::failure_report(vorda::ChannelFailure(Condition::write_to_read_only, output)),
            "vorda: severe (47): write to READONLY file, unit 2, file /data/job7/vorda.xy\n");
}

// The close of the output at the end of a run: a failed close is an error during write on
// the output, whose status replaces only that of the normal end.
TEST(Diagnostics, OutputCloseEnding) {
  const vorda::ChannelName output{2, "/data/job7/vorda.xy"};
  const std::string no_space =
      "vorda: No space left on device\n"
      "vorda: severe (38): error during write, unit 2, file /data/job7/vorda.xy\n";
  const std::string io_error =
      "vorda: Input/output error\n"
      "vorda: severe (38): error during write, unit 2, file /data/job7/vorda.xy\n";
  struct Row {
    const char* name;
    int close_error;
    int status;
    std::string text;
    int final_status;
  };
  // A failed close always adds its report text. The status turns to 38 only after a normal end
  // (status 0). An earlier status such as 64, 38, 3 or 71 stays, and a clean close adds nothing.
  const Row rows[] = {
      {"normal end, closed", 0, 0, "", 0},
      {"normal end, disk full at close", ENOSPC, 0, no_space, 38},
      {"normal end, device error at close", EIO, 0, io_error, 38},
      {"after a conversion error, closed", 0, 64, "", 64},
      {"after a conversion error, close fails", ENOSPC, 64, no_space, 64},
      {"after a write error, close fails", EIO, 38, io_error, 38},
      {"after a math error, close fails", ENOSPC, 3, no_space, 3},
      {"after a setup failure, close fails", ENOSPC, 71, no_space, 71},
  };
  // Rows share their values, so the trace names the failing row.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const vorda::Ending ending = vorda::output_close_ending(r.close_error, output, r.status);
    EXPECT_EQ(ending.text, r.text);
    EXPECT_EQ(ending.status, r.final_status);
  }
}

// SIGINT and SIGTERM give 128 plus the signal number (2 gives 130, 15 gives 143), while SIGQUIT
// and SIGHUP give 1 and 2. There is no single rule, so each signal is listed. A signal with no
// name of its own reads as "unknown".
TEST(Diagnostics, ConsoleEvents) {
  struct Row {
    int signal_number;
    std::string name;
    int status;
  };
  const Row rows[] = {{SIGINT, "control-C", 130},
                      {SIGQUIT, "control-BREAK", 1},
                      {SIGHUP, "menu-CLOSE", 2},
                      {SIGTERM, "unknown", 143}};
  for (const auto& r : rows) {
    const vorda::ConsoleEvent event = vorda::console_event_for(r.signal_number);
    EXPECT_EQ(event.name, r.name);
    EXPECT_EQ(event.status, r.status);
  }
}

// Several errnos collapse onto one condition. Missing path parts count as file not found. Denied,
// read-only or directory targets count as permission denied. Bad names, including EINVAL, count as
// a file name error. Descriptor limits, a busy text file or EAGAIN count as a plain open failure.
TEST(Diagnostics, OpenFailureConditions) {
  struct Row {
    int error;
    Condition condition;
  };
  const Row rows[] = {
      {ENOENT, Condition::file_not_found},        {ENOTDIR, Condition::file_not_found},
      {EACCES, Condition::permission_denied},     {EPERM, Condition::permission_denied},
      {EROFS, Condition::permission_denied},      {EISDIR, Condition::permission_denied},
      {ENXIO, Condition::no_such_device},         {ENODEV, Condition::no_such_device},
      {ENAMETOOLONG, Condition::file_name_error}, {ELOOP, Condition::file_name_error},
      {EINVAL, Condition::file_name_error},       {EMFILE, Condition::open_failure},
      {ENFILE, Condition::open_failure},          {ETXTBSY, Condition::open_failure},
      {EAGAIN, Condition::open_failure},
  };
  for (const auto& r : rows) {
    // The row holds only numbers, so its errno's message text labels a failure.
    SCOPED_TRACE(std::strerror(r.error));
    EXPECT_EQ(vorda::open_failure_condition(r.error), r.condition);
  }
}

}  // namespace
