// SPDX-License-Identifier: MIT
#include "files/channel_failure.hpp"

#include <utility>

namespace vorda {

ChannelFailure::ChannelFailure(Condition condition, ChannelName channel, int system_error)
    : condition_(condition), channel_(std::move(channel)), system_error_(system_error) {
  summary_ = "condition " + std::to_string(static_cast<unsigned>(condition_)) + " on unit " +
             std::to_string(channel_.unit) + ", file " + channel_.path;
  if (system_error_ != 0) summary_ += ", system error " + std::to_string(system_error_);
}

}  // namespace vorda
