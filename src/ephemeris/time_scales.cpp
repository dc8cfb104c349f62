// Civil dates to Julian dates, UTC or UT to TT through ERFA's leap seconds, and Unix time.
#include "ephemeris/time_scales.h"

#include <erfa.h>

#include <chrono>
#include <cmath>

namespace varnel {

namespace {
constexpr double secondsPerDay = 86400.0;
constexpr double ttMinusTai = 32.184;
constexpr double unixEpochJulianDate = 2440587.5;
constexpr double millisecondsPerDay = secondsPerDay * 1000;
}  // namespace

std::optional<double> julianDate(int year, int month, double day) {
    double zeroPoint = 0;
    double modified = 0;
    if (!std::isfinite(day) || eraCal2jd(year, month, 1, &zeroPoint, &modified) != 0) {
        return std::nullopt;
    }
    return zeroPoint + modified + (day - 1);
}

std::optional<double> julianDateTtFromUtc(const CalendarMoment& m) {
    double utc1 = 0;
    double utc2 = 0;
    // eraDtf2d checks the fields (a 61st second only where a leap second was) and
    // gives a negative status for anything that does not exist; 1 only warns.
    if (eraDtf2d("UTC", m.year, m.month, m.day, m.hour, m.minute, m.second, &utc1, &utc2) < 0) {
        return std::nullopt;
    }
    double tai1 = 0;
    double tai2 = 0;
    if (m.year >= 1960 && eraUtctai(utc1, utc2, &tai1, &tai2) >= 0) {
        double tt1 = 0;
        double tt2 = 0;
        eraTaitt(tai1, tai2, &tt1, &tt2);
        return tt1 + tt2;
    }
    return utc1 + utc2 + ttMinusTai / secondsPerDay;
}

double julianDateTtFromUt(double julianDateUt) {
    // The day's whole part and its fraction apart, as ERFA's UTC dates are given.
    const double day = std::floor(julianDateUt - 0.5) + 0.5;
    const double fraction = julianDateUt - day;
    double tai1 = 0;
    double tai2 = 0;
    if (day >= 2436934.5 && eraUtctai(day, fraction, &tai1, &tai2) >= 0) {  // from 1960
        double tt1 = 0;
        double tt2 = 0;
        eraTaitt(tai1, tai2, &tt1, &tt2);
        return tt1 + tt2;
    }
    return julianDateUt + ttMinusTai / secondsPerDay;
}

double julianDateUtFromTt(double julianDateTt) {
    return julianDateTt - (julianDateTtFromUt(julianDateTt) - julianDateTt);
}

double julianDateOfUnixMilliseconds(std::int64_t milliseconds) {
    return unixEpochJulianDate + static_cast<double>(milliseconds) / millisecondsPerDay;
}

std::int64_t unixMillisecondsOf(double julianDateUt) {
    return std::llround((julianDateUt - unixEpochJulianDate) * secondsPerDay * 1000);
}

double julianDateUtNow() {
    using namespace std::chrono;
    return julianDateOfUnixMilliseconds(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

CalendarMoment calendarMomentNow() {
    using namespace std::chrono;
    const auto clock = floor<seconds>(system_clock::now());
    const auto day = floor<days>(clock);
    const year_month_day date(day);
    const hh_mm_ss time(clock - day);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<double>(time.seconds().count())};
}

}  // namespace varnel
