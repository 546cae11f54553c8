// SPDX-License-Identifier: MIT
// 32-bit two's-complement arithmetic with explicit wrap-around.
//
// The steps done in 32-bit integer arithmetic (the minute count of DSAPB and its product
// with 60) wrap around modulo 2^32 when they overflow. Signed overflow is undefined behaviour in
// C++, so the operations are done in 64 bits, where they cannot overflow, and brought back to 32
// bits through the unsigned type; since C++20 that conversion is defined as reduction modulo 2^32.
#pragma once

#include <cstdint>

namespace geodesy::int32_wrap {

/// `value` modulo 2^32, as a 32-bit signed integer.
constexpr std::int32_t wrap(std::int64_t value) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

/// a * b in 32-bit two's-complement arithmetic.
constexpr std::int32_t mul(std::int32_t a, std::int32_t b) noexcept {
  return wrap(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
}

/// a - b in 32-bit two's-complement arithmetic.
constexpr std::int32_t sub(std::int32_t a, std::int32_t b) noexcept {
  return wrap(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
}

/// -a in 32-bit two's-complement arithmetic: -(-2147483648) is -2147483648.
constexpr std::int32_t neg(std::int32_t a) noexcept {
  return wrap(-static_cast<std::int64_t>(a));
}

static_assert(mul(60, 35791394) == 2147483640);
static_assert(mul(60, 35791395) == -2147483596);
static_assert(mul(60, -2147483647 - 1) == 0);
static_assert(neg(-2147483647 - 1) == -2147483647 - 1);
static_assert(sub(-2147483647 - 1, 1) == 2147483647);

}  // namespace geodesy::int32_wrap
