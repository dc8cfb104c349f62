// The span of nights the window last computed, kept while its place and limits stay.
#include "app/span_cache.h"

#include "parallel/fan_out.h"
#include "selection/observed_selection.h"

namespace varnel {

namespace {

bool same(const ObservingConditions& a, const ObservingConditions& b) {
    return a.place.latitude == b.place.latitude && a.place.longitude == b.place.longitude &&
           a.place.height == b.place.height && a.sunBelow == b.sunBelow &&
           a.minAltitude == b.minAltitude && a.extinction == b.extinction;
}

}  // namespace

std::shared_ptr<const ObservingSpan> SpanCache::spanFor(const ObservingConditions& conditions,
                                                        Night first, int nights) {
    {
        const std::lock_guard lock(mutex_);
        if (span_ && same(conditions, conditions_) && first == first_ && nights == nights_) {
            return span_;
        }
    }
    // Computed unlocked: a count that asks for another span meanwhile need not wait.
    auto span = spanOnThreads(conditions, first, nights, usableCores());
    // Two callers that both miss may both compute; the last to store stays, and each returns its
    // own span.
    const std::lock_guard lock(mutex_);
    span_ = span;
    conditions_ = conditions;
    first_ = first;
    nights_ = nights;
    return span;
}

}  // namespace varnel
