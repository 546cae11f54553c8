// SPDX-License-Identifier: MIT
// vorda: converts the survey positions in "vorda.txt" to grid records in "vorda.xy".
//
// Takes no arguments but "--help" and "--version" (information_request.hpp) and prints
// nothing on success. Every failure ends the run with a diagnostic on the standard error
// stream and an exit status of its own; the grid records written before it stay in the
// output.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <new>
#include <system_error>

#include "environment/numeric_environment.hpp"
#include "files/input_file.hpp"
#include "files/line_reader.hpp"
#include "files/output_file.hpp"
#include "files/standard_streams.hpp"
#include "geodesy/errors.hpp"
#include "run/console_events.hpp"
#include "run/conversion.hpp"
#include "run/diagnostics.hpp"
#include "run/eager_binding.hpp"
#include "run/information_request.hpp"
#include "run/run_ending.hpp"

namespace {

// Ends a run that could not be set up, before any file is opened: the standard streams could
// not be made safe, or the console-event thread could not start. The reason goes to the
// standard error stream when it can take it without harm.
[[noreturn]] void end_setup(int error, bool can_report) {
  if (can_report) {
    const vorda::DiagnosticText line = vorda::system_text(error);
    (void)::write(STDERR_FILENO, line.view().data(), line.view().size());
  }
  ::_exit(vorda::system_failure_status);
}

// The diagnostic of the exception being handled, one that no part of the run reports itself:
// memory that ran out, or anything else unforeseen. Allocates nothing.
vorda::DiagnosticText unexpected_exception_text() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return vorda::system_text(ENOMEM);
  } catch (const std::system_error& error) {
    if (error.code().category() == std::generic_category() ||
        error.code().category() == std::system_category())
      return vorda::system_text(error.code().value());
    return vorda::unexpected_failure_text(error.what());
  } catch (const std::exception& error) {
    return vorda::unexpected_failure_text(error.what());
  } catch (...) {
    return vorda::unexpected_failure_text("unexpected failure");
  }
}

// The C++ runtime gave up (an exception that could not be allocated for want of memory, or
// one that left a function that may throw none): the run ends as on any unforeseen failure,
// with a diagnostic and status 71, not with an abort.
[[noreturn]] void end_on_terminate() noexcept {
  vorda::end_run_unexpectedly(std::current_exception()
                                  ? vorda::unexpected_failure_text("unexpected failure")
                                  : vorda::system_text(ENOMEM),
                              vorda::system_failure_status);
}

// The endings on a math error and on an unforeseen failure, each with its diagnostic in a
// frame of its own, called once the exception is caught: main's frame, which lies under every
// throw of the run, holds no diagnostic buffer.
[[noreturn, gnu::noinline]] void end_on_math_error(vorda::OutputFile& output,
                                                   const geodesy::MathError& error) noexcept {
  vorda::end_run(output,
                 vorda::math_text(error.function(), geodesy::kind_name(error.kind()),
                                  static_cast<int>(error.kind())),
                 vorda::math_error_status);
}

[[noreturn, gnu::noinline]] void end_unexpectedly(vorda::OutputFile& output) noexcept {
  vorda::end_run(output, unexpected_exception_text(), vorda::system_failure_status);
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: a console signal from here on waits for the console-event thread, and a
  // failure of the C++ runtime ends the run with a diagnostic.
  vorda::block_console_signals();
  std::set_terminate(end_on_terminate);
  if (vorda::is_information_request(argc, argv)) {
    vorda::unblock_console_signals();
    return *vorda::answer_information_request(argc, argv);
  }
  vorda::fix_numeric_environment();
  vorda::bind_exception_handling();

  // A standard error stream that the shell opened on a data file is not written.
  struct stat input_status;
  struct stat output_status;
  const struct stat* const input_by_name = vorda::regular_file_status("vorda.txt", input_status);
  const struct stat* const output_by_name = vorda::regular_file_status("vorda.xy", output_status);
  if (const int error = vorda::fill_closed_standard_streams(); error != 0)
    end_setup(error, ::fcntl(STDERR_FILENO, F_GETFD) >= 0 &&
                         !vorda::is_data_file(STDERR_FILENO, {input_by_name, output_by_name}));
  if (const int error = vorda::silence_standard_error({input_by_name, output_by_name}); error != 0)
    end_setup(error, false);
  if (const int error = vorda::start_console_events(); error != 0) end_setup(error, true);

  // The working thread's own: every end of the run is reached through end_run() below, or by
  // a console event that ends the process, never by leaving main. Their names live in the
  // channels themselves: nothing here allocates. They are static, as the line buffer is, so
  // that the main thread's stack holds little more than the C library needs, however small a
  // stack limit makes it.
  static vorda::InputFile input(1, "vorda.txt");
  static vorda::OutputFile output(2, "vorda.xy");
  try {
    try {
      input.open();
      output.open(input.identity());
      // The files as opened, which the names may no longer be. Only now: "vorda.xy" may be a
      // link to the standard error stream itself.
      if (const int error = vorda::detach_standard_error(
              {input.status(input_status), output.status(output_status)});
          error != 0)
        vorda::end_run(output, {}, vorda::system_failure_status);
      static vorda::LineReader reader(input);
      vorda::convert(reader, input.name(), output);
      vorda::end_run_complete(output);
    } catch (const vorda::ChannelFailure& failure) {
      vorda::end_run_on_failure(output, failure);
    } catch (const geodesy::MathError& error) {
      end_on_math_error(output, error);
    }
  } catch (...) {
    // Memory that ran out, or any other failure that nothing above names: the run still ends
    // with a diagnostic and a status of its own, and the records written so far stay.
    end_unexpectedly(output);
  }
}
