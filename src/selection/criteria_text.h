// The dates and UT moments of criteria read from the texts people type and scripts print.
#pragma once

#include <optional>
#include <string_view>

#include "ephemeris/time_scales.h"
#include "selection/criteria.h"

namespace varnel {

// The texts in which people give the dates and moments of criteria. Both refuse a
// day that the month does not have.

// "2026-06-30", 0 h.
std::optional<CalendarMoment> parseCalendarDate(std::string_view text);

// A moment in UT, as scripts print one: "2026-06-30" (0 h), "2026-06-30T21:30" with
// optional seconds ("T21:30:15", "T21:30:15.5"), a space or T before the time, and after
// it nothing or "Z" for UT or an offset ("+01:00", "-0500", "+01"), which is taken off.
std::optional<CalendarMoment> parseMoment(std::string_view text);

}  // namespace varnel
