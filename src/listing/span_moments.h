// The moments of an ephemeris over a span (list --ephemeris --on T --until T2 --every S):
// the first moment, then one a step later, and so on while not past the last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ephemeris/time_scales.h"
#include "observing/nights.h"

namespace varnel {

class SpanMoments {
  public:
    // More moments than this make a table no one reads, and a listing of every comet
    // that long.
    static constexpr std::int64_t most = 10000;

    // From `from` to `until` (UTC, until not before from) every `stepMinutes` (at least
    // 1); nothing when until is before from or either is not a moment the calendar has.
    static std::optional<SpanMoments> of(const CalendarMoment& from, const CalendarMoment& until,
                                         std::int64_t stepMinutes);

    std::int64_t count() const { return count_; }
    double julianDateTt(std::int64_t k) const;  // the k-th from 0
    // "2027-01-04T18:00Z", with the seconds ("T18:00:30Z") when the first moment has them.
    std::string text(std::int64_t k) const;

  private:
    UtMinute first_ = 0;
    double second_ = 0;  // past the first moment's minute, the same for every moment
    std::int64_t step_ = 1;
    std::int64_t count_ = 0;
};

// "30m", "6h", "1d", "7d": a whole number of minutes, hours or days, in minutes; nothing
// for another form or for none.
std::optional<std::int64_t> stepMinutesOf(const std::string& text);

}  // namespace varnel
