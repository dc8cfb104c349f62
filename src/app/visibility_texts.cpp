// The sentences and values of a comet's visibility: dates, times, directions, best moments.
#include "app/visibility_texts.h"

#include <QDateTime>
#include <cmath>

#include "app/qt_moments.h"
#include "cometfile/name_codec.h"
#include "observing/compass.h"
#include "table/headings.h"
#include "text/visible_text.h"

namespace varnel::visibility_texts {

namespace {

// Turns a VisibilityReport into the English text the dialog shows. No state is kept between calls:
// small helpers format degrees, dates, places and durations, and the captions, the conditions
// sentence and lines() are put together from them. lines() chooses between one explanatory
// sentence and the full table, whose last row comes from detectableText(), which in turn uses
// windowText() and clockText(). A magnitude or sky figure the report lacks becomes a fixed phrase
// instead of a number.
std::string degrees(double value, int decimals) {
    return fixed(value, decimals) + "\u00B0";
}

std::string dateText(Night night) {
    return dateOfNight(night).toString(Qt::ISODate).toStdString();
}

std::string timeText(UtMinute minute, const QTimeZone& zone) {
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    return (momentOfMinute(minute).toTimeZone(zone).toString(format) +
            QStringLiteral(" local time, ") + momentOfMinute(minute).toString(format) +
            QStringLiteral(" UT"))
        .toStdString();
}

std::string latitudeText(double latitude) {
    return degrees(std::fabs(latitude), 4) + (latitude < 0 ? " S" : " N");
}

// Accepts longitudes counted eastwards past 180 as well as negative ones: 200 becomes -160 and
// reads "160.0000° W", while 180 itself stays "180.0000° E".
std::string longitudeText(double longitude) {
    const double eastwards = longitude > 180 ? longitude - 360 : longitude;
    return degrees(std::fabs(eastwards), 4) + (eastwards < 0 ? " W" : " E");
}

std::string nightsText(int nights) {
    return nights == 1 ? "the night" : "the " + std::to_string(nights) + " nights";
}

// The minutes are not padded: 125 gives "2 h 5 min", and 45 gives "0 h 45 min".
std::string durationText(int minutes) {
    return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

}  // namespace

// QString::number() formats in the C locale, so the decimal point stays a point whatever the
// user's settings; 'f' keeps large and small values out of exponent form.
std::string fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals).toStdString();
}

std::string clockText(UtMinute minute, const QTimeZone& zone, bool ut) {
    return (ut ? momentOfMinute(minute) : momentOfMinute(minute).toTimeZone(zone))
        .toString(QStringLiteral("HH:mm"))
        .toStdString();
}

std::string shownName(std::string_view nameText) {
    // The varnel:: is needed: without it the name would find this very function and call it
    // without end.
    return visibleText(varnel::shownName(nameText));
}

std::string menuEntry(std::string_view name) {
    return "Visibility of " + std::string(name) + "\u2026";
}

std::string dialogTitle(std::string_view name) {
    return "Visibility of " + std::string(name);
}

std::string azimuthText(double azimuth) {
    // The remainder is taken after rounding, so 359.6 rounds to 360 and is shown as 0°, not 360°.
    // The compass point is worked out from the unrounded azimuth.
    const long whole = std::lround(azimuth) % 360;
    return std::string(compassPoint(azimuth)) + ", " + std::to_string(whole) + "\u00B0";
}

// sunBelow is printed with its sign turned, so a stored -18 reads "18° below the horizon".
std::string conditionsLine(const VisibilityReport& r) {
    const Place& p = r.conditions.place;
    return "From " + latitudeText(p.latitude) + ", " + longitudeText(p.longitude) + ", " +
           fixed(p.height, 0) + " m, in " + nightsText(r.nights) + " from " +
           dateText(r.firstNight) + "; dark with the Sun " + degrees(-r.conditions.sunBelow, 0) +
           " below the horizon, up from " + degrees(r.conditions.minAltitude, 0) + ".";
}

std::string nightCaption(const VisibilityReport& r) {
    return "The night of " + dateText(r.nightShown) +
           (r.visibility.best ? ", the best of the span" : "") +
           ", from the end of daylight to its return (local time)";
}

// The first night counts as one of the span, hence the - 1: 30 nights from 2026-03-10 end on
// 2026-04-08.
std::string spanCaption(const VisibilityReport& r) {
    return "The seen magnitude at each night's best moment, " + dateText(r.firstNight) + " to " +
           dateText(Night{r.firstNight.day + r.nights - 1});
}

std::string windowText(const DetectableWindow& w, const QTimeZone& zone) {
    return clockText(w.from, zone, false) + "\u2013" + clockText(w.until, zone, false) +
           " local time, " + clockText(w.from, zone, true) + "\u2013" +
           clockText(w.until, zone, true) + " UT";
}

std::string detectableText(const VisibilityReport& r, const QTimeZone& zone) {
    if (r.windows.empty()) {
        return notDetectable;
    }
    if (const DetectableWindow* w = windowOf(r, r.nightShown)) {
        return windowText(*w, zone);
    }
    // front() is reached only with at least one window, since the empty case has returned above.
    // Calling it the first relies on r.windows being in order of night, and the count relies on
    // one window a night.
    return "not that night; in " + std::to_string(r.windows.size()) + " of the nights, first " +
           dateText(r.windows.front().night);
}

// The checks run from the most basic lack to the full table, and each way out returns at least one
// line, which the dialog relies on to tell that a report was shown. An empty label marks a
// sentence that stands alone.
std::vector<std::pair<std::string, std::string>> lines(const VisibilityReport& r,
                                                       const QTimeZone& zone) {
    if (!r.orbitKnown) {
        return {{"",
                 "Its orbit cannot be computed: a cell of its elements is not a number "
                 "it can take."}};
    }
    if (!r.visibility.best) {
        return {{"", "Not up in darkness from this place in " + nightsText(r.nights) + "."}};
    }
    // Dereferencing is sound only below the check above, which has returned when there is no best
    // moment.
    const CometInSky& best = *r.visibility.best;
    const std::string unknown = noMagnitude;
    // The listing's words. The dialog's lines all stand at the best time, which the
    // second line names, so the comet's altitude and azimuth drop the listing's "Best";
    // and it says how long the comet is up in darkness, where the listing counts minutes.
    const auto line = [](std::string_view heading, std::string value) {
        return std::pair<std::string, std::string>(heading, std::move(value));
    };
    const std::optional<SkyVerdict>& sky = r.skyAtBest;
    // Gives a present value two decimals and its unit, and a missing one the "unknown" phrase
    // without a unit. Callers pass nullopt when there is no sky verdict at all, so both lacks read
    // the same.
    const auto figure = [&unknown](const std::optional<double>& value, const char* unit) {
        return value ? fixed(*value, 2) + unit : unknown;
    };
    // The rows appear in the dialog in this order. moonIlluminated is a fraction, so 0.456 is
    // shown as "46 %".
    return {
        line(heading::bestNight, dateText(r.nightShown)),
        line(heading::bestTime, timeText(best.minute, zone)),
        line(heading::altitude, degrees(best.comet.altitude, 1)),
        line(heading::azimuth, azimuthText(best.comet.azimuth)),
        line(heading::seenMagnitude, best.seenMagnitude ? fixed(*best.seenMagnitude, 2) : unknown),
        line(heading::estimatedMagnitude,
             best.estimatedMagnitude ? fixed(*best.estimatedMagnitude, 2) : unknown),
        line("Up in darkness", durationText(r.visibility.darkMinutesUp) + " that night"),
        line(heading::moonIlluminated,
             std::to_string(std::lround(best.moonIlluminated * 100)) + " %"),
        line(heading::moonAltitude, degrees(best.moon.altitude, 1)),
        line(heading::moonDistance, degrees(best.moonDistance, 1)),
        line(heading::skyBrightness, sky && sky->skyBrightness
                                         ? fixed(*sky->skyBrightness, 2) + " mag/arcsec\u00B2"
                                         : unknown),
        line(heading::limitingMagnitude, figure(sky ? sky->limitingMagnitude : std::nullopt, "")),
        line(heading::margin, figure(sky ? sky->margin : std::nullopt, "")),
        line("Detectable", detectableText(r, zone)),
    };
}

}  // namespace varnel::visibility_texts
