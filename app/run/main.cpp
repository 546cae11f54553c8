// SPDX-License-Identifier: MIT
// vorda: converts the survey positions in "vorda.txt" to grid records in "vorda.xy".
//
// Takes no arguments but "--help" and "--version" (information_request.hpp) and prints
// nothing on success. Every failure ends the run with a diagnostic on the standard error
// stream and an exit status of its own; the grid records written before it stay in the
// output.
#include <unistd.h>

#include <string>

#include "files/input_file.hpp"
#include "files/line_reader.hpp"
#include "files/output_file.hpp"
#include "files/standard_streams.hpp"
#include "geodesy/errors.hpp"
#include "run/console_events.hpp"
#include "run/conversion.hpp"
#include "run/diagnostics.hpp"
#include "run/information_request.hpp"
#include "run/numeric_environment.hpp"
#include "run/run_ending.hpp"

namespace {

// Ends a run that could not be set up, before any file is opened: the standard streams could
// not be made safe, or the console-event thread could not start.
[[noreturn]] void end_setup(int error, bool can_report) {
  if (can_report) {
    const std::string line = vorda::system_line(error);
    (void)::write(STDERR_FILENO, line.data(), line.size());
  }
  ::_exit(vorda::setup_failure_status);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = vorda::answer_information_request(argc, argv)) return *status;
  vorda::fix_numeric_environment();
  if (const int error = vorda::fill_closed_standard_streams(); error != 0) end_setup(error, false);

  // A standard stream that the shell opened on a data file is not written.
  struct stat input_status;
  struct stat output_status;
  if (const int error =
          vorda::detach_standard_streams({vorda::regular_file_status("vorda.txt", input_status),
                                          vorda::regular_file_status("vorda.xy", output_status)});
      error != 0)
    end_setup(error, false);
  if (const int error = vorda::start_console_events(); error != 0) end_setup(error, true);

  // The working thread's own: every end of the run is reached through end_run() below, or by
  // a console event that ends the process, never by leaving main.
  vorda::InputFile input(1, "vorda.txt");
  vorda::OutputFile output(2, "vorda.xy");
  try {
    input.open();
    output.open(input.identity());
    // The files as opened, which the names may no longer be.
    if (const int error = vorda::detach_standard_streams(
            {input.status(input_status), output.status(output_status)});
        error != 0)
      vorda::end_run(output, {}, vorda::setup_failure_status);
    vorda::LineReader reader(input);
    vorda::convert(reader, input.name(), output);
    if (!output.has_written()) output.finish_empty_run();
    vorda::end_run(output, {}, 0);
  } catch (const vorda::ChannelFailure& failure) {
    vorda::end_run(output, vorda::failure_report(failure), vorda::exit_status(failure.condition()));
  } catch (const geodesy::MathError& error) {
    vorda::end_run(output,
                   vorda::math_diagnostic(error.function(), geodesy::kind_name(error.kind()),
                                          static_cast<int>(error.kind())),
                   vorda::math_error_status);
  }
}
