// The conversion run: every position record of the input becomes one grid record.
#pragma once

#include <exception>

#include "condition.hpp"
#include "line_reader.hpp"
#include "record_writer.hpp"

namespace vorda {

/// A failure of the input: the run ends with this condition on the input channel.
class InputFailure : public std::exception {
 public:
  explicit InputFailure(Condition condition) : condition_(condition) {}
  Condition condition() const noexcept { return condition_; }
  const char* what() const noexcept override { return catalogue_text(condition_); }

 private:
  Condition condition_;
};

/// Reads pairs of lines, a position record and a text line that is skipped, projects each
/// position onto the GRS80 zoned transverse Mercator grid (write_grid_record) and hands its
/// grid record to `writer`.
/// Returns when the input ends where a position record would begin.
///
/// @throws InputFailure for a rejected field (input conversion error), a missing text line
///   (end-of-file during read), a line too long for memory, or a read error.
/// @throws geodesy::MathError for a latitude that is a NaN or infinite.
/// Whatever `writer` throws passes through.
void convert(LineReader& reader, RecordWriter& writer);

}  // namespace vorda
