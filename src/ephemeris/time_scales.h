// The program's time scales: civil dates and times, Julian dates, UT, TT and Unix time.
#pragma once

#include <cstdint>
#include <optional>

namespace varnel {

// Times in this program. The element list gives perihelion times in TT, the uniform
// time of the ephemerides, and the orbit and the Earth's ephemeris run on TT (TDB
// differs from it by under 2 ms). The moments people ask about are UT: a moment is
// taken as UTC and turned into TT with ERFA's table of leap seconds,
// TT = UTC + (TAI - UTC) + 32.184 s, about 69 s in 2026. UT1, the Earth's angle, stays
// within 0.9 s of UTC, which moves no comet measurably. Before 1960 there is no UTC;
// there TT - UT is taken as 32.184 s, under a minute from the truth.

// A civil date and time of day.
struct CalendarMoment {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    double second = 0;

    friend bool operator==(const CalendarMoment&, const CalendarMoment&) = default;
};

// The Julian date of a moment in the Gregorian calendar, in the moment's own time
// scale; `day` may carry a fraction, and may be 0 or run past the month's end as the
// element list's days may. Nothing for a month outside 1 to 12 or a year before -4799.
std::optional<double> julianDate(int year, int month, double day);

// The TT Julian date of a UTC moment; nothing for a date or time that does not exist.
std::optional<double> julianDateTtFromUtc(const CalendarMoment& moment);

// The same from a UTC Julian date whose day holds no leap second (the moments of a night
// are whole minutes, none of them a 61st second).
double julianDateTtFromUt(double julianDateUt);
// And back: TT - UT taken at the TT moment itself, which differs from its value at the UT
// moment only across the second of a leap.
double julianDateUtFromTt(double julianDateTt);

// Unix time, milliseconds since 1970-01-01 00:00 UTC as the system's clock and Qt count
// them (no leap second in any day), as a UT Julian date, and back to the nearest
// millisecond.
double julianDateOfUnixMilliseconds(std::int64_t milliseconds);
std::int64_t unixMillisecondsOf(double julianDateUt);

// The moment the program runs, as a UT Julian date, and to the second as a UTC moment.
double julianDateUtNow();
CalendarMoment calendarMomentNow();

}  // namespace varnel
