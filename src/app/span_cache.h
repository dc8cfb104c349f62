// SpanCache: the last span of nights computed, shared by the criteria's counts and the
// visibility dialogs while the place, limits and nights stay the same.
#pragma once

#include <memory>
#include <mutex>

#include "observing/observing_span.h"

namespace varnel {

// The last span of nights computed, kept while the place, the limits and the nights stay
// as they are: computing the skies of many nights is what takes the time, and each count
// of the criteria and each visibility dialog judge comets in the same span. The span is
// shared, so a count running on another thread keeps the one it began with; counts on
// several threads may ask at once.
class SpanCache {
  public:
    std::shared_ptr<const ObservingSpan> spanFor(const ObservingConditions& conditions, Night first,
                                                 int nights);

  private:
    std::mutex mutex_;
    ObservingConditions conditions_;
    Night first_;
    int nights_ = 0;
    std::shared_ptr<const ObservingSpan> span_;
};

}  // namespace varnel
