// The moments of UT that listings write, in UT and in local time.
#include "listing/time_texts.h"

#include "numbers/number_text.h"

namespace varnel {

namespace {

// 1970-01-01 00:00 UT, where the system's clock counts from.
constexpr UtMinute unixEpochMinute = UtMinute{40587} * minutesPerDay;

// "2026-12-19T21:07", of the calendar and clock of `minute`.
std::string unzonedMinuteText(UtMinute minute) {
    const CivilMinute civil = civilMinuteOf(minute);
    return dateText(civil.date) + 'T' + clockText(civil.hour, civil.minute);
}

}  // namespace

std::string minuteText(UtMinute minute) {
    return unzonedMinuteText(minute) + 'Z';
}

std::string localMomentText(std::string_view utText, const ClockOffset& clock) {
    // "YYYY-MM-DDTHH:MM", then the seconds if any, then "Z".
    constexpr std::size_t minuteLength = 16;
    if (utText.size() <= minuteLength || utText.back() != 'Z' || utText[4] != '-' ||
        utText[7] != '-' || utText[10] != 'T' || utText[13] != ':') {
        return std::string(utText);
    }
    const auto year = fixedDigits(utText, 0, 4);
    const auto month = fixedDigits(utText, 5, 2);
    const auto day = fixedDigits(utText, 8, 2);
    const auto hour = fixedDigits(utText, 11, 2);
    const auto minute = fixedDigits(utText, 14, 2);
    if (!year || !month || !day || !hour || !minute) {
        return std::string(utText);
    }
    const auto ut = minuteOf({{*year, *month, *day}, *hour, *minute});
    const auto offset = ut ? clock((*ut - unixEpochMinute) * 60) : std::nullopt;
    if (!offset) {
        return std::string(utText);
    }
    // Rounded half away from zero, as the offsets of the past that were no whole minutes
    // (local mean times) would be read.
    const int offsetMinutes = (*offset + (*offset < 0 ? -30 : 30)) / 60;
    std::string text = unzonedMinuteText(*ut + offsetMinutes);
    text += utText.substr(minuteLength, utText.size() - minuteLength - 1);
    text += offsetMinutes < 0 ? '-' : '+';
    const int ahead = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return text + clockText(ahead / 60, ahead % 60);
}

}  // namespace varnel
