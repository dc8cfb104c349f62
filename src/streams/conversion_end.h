// The end of a conversion, shared by the one-thread and parallel paths: refusals and the count.
#pragma once

#include "base/byte_sink.h"
#include "recognition/input_kind.h"
#include "streams/comet_streams.h"

namespace varnel {

// The end of a conversion, whether one thread or several made its records: both refuse
// the same inputs, in the same order, so that what is written never depends on how.

// Whether `refusals` or `strict` refuse what was converted, as `judge` and `report` tell
// of it; `report` then says why, and the sink is to be left uncommitted.
bool refusedAtEnd(ConvertReport& report, const ElementListJudge& judge, bool strict,
                  ConvertRefusals refusals);

// Writes the count of `report` over the first four bytes of `sink` and commits it; a
// failure of either is kept in `report`.
void commitWithCount(ConvertReport& report, ByteSink& sink);

}  // namespace varnel
