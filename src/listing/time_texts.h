// How moments of UT are written in listings, in UT and in a local clock's time; the texts
// of dates and clock times they are made of come from observing/nights.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "observing/nights.h"

namespace varnel {

// "2026-12-19T21:07Z".
std::string minuteText(UtMinute minute);

// How many seconds a clock is ahead of UT at a moment, given in seconds from
// 1970-01-01 00:00 UT; nothing where it cannot tell.
using ClockOffset = std::function<std::optional<int>(std::int64_t unixSeconds)>;

// A moment as minuteText writes it, seconds too ("2026-12-19T21:07:30Z"), written in
// the time of `clock` with its offset: "2026-12-19T22:07:30+01:00". The offset is
// rounded to whole minutes, so that the text still names the same moment exactly.
// A text of another form, or a moment the clock cannot tell, comes back as it was.
std::string localMomentText(std::string_view utText, const ClockOffset& clock);

}  // namespace varnel
