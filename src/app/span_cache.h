#pragma once

#include <memory>

#include "observing/observing_span.h"

namespace varnel {

// The last span of nights computed, kept while the place, the limits and the nights stay
// as they are: computing the skies of many nights is what takes the time, and the
// criteria's count and every visibility dialog judge comets in the same span. The span
// is shared, so a count running on other threads keeps the one it began with.
class SpanCache {
  public:
    std::shared_ptr<const ObservingSpan> spanFor(const ObservingConditions& conditions, Night first,
                                                 int nights);

  private:
    ObservingConditions conditions_;
    Night first_;
    int nights_ = 0;
    std::shared_ptr<const ObservingSpan> span_;
};

}  // namespace varnel
