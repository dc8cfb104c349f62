// Judging comets from a place over many nights, on every core: the span of nights, each
// comet's observation and the comets kept by the observing criteria.
#include "selection/observed_selection.h"

#include <algorithm>

#include "cometfile/name_codec.h"
#include "parallel/fan_out.h"

namespace varnel {

namespace {

// A comet over thirty nights takes a fraction of a millisecond; chunks this small keep
// every thread busy to the end.
constexpr std::size_t cometsPerChunk = 16;
// Judged at one moment, a comet takes a microsecond or two: a thread is worth it only
// for thousands.
constexpr std::size_t cometsAtAMoment = 2048;

}  // namespace

// Rows count from 1 and prepared comets from 0, so row 1 takes comets[0]; `comets` must therefore
// be in the row order of this same table. Name and comet are copied into each candidate.
std::vector<Candidate> candidatesOf(const CometTable& table,
                                    const std::vector<PreparedComet>& comets,
                                    const TableSelection& selection) {
    std::vector<Candidate> candidates;
    candidates.reserve(selection.matchingRows.size());
    for (const std::int32_t row : selection.matchingRows) {
        const auto index = static_cast<std::size_t>(row - 1);
        // A row past the prepared comets is left out, and so is row 0, whose index wraps round to
        // the largest std::size_t. The result can thus be shorter than matchingRows, which is why
        // each candidate carries its own row.
        if (index < comets.size()) {
            candidates.push_back({row, std::string(table.Item(row)->Text()), comets[index]});
        }
    }
    return candidates;
}

std::shared_ptr<const ObservingSpan> spanOnThreads(const ObservingConditions& conditions,
                                                   Night first, int nights, unsigned threads) {
    // Zero or a negative number of nights becomes one, so the span is never empty, and a larger
    // number than mostNights is cut to it.
    const auto count = static_cast<std::size_t>(std::clamp(nights, 1, ObservingSpan::mostNights));
    // The slots exist before the threads start and each index fills only its own, so no lock is
    // needed and the nights stay in date order whichever is ready first.
    std::vector<std::optional<NightSky>> skies(count);
    parallelFor(count, threads, [&](std::size_t i) {
        skies[i].emplace(conditions, Night{first.day + static_cast<std::int32_t>(i)});
    });
    std::vector<NightSky> span;
    span.reserve(count);
    for (std::optional<NightSky>& sky : skies) {
        // Dereferencing relies on parallelFor having run every index before it returned.
        span.push_back(std::move(*sky));
    }
    return std::make_shared<const ObservingSpan>(std::move(span));
}

std::optional<std::vector<CometObservation>> observeEach(
    std::size_t count, const std::function<PreparedComet(std::size_t)>& comet,
    const ObservingJudge& judge, unsigned threads, const std::atomic<bool>& stop) {
    std::vector<CometObservation> observations(count);
    // Without a place a comet is judged at one moment, in a microsecond or so.
    const std::size_t perChunk = judge.span() != nullptr ? cometsPerChunk : cometsAtAMoment;
    // Rounded up, so that a remainder gets a chunk of its own: 33 comets at 16 a chunk make 48 /
    // 16 = 3 chunks, the last with one comet. No comets make no chunks.
    const std::size_t chunks = (count + perChunk - 1) / perChunk;
    parallelFor(chunks, threads, [&](std::size_t chunk) {
        const std::size_t end = std::min(count, (chunk + 1) * perChunk);
        // The flag is read before each comet, not once a chunk, so a stop waits for no more than
        // the comet in hand. Each index is written by one chunk only.
        for (std::size_t i = chunk * perChunk; i < end && !stop; ++i) {
            observations[i] = judge.observe(comet(i));
        }
    });
    // After a stop some observations may still be as constructed, with `matches` true, and would
    // pass for kept comets; the whole result is dropped instead.
    if (stop) {
        return std::nullopt;
    }
    return observations;
}

std::vector<CometObservation> observeEach(std::size_t count,
                                          const std::function<PreparedComet(std::size_t)>& comet,
                                          const ObservingJudge& judge, unsigned threads) {
    // Nothing sets this flag, so the call below always has a result to dereference.
    const std::atomic<bool> never{false};
    return *observeEach(count, comet, judge, threads, never);
}

// A comet that fails is reported only when a cell it needed was unusable; one judged properly and
// found wanting drops out silently.
std::vector<std::size_t> keptByObserving(const std::vector<CometObservation>& observations,
                                         const ObservingCriteria& criteria,
                                         const std::function<std::string_view(std::size_t)>& name,
                                         UnjudgedComets& unjudged) {
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < observations.size(); ++i) {
        if (observations[i].matches) {
            kept.push_back(i);
        } else if (!observations[i].unusable.empty()) {
            unjudged.add(shownName(name(i)), observations[i].unusable);
        }
    }
    if (!criteria.brightest) {
        return kept;
    }
    // These ranks go by position in `kept`, not by comet, so brightestOf's answers must be led
    // back through `kept`: with kept {2, 5, 9}, the positions {0, 2} mean comets 2 and 9. Both
    // lists ascend, so list order survives.
    std::vector<std::optional<double>> ranks;
    ranks.reserve(kept.size());
    for (const std::size_t i : kept) {
        ranks.push_back(observations[i].rank);
    }
    std::vector<std::size_t> brightest;
    for (const std::size_t position : brightestOf(ranks, *criteria.brightest)) {
        brightest.push_back(kept[position]);
    }
    return brightest;
}

// `unjudged` comes in by value with whatever earlier criteria put there, grows by the comets found
// unjudgeable here and moves into the result.
std::optional<TableSelection> selectObserved(const std::vector<Candidate>& candidates,
                                             const ObservingJudge& judge, unsigned threads,
                                             UnjudgedComets unjudged,
                                             const std::atomic<bool>& stop) {
    // The lambda runs on several threads at once and only reads `candidates`, which must stay
    // unchanged until the call returns.
    const auto observations = observeEach(
        candidates.size(), [&](std::size_t i) { return candidates[i].comet; }, judge, threads,
        stop);
    if (!observations) {
        return std::nullopt;
    }
    TableSelection selection;
    for (const std::size_t i : keptByObserving(
             *observations, judge.criteria(),
             [&](std::size_t i) { return std::string_view(candidates[i].name); }, unjudged)) {
        // An index among the candidates becomes the table's row number again.
        selection.matchingRows.push_back(candidates[i].row);
    }
    selection.unjudged = std::move(unjudged);
    return selection;
}

}  // namespace varnel
