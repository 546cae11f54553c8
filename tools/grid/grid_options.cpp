// SPDX-License-Identifier: MIT
#include "grid_options.hpp"

#include <charconv>

namespace vorda_grid {
namespace {

// A whole number from `low` to `high`, nothing else.
bool read_bounded(const std::string& text, int low, int high, int& value) {
  const char* const end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end && !text.empty() && value >= low && value <= high;
}

}  // namespace

bool parse_grid_options(const std::vector<std::string>& arguments, GridOptions& options,
                        std::string& why) {
  options = GridOptions{};
  bool zone_given = false;
  bool options_end = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options_end || argument == "-" || argument.empty() || argument.front() != '-') {
      options.files.push_back(argument);
    } else if (argument == "--") {
      options_end = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "-r") {
      options.reverse = true;
    } else if (argument == "-g") {
      options.geocentric = true;
    } else if (argument == "-z" || argument == "-p") {
      if (i + 1 == arguments.size()) {
        why = "option " + argument + " needs a number";
        return false;
      }
      const std::string& value = arguments[++i];
      if (argument == "-z") {
        if (!read_bounded(value, 1, kMaxZone, options.zone)) {
          why = "the zone of -z must be a whole number from 1 to " + std::to_string(kMaxZone) +
                ", not \"" + value + "\"";
          return false;
        }
        zone_given = true;
      } else if (!read_bounded(value, 0, kMaxPrecision, options.precision)) {
        why = "the decimals of -p must be a whole number from 0 to " +
              std::to_string(kMaxPrecision) + ", not \"" + value + "\"";
        return false;
      }
    } else {
      why = "unknown option " + argument;
      return false;
    }
  }
  if (zone_given && options.geocentric) {
    why = "-z has no meaning with -g";
    return false;
  }
  return true;
}

}  // namespace vorda_grid
