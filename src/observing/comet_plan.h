// The plan of the coming nights one comet to a row: each comet detectable at all, with
// its windows night by night, the comets ordered by the best margin they reach.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "observing/detectable_nights.h"

namespace varnel {

struct CometPlan {
    std::size_t comet = 0;                  // its index among those judged
    std::vector<DetectableWindow> windows;  // in night order; never empty
    double bestMargin = 0;                  // the largest margin of its windows
};

// The comets of `count` (`comet(i)` the i-th, called on any thread) that are detectable in
// some night of `nights`, the largest best margin first, comets of equal margins in list
// order. Nothing when `stop` was set before the end.
std::optional<std::vector<CometPlan>> planByComet(
    const DetectableNights& nights, std::size_t count,
    const std::function<std::optional<CometToJudge>(std::size_t)>& comet, unsigned threads,
    const std::atomic<bool>& stop);

// Every window of `plans` in the order a plan of the nights lists them: by night, then
// best minute, then the comets' order in the list.
std::vector<std::pair<const CometPlan*, const DetectableWindow*>> inNightOrder(
    const std::vector<CometPlan>& plans);

}  // namespace varnel
