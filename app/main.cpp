// vorda: converts the survey positions in "vorda.txt" to grid records in "vorda.xy".
//
// Takes no arguments but "--help" and "--version" (information_request.hpp) and prints
// nothing on success. Every failure ends the run with a diagnostic on the standard error
// stream and an exit status of its own; the grid records written before it stay in the
// output.
#include <string>

#include "channel.hpp"
#include "console_events.hpp"
#include "conversion.hpp"
#include "diagnostics.hpp"
#include "geodesy/errors.hpp"
#include "information_request.hpp"
#include "line_reader.hpp"
#include "numeric_environment.hpp"
#include "run_ending.hpp"

namespace {

// The system line, when the channel holds a system error, and the condition line.
std::string channel_report(vorda::Condition condition, vorda::Channel& channel) {
  std::string text;
  if (channel.saved_error() != 0) {
    text = vorda::system_line(channel.saved_error());
    channel.clear_saved_error();
  }
  text += vorda::channel_condition_line(condition, channel.unit(), channel.path());
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = vorda::answer_information_request(argc, argv)) return *status;
  vorda::fix_numeric_environment();
  vorda::start_console_events();

  // Static: the ending closes them from whichever thread ends the run.
  static vorda::Channel input(1, "vorda.txt");
  static vorda::Channel output(2, "vorda.xy");
  vorda::register_channels(input, output);

  try {
    input.open(false);
    output.open(true);
    vorda::separate_descriptor_table();
    vorda::LineReader reader(input);
    vorda::convert(reader, output);
    if (!output.has_written()) output.finish_empty_run();
    vorda::end_run({}, 0);
  } catch (const vorda::ChannelFailure& failure) {
    vorda::end_run(channel_report(failure.condition(), failure.channel()),
                   vorda::exit_status(failure.condition()));
  } catch (const vorda::InputFailure& failure) {
    vorda::end_run(channel_report(failure.condition(), input),
                   vorda::exit_status(failure.condition()));
  } catch (const geodesy::MathError& error) {
    vorda::end_run(vorda::math_diagnostic(error.function(), geodesy::kind_name(error.kind()),
                                          static_cast<int>(error.kind())),
                   vorda::math_error_status);
  } catch (const geodesy::ZeroToNegativePower&) {
    vorda::end_run(vorda::condition_line(vorda::Condition::zero_to_negative_power),
                   vorda::exit_status(vorda::Condition::zero_to_negative_power));
  }
}
