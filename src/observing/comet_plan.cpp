// The plan of the nights one comet to a row, and its windows back in the nights' order.
#include "observing/comet_plan.h"

#include <algorithm>
#include <tuple>

namespace varnel {

std::optional<std::vector<CometPlan>> planByComet(
    const DetectableNights& nights, std::size_t count,
    const std::function<std::optional<CometToJudge>(std::size_t)>& comet, unsigned threads,
    const std::atomic<bool>& stop) {
    // The callback fills this without a lock: windowsOnThreads judges on several threads but hands
    // over each batch from the calling thread after they finish.
    std::vector<CometPlan> plans;
    const bool whole = windowsOnThreads(
        nights, count, comet,
        [&plans](std::size_t i, std::vector<DetectableWindow>&& windows) {
            if (windows.empty()) {
                return;
            }
            // The windows move into the plan first, so the best margin is sought there; the return
            // above ensures max_element has one to point to.
            CometPlan plan{i, std::move(windows), 0};
            plan.bestMargin =
                std::max_element(plan.windows.begin(), plan.windows.end(),
                                 [](const auto& a, const auto& b) { return a.margin < b.margin; })
                    ->margin;
            plans.push_back(std::move(plan));
        },
        threads, stop);
    // A stop leaves only some comets judged, so the partial list is dropped.
    if (!whole) {
        return std::nullopt;
    }
    // Handed over in list order, so a stable sort keeps equal margins in it.
    std::stable_sort(plans.begin(), plans.end(), [](const CometPlan& a, const CometPlan& b) {
        return a.bestMargin > b.bestMargin;
    });
    return plans;
}

// The pairs point into `plans`, which must outlive them and stay unchanged.
std::vector<std::pair<const CometPlan*, const DetectableWindow*>> inNightOrder(
    const std::vector<CometPlan>& plans) {
    std::vector<std::pair<const CometPlan*, const DetectableWindow*>> windows;
    for (const CometPlan& plan : plans) {
        for (const DetectableWindow& window : plan.windows) {
            windows.emplace_back(&plan, &window);
        }
    }
    std::sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) {
        // Margins play no part here: two windows of one night with the same best minute go by list
        // index, comet 7 before comet 9 even if 9 stands higher in `plans`.
        return std::tuple(a.second->night.day, a.second->best, a.first->comet) <
               std::tuple(b.second->night.day, b.second->best, b.first->comet);
    });
    return windows;
}

}  // namespace varnel
