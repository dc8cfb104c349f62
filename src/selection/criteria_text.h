#pragma once

#include <optional>
#include <string_view>

#include "ephemeris/time_scales.h"
#include "selection/criteria.h"

namespace varnel {

// The texts in which people give the dates and moments of criteria. Both refuse a
// day that the month does not have.

// "2026-06-30".
std::optional<CalendarDate> parseCalendarDate(std::string_view text);

// "2026-06-30", 0 h UT, or "2026-06-30T21:30", UT.
std::optional<CalendarMoment> parseMoment(std::string_view text);

}  // namespace varnel
