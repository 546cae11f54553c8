// SPDX-License-Identifier: MIT
// The failure that ends a run on one of its channels.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "files/condition.hpp"

namespace vorda {

/// A channel as its diagnostics name it: the unit number and the file's full path. The path is
/// the channel's own and lives as long as the channel, which a run keeps to the end of the
/// process: naming a channel, and so failing on it, allocates nothing.
struct ChannelName {
  int unit = 0;
  std::string_view path;
};

/// A refusal of vorda's own, where no system error gives the reason: its diagnostic names
/// the reason in place of the system's.
enum class Refusal : std::uint8_t {
  none,
  /// A symbolic link of another user in a shared directory (shared_directory_links.hpp).
  foreign_link,
};

/// A failure on a channel: the condition, the channel it happened on and the system error
/// (an errno value) that caused it, 0 for none, or vorda's own reason for refusing the file.
/// The run decides how to report it.
class ChannelFailure : public std::exception {
 public:
  ChannelFailure(Condition condition, ChannelName channel, int system_error = 0,
                 Refusal refusal = Refusal::none) noexcept;

  Condition condition() const noexcept { return condition_; }
  const ChannelName& channel() const noexcept { return channel_; }
  int system_error() const noexcept { return system_error_; }
  Refusal refusal() const noexcept { return refusal_; }
  /// "condition <n> on unit <u>, file <path>", with ", system error <e>" or ", refusal <r>"
  /// when there is one: the facts of the failure, for whoever catches it without reporting it.
  /// The summary is cut to fit a buffer of the failure's own: no allocation, so that a failure
  /// can be raised with no memory left.
  const char* what() const noexcept override { return summary_; }

 private:
  Condition condition_;
  ChannelName channel_;
  int system_error_;
  Refusal refusal_;
  char summary_[320];
};

}  // namespace vorda
