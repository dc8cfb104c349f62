#include "selection/observed_selection.h"

#include <algorithm>

#include "cometfile/name_codec.h"
#include "parallel/fan_out.h"

namespace varnel {

namespace {

// A comet over thirty nights takes a fraction of a millisecond; chunks this small keep
// every thread busy to the end.
constexpr std::size_t candidatesPerChunk = 16;

}  // namespace

std::vector<Candidate> candidatesOf(const CometTable& table,
                                    const std::vector<PreparedComet>& comets,
                                    const TableSelection& selection) {
    std::vector<Candidate> candidates;
    candidates.reserve(selection.matchingRows.size());
    for (const std::int32_t row : selection.matchingRows) {
        const auto index = static_cast<std::size_t>(row - 1);
        if (index < comets.size()) {
            candidates.push_back({row, std::string(table.Item(row)->Text()), comets[index]});
        }
    }
    return candidates;
}

std::shared_ptr<const ObservingSpan> spanOnThreads(const ObservingConditions& conditions,
                                                   Night first, int nights, unsigned threads) {
    const auto count = static_cast<std::size_t>(std::clamp(nights, 1, ObservingSpan::mostNights));
    std::vector<std::optional<NightSky>> skies(count);
    std::atomic<std::size_t> next{0};
    fanOut(static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1U), count)),
           [&](unsigned) {
               for (std::size_t i = next++; i < count; i = next++) {
                   skies[i].emplace(conditions, Night{first.day + static_cast<std::int32_t>(i)});
               }
           });
    std::vector<NightSky> span;
    span.reserve(count);
    for (std::optional<NightSky>& sky : skies) {
        span.push_back(std::move(*sky));
    }
    return std::make_shared<const ObservingSpan>(std::move(span));
}

std::optional<TableSelection> selectObserved(const std::vector<Candidate>& candidates,
                                             const ObservingJudge& judge, unsigned threads,
                                             UnjudgedComets unjudged,
                                             const std::atomic<bool>& stop) {
    std::vector<CometObservation> observations(candidates.size());
    // More chunks than threads, taken in turn, since comets differ in cost.
    const std::size_t chunks =
        std::max<std::size_t>(1, (candidates.size() + candidatesPerChunk - 1) / candidatesPerChunk);
    std::atomic<std::size_t> next{0};
    fanOut(static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1U), chunks)),
           [&](unsigned) {
               for (std::size_t chunk = next++; chunk < chunks && !stop; chunk = next++) {
                   const std::size_t end =
                       std::min(candidates.size(), (chunk + 1) * candidatesPerChunk);
                   for (std::size_t i = chunk * candidatesPerChunk; i < end && !stop; ++i) {
                       observations[i] = judge.observe(candidates[i].comet);
                   }
               }
           });
    if (stop) {
        return std::nullopt;
    }

    TableSelection selection;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (observations[i].matches) {
            kept.push_back(i);
        } else if (!observations[i].unusable.empty()) {
            unjudged.add(shownName(candidates[i].name), observations[i].unusable);
        }
    }
    if (judge.criteria().brightest) {
        std::vector<std::optional<double>> ranks;
        ranks.reserve(kept.size());
        for (const std::size_t i : kept) {
            ranks.push_back(observations[i].rank);
        }
        std::vector<std::size_t> brightest;
        for (const std::size_t position : brightestOf(ranks, *judge.criteria().brightest)) {
            brightest.push_back(kept[position]);
        }
        kept = std::move(brightest);
    }
    for (const std::size_t i : kept) {
        selection.matchingRows.push_back(candidates[i].row);
    }
    selection.unjudged = std::move(unjudged);
    return selection;
}

}  // namespace varnel
