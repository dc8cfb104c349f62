// The texts and identity of a plan's calendar events.
#include "calendar/plan_calendar.h"

#include <optional>
#include <unordered_map>

#include <cstdint>

#include "numbers/decimal_text.h"
#include "numbers/number_text.h"
#include "observing/compass.h"
#include "observing/nights.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

std::string fixed(double value, int decimals) {
    char text[32];
    char* end = writeFixedText(text, value, decimals);
    return std::string(text, end);
}

// "18:10Z".
std::string utClockText(UtMinute minute) {
    const CivilMinute civil = civilMinuteOf(minute);
    return clockText(civil.hour, civil.minute) + 'Z';
}

std::string placeText(const Place& p) {
    return realText(p.latitude) + ", " + realText(p.longitude) + ", " + realText(p.height) + " m";
}

// FNV-1a: short, stable from build to build and machine to machine.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

std::string planEventUid(std::string_view cometName, Night night, const Place& place,
                         int occurrence) {
    // The place as the program takes it, however it was written: a longitude past 180
    // counted on westwards, and -0 as 0 (adding 0 makes it so).
    const std::string identity = std::string(cometName) + '\n' + realText(place.latitude + 0.0) +
                                 ',' + realText(westOrEastLongitude(place.longitude) + 0.0) + ',' +
                                 realText(place.height + 0.0);
    char hex[17];
    std::uint64_t hash = fnv1a(identity);
    for (int i = 15; i >= 0; --i) {
        hex[i] = "0123456789abcdef"[hash & 15];
        hash >>= 4;
    }
    hex[16] = '\0';
    const CivilDate date = dateOf(night);
    // The date's digits alone: "20261219".
    std::string uid = "comet-night-" + dateText(date);
    std::erase(uid, '-');
    uid += '-';
    uid += hex;
    if (occurrence > 1) {
        uid += '-' + std::to_string(occurrence);
    }
    return uid + "@varnel-comets";
}

CalendarEvent planEvent(std::string_view cometName, const DetectableWindow& w, const Place& place,
                        const SkySettings& settings, int occurrence) {
    CalendarEvent e;
    e.uid = planEventUid(cometName, w.night, place, occurrence);
    e.start = w.from;
    // The last detectable minute is part of the window.
    e.end = w.until + 1;
    const std::string direction(compassPoint(w.azimuth));
    // The name as the table shows it: a calendar's text may hold no control character.
    e.summary = visibleText(cometName) + ": magnitude " + fixed(w.seenMagnitude, 1) + ", best " +
                utClockText(w.best) + " " + direction + " " + fixed(w.altitude, 0) + "° up";
    e.description =
        "Detectable from " + utClockText(w.from) + " to " + utClockText(w.until) + " (" +
        std::to_string(w.minutes) + " minutes) in the night of " + dateText(dateOf(w.night)) +
        ".\nBest at " + dateText(civilMinuteOf(w.best).date) + " " + utClockText(w.best) +
        ": altitude " + fixed(w.altitude, 1) + "°, azimuth " + fixed(w.azimuth, 1) + "° (" +
        direction + ").\nSeen magnitude " + fixed(w.seenMagnitude, 2) + ", limiting magnitude " +
        fixed(w.limitingMagnitude, 2) + ", margin " + fixed(w.margin, 2) + "; sky at the comet " +
        fixed(w.skyBrightness, 2) + " mag/arcsec²; Moon " + fixed(w.moonIlluminated * 100, 0) +
        "% lit, " + fixed(w.moonDistance, 0) + "° away.\nFrom " + placeText(place) + " with " +
        instrumentText(settings.instrument) + " under a sky of " + fixed(settings.sky, 1) +
        " mag/arcsec², extinction " + fixed(settings.extinction, 2) + ", reserve " +
        fixed(settings.reserve, 1) + ". A point-source model: the comet's coma is not known.";
    return e;
}

std::string planCalendarText(
    const std::vector<std::pair<std::string, const DetectableWindow*>>& windows, const Place& place,
    const SkySettings& settings, UtMinute madeAt) {
    const CalendarWriter calendar(madeAt);
    std::string text = calendar.opening();
    // A comet listed twice comes twice in a night: each of its events needs a UID of its
    // own, told apart by its occurrence in that night.
    std::optional<Night> night;
    std::unordered_map<std::string, int> seen;
    for (const auto& [name, window] : windows) {
        if (night != window->night) {
            night = window->night;
            seen.clear();
        }
        text += calendar.event(planEvent(name, *window, place, settings, ++seen[name]));
    }
    return text + calendar.close();
}

}  // namespace varnel
