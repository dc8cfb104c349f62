// Judging the candidates of a selection from a place: what the window's count and the
// command line's choice share, away from the table and on every core.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// What `judge` learns of each of `count` comets, `comet(i)` giving the i-th, in their order.
// They are judged on up to `threads` threads, `comet` called on those threads, a few
// comets at a time taken in turn, since comets differ in cost. Nothing when `stop` is set
// before the judging is done, which then ends within a comet or so on each thread.
std::optional<std::vector<CometObservation>> observeEach(
    std::size_t count, const std::function<PreparedComet(std::size_t)>& comet,
    const ObservingJudge& judge, unsigned threads, const std::atomic<bool>& stop);
std::vector<CometObservation> observeEach(std::size_t count,
                                          const std::function<PreparedComet(std::size_t)>& comet,
                                          const ObservingJudge& judge, unsigned threads);

// The places among `observations` (of comets in list order) of the comets that meet
// `criteria`, in list order, `brightest` applied last; those it could not judge are added
// to `unjudged` by their names, `name(i)` giving the i-th.
std::vector<std::size_t> keptByObserving(const std::vector<CometObservation>& observations,
                                         const ObservingCriteria& criteria,
                                         const std::function<std::string_view(std::size_t)>& name,
                                         UnjudgedComets& unjudged);

// The candidates that meet the observing criteria, in list order, `brightest` applied
// last as varnel-comets applies it; the comets the observing criteria could not judge are
// added to `unjudged`. Judged on up to `threads` threads; nothing when `stop` is set
// before the judging is done, which then ends within a comet or so on each thread.
std::optional<TableSelection> selectObserved(const std::vector<Candidate>& candidates,
                                             const ObservingJudge& judge, unsigned threads,
                                             UnjudgedComets unjudged,
                                             const std::atomic<bool>& stop);

}  // namespace varnel
