// SPDX-License-Identifier: MIT
// The fast paths of the field reader and writer against the rule they shortcut.
//
// The plain readers (plain_fields.hpp) take the fields of ordinary text, and the readers by
// the whole rule see a field only when the plain ones refuse it; the compile-time fixed-point
// writers take the grid record's values, and the general writer only what they pass on. So
// no ordinary run ever compares a fast path with its rule: these tests do, over every string
// of the integer fields' alphabet, every plain fixed-point field of the record's width with
// one other character at each column, ten million random fields, and the binary ties of every
// decimals count in every decade a field can print.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "records/field_reader.hpp"
#include "records/field_writer.hpp"
#include "records/plain_fields.hpp"

namespace {

// The implied decimals of the position record's minutes fields.
constexpr int kImpliedDecimals = 4;

constexpr std::string_view kDigitsAndBlank = "0123456789 ";
// Every kind of character the readers tell apart: digits, the blank, the point, the signs, the
// comma, the exponent letters and a letter that belongs to no number.
constexpr std::string_view kFieldAlphabet = "0123456789 .+-,EDx";

std::string shown(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Collects the first few disagreements found by several threads.
class Disagreements {
 public:
  void add(std::string text) {
    const std::lock_guard lock(mutex_);
    ++count_;
    if (examples_.size() < 10) examples_.push_back(std::move(text));
  }
  void expect_none(const char* what) const {
    std::string list;
    for (const std::string& e : examples_) list += "\n  " + e;
    EXPECT_EQ(count_, 0u) << what << ", for example:" << list;
  }

 private:
  std::mutex mutex_;
  std::size_t count_ = 0;
  std::vector<std::string> examples_;
};

// The plain integer reader against the whole rule: wherever the plain reader gives a value,
// the rule gives the same one, so trying the plain reader first changes no result.
std::optional<std::string> integer_disagreement(std::string_view text) {
  const std::optional<std::int32_t> plain = vorda::plain_fields::read_integer(text);
  if (!plain) return std::nullopt;
  std::size_t rejected_at = 0;
  const std::optional<std::int32_t> rule = vorda::read_integer_field_by_rule(text, rejected_at);
  if (!rule) return shown(text) + ": plain " + std::to_string(*plain) + ", the rule refuses";
  if (*rule != *plain)
    return shown(text) + ": plain " + std::to_string(*plain) + ", the rule " +
           std::to_string(*rule);
  return std::nullopt;
}

// The same for the fixed-point readers, to the bit (a zero is never negative on either path).
std::optional<std::string> fixed_disagreement(std::string_view text) {
  const std::optional<double> plain = vorda::plain_fields::read_fixed(text, kImpliedDecimals);
  if (!plain) return std::nullopt;
  std::size_t rejected_at = 0;
  const std::optional<double> rule =
      vorda::read_fixed_field_by_rule(text, kImpliedDecimals, rejected_at);
  if (!rule) return shown(text) + ": plain " + std::to_string(*plain) + ", the rule refuses";
  if (!same_bits(*rule, *plain)) {
    char both[80];
    std::snprintf(both, sizeof both, ": plain %.17g, the rule %.17g", *plain, *rule);
    return shown(text) + both;
  }
  return std::nullopt;
}

// Calls `visit` with every string of `width` characters over `alphabet`, the first column
// fixed to `first`.
template <typename Visit>
void every_string(std::string_view alphabet, std::size_t width, char first, Visit&& visit) {
  std::string text(width, alphabet[0]);
  text[0] = first;
  std::vector<std::size_t> index(width, 0);
  while (true) {
    visit(std::string_view(text));
    std::size_t k = width;
    while (k > 1) {
      --k;
      if (++index[k] < alphabet.size()) {
        text[k] = alphabet[index[k]];
        break;
      }
      index[k] = 0;
      text[k] = alphabet[0];
      if (k == 1) return;
    }
    if (width == 1) return;
  }
}

// Runs `work(i)` for i in [0, n) on all processors.
template <typename Work>
void on_all_processors(std::size_t n, Work&& work) {
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (std::size_t t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (std::size_t i = t; i < n; i += threads) work(i);
    });
  for (std::thread& thread : pool) thread.join();
}

TEST(PlainFieldReaders, IntegerAgreesWithTheRuleOnEveryStringOfTheAlphabet) {
  for (const std::size_t width : {2u, 3u, 5u}) {
    Disagreements disagreements;
    on_all_processors(kFieldAlphabet.size(), [&](std::size_t first) {
      every_string(kFieldAlphabet, width, kFieldAlphabet[first], [&](std::string_view text) {
        if (auto d = integer_disagreement(text)) disagreements.add(std::move(*d));
      });
    });
    disagreements.expect_none(("integer fields of width " + std::to_string(width)).c_str());
  }
}

// Every field of 8 digits and blanks, and every such field with one point, sign, comma,
// exponent letter or stray letter in any one column: about 1.3 billion fields.
TEST(PlainFieldReaders, FixedAgreesWithTheRuleOnEveryPlainFieldAndOneOtherCharacter) {
  constexpr std::size_t kWidth = 8;
  constexpr std::string_view kOthers = ".+-,EDx";
  Disagreements disagreements;
  // Task 0 to 10: no other character, the first column given; then one task per column and
  // other character.
  const std::size_t plain_tasks = kDigitsAndBlank.size();
  const std::size_t tasks = plain_tasks + kWidth * kOthers.size();
  on_all_processors(tasks, [&](std::size_t task) {
    if (task < plain_tasks) {
      every_string(kDigitsAndBlank, kWidth, kDigitsAndBlank[task], [&](std::string_view text) {
        if (auto d = fixed_disagreement(text)) disagreements.add(std::move(*d));
      });
      return;
    }
    const std::size_t column = (task - plain_tasks) / kOthers.size();
    const char other = kOthers[(task - plain_tasks) % kOthers.size()];
    // The other character goes first and is then rotated into its column.
    std::array<char, kWidth> text{};
    every_string(kDigitsAndBlank, kWidth, other, [&](std::string_view rest) {
      std::copy_n(rest.begin() + 1, column, text.begin());
      text[column] = other;
      std::copy(rest.begin() + 1 + static_cast<std::ptrdiff_t>(column), rest.end(),
                text.begin() + static_cast<std::ptrdiff_t>(column) + 1);
      if (auto d = fixed_disagreement(std::string_view(text.data(), text.size())))
        disagreements.add(std::move(*d));
    });
  });
  disagreements.expect_none("fixed-point fields of width 8");
}

TEST(PlainFieldReaders, AgreeWithTheRuleOnTenMillionRandomFields) {
  constexpr std::size_t kFields = 10'000'000;
  Disagreements disagreements;
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  on_all_processors(threads, [&](std::size_t t) {
    std::mt19937_64 random(20261214 + t);
    std::uniform_int_distribution<std::size_t> pick(0, kFieldAlphabet.size() - 1);
    std::string text(8, ' ');
    for (std::size_t n = t; n < kFields; n += threads) {
      for (char& c : text) c = kFieldAlphabet[pick(random)];
      if (auto d = fixed_disagreement(text)) disagreements.add(std::move(*d));
      // The integer fields are the first 2, 3 and 5 columns of the same text.
      for (const std::size_t width : {2u, 3u, 5u})
        if (auto d = integer_disagreement(std::string_view(text).substr(0, width)))
          disagreements.add(std::move(*d));
    }
  });
  disagreements.expect_none("random fields");
}

// The compile-time fixed-point writer for `Decimals` against the general writer, on `value`
// in a field of `width` columns.
template <int Decimals>
std::optional<std::string> writer_disagreement(double value) {
  constexpr int kWidth = vorda::max_field_width;
  std::array<char, kWidth> fast{};
  std::array<char, kWidth> general{};
  vorda::write_fixed_field<kWidth, Decimals>(fast.data(), value);
  vorda::field_writer_detail::write_fixed_outside_range(general.data(), kWidth, Decimals, value);
  if (fast == general) return std::nullopt;
  char text[160];
  std::snprintf(text, sizeof text, "%.17g at %d decimals: \"%.*s\", the general writer \"%.*s\"",
                value, Decimals, kWidth, fast.data(), kWidth, general.data());
  return std::string(text);
}

// Values of every decade from 10^-(Decimals + 1) up to the widest integer part the field
// shows: the binary ties of the last decimal (odd multiples of 2^-(Decimals + 1), exact
// halves at that many decimals) wherever a double holds them, each with its neighbours one
// unit in the last place either side, both signs.
template <int Decimals>
void check_writer_on_every_decade(Disagreements& disagreements) {
  constexpr int kWidth = vorda::max_field_width;
  constexpr int kTopDecade = kWidth - Decimals - 2;  // a sign, the point and the decimals
  const double tie_step = std::ldexp(1.0, -(Decimals + 1));
  for (int decade = -(Decimals + 1); decade <= kTopDecade; ++decade) {
    const double low = std::pow(10.0, decade);
    for (const double start : {low, 2.5 * low, 5.0 * low, 9.75 * low}) {
      // The tie nearest `start`: an odd multiple of the step, when a double holds it.
      double tie = (std::floor(start / tie_step / 2.0) * 2.0 + 1.0) * tie_step;
      if (tie / tie_step > 9007199254740992.0) tie = start;  // ties no longer exist here
      for (const double centre : {tie, start}) {
        for (const double value :
             {std::nextafter(centre, 0.0), centre, std::nextafter(centre, HUGE_VAL)}) {
          for (const double signed_value : {value, -value})
            if (auto d = writer_disagreement<Decimals>(signed_value))
              disagreements.add(std::move(*d));
        }
      }
    }
  }
}

TEST(CompileTimeFieldWriters, AgreeWithTheGeneralWriterOnTiesInEveryDecade) {
  Disagreements disagreements;
  [&]<int... D>(std::integer_sequence<int, D...>) {
    (check_writer_on_every_decade<D>(disagreements), ...);
  }
  (std::make_integer_sequence<int, 10>{});
  disagreements.expect_none("fixed-point writers");
}

// A broken rounding must show: 0.015625 is an exact tie at 5 decimals, written 0.01563.
TEST(CompileTimeFieldWriters, TieOfTheFifthDecimalRoundsAwayFromZero) {
  std::array<char, 10> field{};
  vorda::write_fixed_field<10, 5>(field.data(), 0.015625);
  EXPECT_EQ(std::string_view(field.data(), field.size()), "   0.01563");
  vorda::write_fixed_field<10, 5>(field.data(), -0.015625);
  EXPECT_EQ(std::string_view(field.data(), field.size()), "  -0.01563");
}

}  // namespace
