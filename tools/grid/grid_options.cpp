// SPDX-License-Identifier: MIT
#include "grid_options.hpp"

#include <getopt.h>

#include <charconv>

namespace vorda_grid {
namespace {

// A whole number from `low` to `high`, nothing else.
bool read_bounded(const std::string& text, int low, int high, int& value) {
  // from_chars takes no sign "+" and no blanks, and the check that it stopped at the end rejects
  // trailing text, so "24x" or " 24" is refused rather than read as 24.
  const char* const end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && at == end && !text.empty() && value >= low && value <= high;
}

// Values returned by getopt_long for the options that have no short form.
enum LongOnly : int {
  // Long-only codes start at 256, above any option letter, so they never meet a short option's
  // code; option_name relies on codes 1 to 255 being letters.
  kHelp = 256,
  kVersion,
  kDm,
  kDms,
  kId,
  kAccurate,
  kEllipsoid,
  kLineBuffered,
};

// getopt_long needs the all-zero entry at the end; option_name skips it by its null name.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"dm", no_argument, nullptr, kDm},
    {"dms", no_argument, nullptr, kDms},
    {"id", no_argument, nullptr, kId},
    {"accurate", no_argument, nullptr, kAccurate},
    {"ellipsoid", required_argument, nullptr, kEllipsoid},
    {"line-buffered", no_argument, nullptr, kLineBuffered},
    {nullptr, 0, nullptr, 0},
};

// The option as the user wrote it, for a message.
std::string option_name(int code, const char* written) {
  if (code > 0 && code < 256) return std::string("-") + static_cast<char>(code);
  for (const option& o : kLongOptions)
    if (o.name != nullptr && o.val == code) return std::string("--") + o.name;
  return written != nullptr ? written : "?";
}

// The combinations of options that say nothing, or contradict each other.
bool check_combination(const GridOptions& o, bool zone_given, std::string& why) {
  // Each test overwrites `why`, so when several apply, the last one in this order is the one
  // reported.
  if (o.geocentric) {
    if (o.utm) why = "-u has no meaning with -g";
    if (zone_given) why = "-z has no meaning with -g";
    if (o.convergence) why = "-c has no meaning with -g";
    if (o.accurate) why = "--accurate has no meaning with -g";
    if (!why.empty()) return false;
  }
  // --dm and --dms only shape the degrees that -r writes, so without -r they are refused.
  if (o.degrees != DegreeFormat::decimal && !o.reverse) {
    why = std::string(o.degrees == DegreeFormat::dm ? "--dm" : "--dms") +
          " has no meaning without -r: it writes the latitudes and longitudes that -r gives";
    return false;
  }
  if (o.utm && o.reverse && zone_given) {
    why = "-z has no meaning with -u -r: each line names its UTM zone";
    return false;
  }
  // Parsing accepts -z up to kMaxZone (61); only here, with -u, is the lower UTM bound applied, so
  // "-u -z 61" fails while "-z 61" alone passes.
  if (o.utm && o.zone > kMaxUtmZone) {
    why = "the UTM zone of -z must be a whole number from 1 to " + std::to_string(kMaxUtmZone) +
          ", not " + std::to_string(o.zone);
    return false;
  }
  return true;
}

}  // namespace

bool parse_grid_options(const std::vector<std::string>& arguments, GridOptions& options,
                        std::string& why) {
  // Reset first, so nothing from an earlier call or from the caller's object stays in the result.
  options = GridOptions{};
  why.clear();
  // getopt works on argv: a copy of the arguments, with a program name before them.
  std::vector<std::string> storage;
  storage.reserve(arguments.size() + 1);
  storage.emplace_back("vorda-grid");
  storage.insert(storage.end(), arguments.begin(), arguments.end());
  // getopt_long may reorder the pointers in `argv`, but it leaves the strings in `storage` in
  // place; `storage` must outlive every use of optarg and argv below.
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  bool zone_given = false;
  bool dm = false;
  bool dms = false;
  optind = 0;  // start afresh (GNU getopt), whatever an earlier call left
  opterr = 0;  // the messages below are vorda-grid's own
  for (;;) {
    // The leading ':' makes a missing value come back as ':' rather than '?', so the two failures
    // get different messages; -z and -p take values.
    const int code = getopt_long(argc, argv.data(), ":rgucwz:p:", kLongOptions, nullptr);
    if (code == -1) break;
    switch (code) {
      case 'r':
        options.reverse = true;
        break;
      case 'g':
        options.geocentric = true;
        break;
      case 'u':
        options.utm = true;
        break;
      case 'c':
        options.convergence = true;
        break;
      case 'w':
        options.longitude_first = true;
        break;
      case 'z':
        if (!read_bounded(optarg, 1, kMaxZone, options.zone)) {
          why = "the zone of -z must be a whole number from 1 to " + std::to_string(kMaxZone) +
                ", not \"" + optarg + "\"";
          return false;
        }
        zone_given = true;
        break;
      case 'p':
        if (!read_bounded(optarg, 0, kMaxPrecision, options.precision)) {
          why = "the decimals of -p must be a whole number from 0 to " +
                std::to_string(kMaxPrecision) + ", not \"" + optarg + "\"";
          return false;
        }
        break;
      case kHelp:
        options.help = true;
        break;
      case kVersion:
        options.version = true;
        break;
      case kDm:
        dm = true;
        break;
      case kDms:
        dms = true;
        break;
      case kId:
        options.id = true;
        break;
      case kAccurate:
        options.accurate = true;
        break;
      case kEllipsoid:
        options.ellipsoid = optarg;
        break;
      case kLineBuffered:
        options.line_buffered = true;
        break;
      case ':': {
        // For a long option optopt holds its code (kEllipsoid), and argv[optind - 1] is the word
        // just read, used when no name is found; only --ellipsoid takes a name, -z and -p take
        // numbers.
        const std::string name = option_name(optopt, argv[static_cast<std::size_t>(optind) - 1]);
        why = "option " + name + (name == "--ellipsoid" ? " needs a name" : " needs a number");
        return false;
      }
      default:
        // '?': an unknown short option (optopt), or an unknown or ambiguous long one.
        why = "unknown option " + (optopt != 0
                                       ? option_name(optopt, nullptr)
                                       : std::string(argv[static_cast<std::size_t>(optind) - 1]));
        return false;
    }
  }
  // getopt has moved the files behind the options, in their order.
  for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[static_cast<std::size_t>(i)]);
  // Both flags are gathered before deciding, so the order of --dm and --dms on the line does not
  // matter.
  if (dm && dms) {
    why = "--dm and --dms cannot be given together";
    return false;
  }
  options.degrees = dm ? DegreeFormat::dm : dms ? DegreeFormat::dms : DegreeFormat::decimal;
  // Combinations are checked only once every option is known, since a later option can change what
  // an earlier one means.
  return check_combination(options, zone_given, why);
}

}  // namespace vorda_grid
