#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "selection/criteria.h"
#include "selection/observing_criteria.h"

namespace varnel {

// A comet of a table that has met every criterion but the observing ones, with what
// judging it needs, so that it can be judged away from the table.
struct Candidate {
    std::int32_t row = 0;  // from 1
    std::string name;
    PreparedComet comet;
};

// The candidates of `selection` (the rows its criteria chose), taken from the table.
std::vector<Candidate> candidatesOf(const CometTable& table,
                                    const std::vector<PreparedComet>& comets,
                                    const TableSelection& selection);

// The span of `nights` nights from `first`, their skies computed on up to `threads`
// threads at once.
std::shared_ptr<const ObservingSpan> spanOnThreads(const ObservingConditions& conditions,
                                                   Night first, int nights, unsigned threads);

// The candidates that meet the observing criteria, in list order, `brightest` applied
// last as varnel-comets applies it; the comets the observing criteria could not judge are
// added to `unjudged`. Judged on up to `threads` threads; nothing when `stop` is set
// before the judging is done, which then ends within a comet or so on each thread.
std::optional<TableSelection> selectObserved(const std::vector<Candidate>& candidates,
                                             const ObservingJudge& judge, unsigned threads,
                                             UnjudgedComets unjudged,
                                             const std::atomic<bool>& stop);

}  // namespace varnel
