// Minutes, dates and nights converted through ERFA's calendar, a 31 February refused, and
// their texts.
#include "observing/nights.h"

#include <erfa.h>

#include <cmath>

#include "observing/place.h"

namespace varnel {

namespace {

constexpr double modifiedJulianZero = 2400000.5;

// When the night of modified Julian day `day` begins, in minutes (not always whole).
double nightStart(std::int32_t day, double longitude) {
    // Four minutes of time to a degree of longitude.
    return (day + 0.5) * minutesPerDay - 4 * westOrEastLongitude(longitude);
}

// The last two decimal digits of a value that is not negative.
void appendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

double julianDateOfMinute(UtMinute minute) {
    return modifiedJulianZero + static_cast<double>(minute) / minutesPerDay;
}

UtMinute minuteAt(double julianDateUt) {
    return static_cast<UtMinute>(std::floor((julianDateUt - modifiedJulianZero) * minutesPerDay));
}

std::optional<Night> nightOf(const CivilDate& date) {
    double zero = 0;
    double modified = 0;
    if (eraCal2jd(date.year, date.month, date.day, &zero, &modified) != 0) {
        return std::nullopt;
    }
    // eraCal2jd takes a 31 February; the calendar does not.
    int year = 0;
    int month = 0;
    int day = 0;
    double fraction = 0;
    eraJd2cal(zero, modified, &year, &month, &day, &fraction);
    if (year != date.year || month != date.month || day != date.day) {
        return std::nullopt;
    }
    return Night{static_cast<std::int32_t>(modified)};
}

CivilDate dateOf(Night night) {
    CivilDate date;
    double fraction = 0;
    eraJd2cal(modifiedJulianZero, night.day, &date.year, &date.month, &date.day, &fraction);
    return date;
}

CivilMinute civilMinuteOf(UtMinute minute) {
    // Floor division, for minutes before 1858 as well.
    const UtMinute day = (minute >= 0 ? minute : minute - (minutesPerDay - 1)) / minutesPerDay;
    const auto ofDay = static_cast<int>(minute - day * minutesPerDay);
    return {dateOf(Night{static_cast<std::int32_t>(day)}), ofDay / 60, ofDay % 60};
}

std::optional<UtMinute> minuteOf(const CivilMinute& civil) {
    const auto day = nightOf(civil.date);
    if (!day || civil.hour < 0 || civil.hour > 23 || civil.minute < 0 || civil.minute > 59) {
        return std::nullopt;
    }
    return static_cast<UtMinute>(day->day) * minutesPerDay + civil.hour * 60 + civil.minute;
}

std::string dateText(const CivilDate& date) {
    std::string text;
    appendTwoDigits(text, date.year / 100);
    appendTwoDigits(text, date.year % 100);
    text += '-';
    appendTwoDigits(text, date.month);
    text += '-';
    appendTwoDigits(text, date.day);
    return text;
}

std::string clockText(int hour, int minute) {
    std::string text;
    appendTwoDigits(text, hour);
    text += ':';
    appendTwoDigits(text, minute);
    return text;
}

NightMinutes minutesOf(Night night, double longitude) {
    const auto first = static_cast<UtMinute>(std::ceil(nightStart(night.day, longitude)));
    return {first, first + minutesPerDay};
}

Night nightAt(double julianDateUt, double longitude) {
    double minutes = (julianDateUt - modifiedJulianZero) * minutesPerDay;
    // A whole minute made a Julian date comes back a hair off; it stays that minute.
    if (const double whole = std::round(minutes); std::fabs(minutes - whole) < 1e-6) {
        minutes = whole;
    }
    const double nights = (minutes + 4 * westOrEastLongitude(longitude)) / minutesPerDay - 0.5;
    return {static_cast<std::int32_t>(std::floor(nights))};
}

}  // namespace varnel
