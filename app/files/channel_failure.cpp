// SPDX-License-Identifier: MIT
#include "files/channel_failure.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace vorda {

// The summary is formatted once, here, into the failure's own buffer, so what() only returns it
// and never formats or allocates.
ChannelFailure::ChannelFailure(Condition condition, ChannelName channel, int system_error,
                               Refusal refusal) noexcept
    : condition_(condition), channel_(channel), system_error_(system_error), refusal_(refusal) {
  // The path is capped at 255 characters for the %.*s precision; snprintf still cuts a summary
  // longer than 320 bytes and always ends it with a NUL.
  const int length = static_cast<int>(std::min<std::size_t>(channel_.path.size(), 255));
  // Only one suffix is ever written: a refusal wins over a system error, and a failure with
  // neither gets the bare form.
  if (refusal_ != Refusal::none)
    std::snprintf(summary_, sizeof summary_, "condition %u on unit %d, file %.*s, refusal %u",
                  static_cast<unsigned>(condition_), channel_.unit, length, channel_.path.data(),
                  static_cast<unsigned>(refusal_));
  else if (system_error_ != 0)
    std::snprintf(summary_, sizeof summary_, "condition %u on unit %d, file %.*s, system error %d",
                  static_cast<unsigned>(condition_), channel_.unit, length, channel_.path.data(),
                  system_error_);
  else
    std::snprintf(summary_, sizeof summary_, "condition %u on unit %d, file %.*s",
                  static_cast<unsigned>(condition_), channel_.unit, length, channel_.path.data());
}

}  // namespace vorda
