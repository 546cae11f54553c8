// SPDX-License-Identifier: MIT
// The conversion run: every position record of the input becomes one grid record.
#pragma once

#include "files/channel_failure.hpp"
#include "files/line_reader.hpp"
#include "files/record_writer.hpp"

namespace vorda {

/// Reads pairs of lines, a position record and a text line that is skipped, projects each
/// position onto the GRS80 zoned transverse Mercator grid (grid_record_for) and hands its
/// grid record to `writer`.
/// Returns when the input ends where a position record would begin.
///
/// @param input the input channel, which a failure of the input names.
/// @throws ChannelFailure on `input` for a rejected field (input conversion error), a missing
///   text line (end-of-file during read), a line too long for memory, or a read error (with
///   its system error).
/// @throws geodesy::MathError for a latitude that is a NaN or infinite.
/// Whatever `writer` throws passes through.
void convert(LineReader& reader, const ChannelName& input, RecordWriter& writer);

}  // namespace vorda
