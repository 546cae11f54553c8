// SPDX-License-Identifier: MIT
// The failure that ends a run on one of its channels.
#pragma once

#include <exception>
#include <string>

#include "files/condition.hpp"

namespace vorda {

/// A channel as its diagnostics name it: the unit number and the file's full path.
struct ChannelName {
  int unit = 0;
  std::string path;
};

/// A failure on a channel: the condition, the channel it happened on and the system error
/// (an errno value) that caused it, 0 for none. The run decides how to report it.
class ChannelFailure : public std::exception {
 public:
  ChannelFailure(Condition condition, ChannelName channel, int system_error = 0);

  Condition condition() const noexcept { return condition_; }
  const ChannelName& channel() const noexcept { return channel_; }
  int system_error() const noexcept { return system_error_; }
  /// "condition <n> on unit <u>, file <path>", with ", system error <e>" when there is one:
  /// the facts of the failure, for whoever catches it without reporting it.
  const char* what() const noexcept override { return summary_.c_str(); }

 private:
  Condition condition_;
  ChannelName channel_;
  int system_error_;
  std::string summary_;
};

}  // namespace vorda
