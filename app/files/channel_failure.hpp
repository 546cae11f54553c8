// SPDX-License-Identifier: MIT
// The failure that ends a run on one of its channels.
#pragma once

#include <exception>
#include <string_view>

#include "condition.hpp"

namespace vorda {

/// A channel as its diagnostics name it: the unit number and the file's full path. The path is
/// the channel's own and lives as long as the channel, as the program's channels live to the
/// end of the process: naming a channel, and so failing on it, allocates nothing.
struct ChannelName {
  int unit = 0;
  std::string_view path;
};

/// A failure on a channel: the condition, the channel it happened on and the system error
/// (an errno value) that caused it, 0 for none. The run ends with its diagnostic: the
/// system line when there is a system error, then the condition line.
class ChannelFailure : public std::exception {
 public:
  ChannelFailure(Condition condition, ChannelName channel, int system_error = 0) noexcept
      : condition_(condition), channel_(channel), system_error_(system_error) {}

  Condition condition() const noexcept { return condition_; }
  const ChannelName& channel() const noexcept { return channel_; }
  int system_error() const noexcept { return system_error_; }
  const char* what() const noexcept override { return catalogue_text(condition_); }

 private:
  Condition condition_;
  ChannelName channel_;
  int system_error_;
};

}  // namespace vorda
