// Observing time: whole minutes of UT, the calendar's dates and clock times, and nights
// that run from local noon to noon so that none is cut at midnight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varnel {

// The moments of observing are whole minutes of UT, numbered from 0 h UT of modified
// Julian day 0 (1858-11-17): a minute's number is exact, and its date and time follow.
using UtMinute = std::int64_t;
inline constexpr int minutesPerDay = 1440;

double julianDateOfMinute(UtMinute minute);  // UT
// The whole minute a UT Julian date falls in.
UtMinute minuteAt(double julianDateUt);

// A day of the calendar.
struct CivilDate {
    int year = 2000;
    int month = 1;
    int day = 1;

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The night of a date D runs from local mean noon of D to local mean noon of the next
// day, so that no night is cut at midnight: from D 12:00 UT - L/15 hours, L the east
// longitude, for one day. A night is named by D, kept as D's modified Julian day.
struct Night {
    std::int32_t day = 0;

    friend auto operator<=>(const Night&, const Night&) = default;
};

// Nothing for a date the calendar does not have.
std::optional<Night> nightOf(const CivilDate& date);
CivilDate dateOf(Night night);

// A whole minute of UT as the calendar and the clock tell it.
struct CivilMinute {
    CivilDate date;
    int hour = 0;
    int minute = 0;
};

CivilMinute civilMinuteOf(UtMinute minute);
// Nothing for a date the calendar does not have or a time past 23:59.
std::optional<UtMinute> minuteOf(const CivilMinute& civil);

// How dates and clock times are written wherever the program shows them, in the forms
// scripts read and sort.
// "2026-12-19"; the years of a night are 1900 to 2100.
std::string dateText(const CivilDate& date);
// "21:07": two digits each.
std::string clockText(int hour, int minute);

// A night's whole minutes, [first, end): always a day's 1440 of them.
struct NightMinutes {
    UtMinute first = 0;
    UtMinute end = 0;
};

// `longitude` as a place gives it (see place.h): one past 180 counts westwards.
NightMinutes minutesOf(Night night, double longitude);

// The night that a moment (a UT Julian date) falls in.
Night nightAt(double julianDateUt, double longitude);

}  // namespace varnel
