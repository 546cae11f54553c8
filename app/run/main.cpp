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
#include <string_view>
#include <system_error>

#include "channel.hpp"
#include "console_events.hpp"
#include "conversion.hpp"
#include "descriptor_table.hpp"
#include "diagnostics.hpp"
#include "geodesy/errors.hpp"
#include "information_request.hpp"
#include "line_reader.hpp"
#include "numeric_environment.hpp"
#include "run_ending.hpp"
#include "standard_streams.hpp"

namespace {

// Ends a run that could not be set up, before any file is opened: the standard streams could
// not be made safe, or the console-event thread could not start. The reason goes to the
// standard error stream when it can take it without harm: open, and not one of the files.
[[noreturn]] void end_setup(int error, bool can_report) {
  if (can_report) {
    const vorda::DiagnosticText line = vorda::system_text(error);
    (void)::write(STDERR_FILENO, line.view().data(), line.view().size());
  }
  ::_exit(vorda::system_failure_status);
}

// The diagnostic of the exception being handled, one that no part of the run reports itself:
// memory that ran out, or anything else unforeseen. Allocates nothing.
vorda::DiagnosticText unexpected_failure_text() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return vorda::system_text(ENOMEM);
  } catch (const std::system_error& error) {
    if (error.code().category() == std::generic_category() ||
        error.code().category() == std::system_category())
      return vorda::system_text(error.code().value());
    vorda::DiagnosticText line;
    line += vorda::diagnostic_tag;
    line += ": ";
    line += error.what();
    line += '\n';
    return line;
  } catch (const std::exception& error) {
    vorda::DiagnosticText line;
    line += vorda::diagnostic_tag;
    line += ": ";
    line += error.what();
    line += '\n';
    return line;
  } catch (...) {
    vorda::DiagnosticText line;
    line += vorda::diagnostic_tag;
    line += ": unexpected failure\n";
    return line;
  }
}

// The C++ runtime gave up (an exception that could not be allocated for want of memory, or
// one that left a function that may throw none): the run ends as on any unforeseen failure,
// with a diagnostic and status 71, not with an abort.
[[noreturn]] void end_on_terminate() noexcept {
  vorda::DiagnosticText line;
  if (std::current_exception()) {
    line += vorda::diagnostic_tag;
    line += ": unexpected failure\n";
  } else {
    line = vorda::system_text(ENOMEM);
  }
  vorda::end_run_unexpectedly(line, vorda::system_failure_status);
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

  // Static: the ending closes them from whichever thread ends the run. Their names live in
  // the channels themselves, so nothing here allocates.
  static vorda::Channel input(1, "vorda.txt");
  static vorda::Channel output(2, "vorda.xy");
  vorda::register_channels(input, output);

  // A standard stream that the shell opened on a data file is not written.
  struct stat input_status;
  struct stat output_status;
  const auto input_by_name = vorda::regular_file_status("vorda.txt", input_status);
  const auto output_by_name = vorda::regular_file_status("vorda.xy", output_status);
  if (const int error = vorda::fill_closed_standard_streams(); error != 0)
    end_setup(error, ::fcntl(STDERR_FILENO, F_GETFD) >= 0 &&
                         !vorda::is_data_file(STDERR_FILENO, {input_by_name, output_by_name}));
  if (const int error = vorda::detach_standard_streams({input_by_name, output_by_name}); error != 0)
    end_setup(error, false);
  if (const int error = vorda::start_console_events(); error != 0) end_setup(error, true);

  try {
    try {
      input.open_input();
      output.open_output(input);
      // The files as opened, which the names may no longer be.
      if (const int error = vorda::detach_standard_streams(
              {input.status(input_status), output.status(output_status)});
          error != 0)
        vorda::end_run({}, vorda::system_failure_status);
      vorda::use_private_descriptor_table();
      vorda::LineReader reader(input);
      vorda::convert(reader, input.name(), output);
      vorda::end_run_normally();
    } catch (const vorda::ChannelFailure& failure) {
      vorda::end_run(vorda::failure_text(failure), vorda::exit_status(failure.condition()));
    } catch (const geodesy::MathError& error) {
      vorda::end_run(vorda::math_text(error.function(), geodesy::kind_name(error.kind()),
                                      static_cast<int>(error.kind())),
                     vorda::math_error_status);
    } catch (const geodesy::ZeroToNegativePower&) {
      vorda::end_run(vorda::condition_text(vorda::Condition::zero_to_negative_power),
                     vorda::exit_status(vorda::Condition::zero_to_negative_power));
    }
  } catch (...) {
    // Memory that ran out, or any other failure that nothing above names: the run still ends
    // with a diagnostic and a status of its own, and the records written so far stay.
    vorda::end_run(unexpected_failure_text(), vorda::system_failure_status);
  }
}
