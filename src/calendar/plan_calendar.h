// A comet's detectable window of one night as a calendar event, the same for every front end
// that writes a plan as a calendar: its texts, its times and an identity that stays.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/calendar_writer.h"
#include "observing/detectable_nights.h"
#include "observing/place.h"
#include "observing/sky_settings.h"

namespace varnel {

// The same for the same comet (by its name as listed), night and place, whatever else
// differs (the instrument, the sky, the list's other comets), so that a calendar read
// again replaces the events it brought before. A name that comes again in a night (a
// comet listed twice) is told apart by its `occurrence` there, 2 and on.
std::string planEventUid(std::string_view cometName, Night night, const Place& place,
                         int occurrence = 1);

// From the window's first detectable minute to the end of its last; the summary names the
// comet, its seen magnitude, the best time and where to look, and the description adds
// the limit, the margin, the sky, the Moon and how it was judged.
CalendarEvent planEvent(std::string_view cometName, const DetectableWindow& window,
                        const Place& place, const SkySettings& settings, int occurrence = 1);

// A whole plan as a calendar made at `madeAt`: an event for each (comet name, window), in
// the order given, which should be the plan's (night by night).
std::string planCalendarText(
    const std::vector<std::pair<std::string, const DetectableWindow*>>& windows, const Place& place,
    const SkySettings& settings, UtMinute madeAt);

}  // namespace varnel
