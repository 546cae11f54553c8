// SPDX-License-Identifier: MIT
// Microbenchmarks of the conversion run's stages, each on its own, and of the whole run
// in memory (no system call): line reader, field readers, position record parser, field
// writer, grid-record renderer, and convert() from an in-memory input to a discarding
// output. The inputs are the benchmark's seeded positions and text lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_source.hpp"
#include "files/line_reader.hpp"
#include "files/record_writer.hpp"
#include "geodesy/transverse_mercator.hpp"
#include "input_model.hpp"
#include "records/field_reader.hpp"
#include "records/field_writer.hpp"
#include "records/grid_record.hpp"
#include "records/position_record.hpp"
#include "run/conversion.hpp"

namespace {

constexpr std::size_t corpus_pairs = 4096;  // a power of two: indices wrap with a mask

struct Corpus {
  std::string text;                           // pairs of lines, CR LF
  std::vector<std::string> position_records;  // without line end
};

const Corpus& corpus() {
  static const Corpus c = [] {
    Corpus out;
    vorda_bench::InputModel model(1);
    for (std::size_t i = 0; i < corpus_pairs; ++i) {
      const vorda_bench::Position p = model.next_position();
      std::string record = model.position_record(p);
      out.text += record;
      out.text += "\r\n";
      out.text += model.text_line();
      out.text += "\r\n";
      out.position_records.push_back(std::move(record));
    }
    return out;
  }();
  return c;
}

// Bytes from memory, read in whatever block size the reader asks for; when `cyclic`, the
// text starts again at its end, so the stream never ends.
class MemorySource final : public vorda::ByteSource {
 public:
  MemorySource(std::string_view text, bool cyclic) : text_(text), cyclic_(cyclic) {}

  std::ptrdiff_t read(char* buffer, std::size_t size) override {
    if (position_ == text_.size()) {
      if (!cyclic_) return 0;
      position_ = 0;
    }
    const std::size_t n = std::min(size, text_.size() - position_);
    std::memcpy(buffer, text_.data() + position_, n);
    position_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string_view text_;
  bool cyclic_;
  std::size_t position_ = 0;
};

// Keeps the last record, so that rendering cannot be optimised away.
class DiscardingWriter final : public vorda::RecordWriter {
 public:
  void write_record(const char* data, std::size_t size) override {
    std::memcpy(last_, data, std::min(size, sizeof last_));
    benchmark::DoNotOptimize(last_);
    ++records_;
  }
  std::size_t records() const { return records_; }

 private:
  char last_[vorda::grid_record_size] = {};
  std::size_t records_ = 0;
};

void BM_LineReader(benchmark::State& state) {
  MemorySource source(corpus().text, true);
  vorda::LineReader reader(source);
  std::string_view line;
  for (auto _ : state) {
    if (reader.next(line) != vorda::LineReader::Status::line) {
      state.SkipWithError("line reader stopped");
      break;
    }
    benchmark::DoNotOptimize(line);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineReader);

void BM_read_integer_field(benchmark::State& state) {
  // Point numbers, columns 2-6.
  std::vector<std::string_view> fields;
  for (const std::string& r : corpus().position_records)
    fields.push_back(std::string_view(r).substr(1, 5));
  std::size_t i = 0;
  for (auto _ : state) {
    auto value = vorda::read_integer_field(fields[i++ & (corpus_pairs - 1)]);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_read_integer_field);

void BM_read_fixed_field(benchmark::State& state) {
  // Minutes of latitude and longitude, columns 23-30 and 36-43, in all their notations.
  std::vector<std::string_view> fields;
  for (const std::string& r : corpus().position_records) {
    fields.push_back(std::string_view(r).substr(22, 8));
    fields.push_back(std::string_view(r).substr(35, 8));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    auto value = vorda::read_fixed_field(fields[i++ & (2 * corpus_pairs - 1)], 4);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_read_fixed_field);

void BM_parse_position_record(benchmark::State& state) {
  const std::vector<std::string>& records = corpus().position_records;
  std::size_t i = 0;
  for (auto _ : state) {
    auto record = vorda::parse_position_record(records[i++ & (corpus_pairs - 1)]);
    benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_parse_position_record);

struct Projected {
  vorda::PositionRecord record;
  double x;
  double y;
};

// The corpus's records with their grid coordinates, computed as the converter does.
const std::vector<Projected>& projected() {
  static const std::vector<Projected> out = [] {
    const double rho = 180.0 / std::atan2(0.0, -1.0);
    const double a = 6378137.0, b = 0.0, f = 298.257222101;
    const std::int32_t izone = 0;
    std::vector<Projected> v;
    for (const std::string& line : corpus().position_records) {
      const vorda::PositionRecord r = vorda::parse_position_record(line).value();
      double phi = (r.latdeg + r.latmin / 60.0) / rho;
      double lam = (r.londeg + r.lonmin / 60.0) / rho;
      if (r.ew == 'W') lam = 360.0 / rho - lam;
      if (r.ns == 'S') phi = -phi;
      Projected p{r, 0.0, 0.0};
      geodesy::UBLXY(a, b, f, phi, izone, lam, p.x, p.y);
      v.push_back(p);
    }
    return v;
  }();
  return out;
}

void BM_write_fixed_field(benchmark::State& state) {
  // Grid eastings in a field of 16 with 3 decimals.
  const std::vector<Projected>& values = projected();
  char out[16];
  std::size_t i = 0;
  for (auto _ : state) {
    vorda::write_fixed_field(out, 16, 3, values[i++ & (corpus_pairs - 1)].y);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_write_fixed_field);

void BM_render_grid_record(benchmark::State& state) {
  const std::vector<Projected>& values = projected();
  char out[vorda::grid_record_size];
  std::size_t i = 0;
  for (auto _ : state) {
    const Projected& p = values[i++ & (corpus_pairs - 1)];
    vorda::render_grid_record(p.record, p.x, p.y, out);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_render_grid_record);

// The whole conversion of 4096 pairs of lines from memory, without a system call: what a
// record costs apart from its write. Time is per run of 4096 records; see items_per_second.
void BM_convert_in_memory(benchmark::State& state) {
  const std::string& text = corpus().text;
  for (auto _ : state) {
    MemorySource source(text, false);
    vorda::LineReader reader(source);
    DiscardingWriter writer;
    vorda::convert(reader, {1, "vorda.txt"}, writer);
    if (writer.records() != corpus_pairs) {
      state.SkipWithError("conversion did not write every record");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(corpus_pairs));
}
BENCHMARK(BM_convert_in_memory);

}  // namespace
