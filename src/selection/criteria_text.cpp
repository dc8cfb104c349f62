// Dates, clock times and UT offsets read digit by digit, days the month lacks refused.
#include "selection/criteria_text.h"

#include <charconv>
#include <chrono>

#include "numbers/number_text.h"

namespace varnel {

namespace {

// Leap years follow the Gregorian rule for every year: 1900 has no 29 February, 2000 has one. The
// month is checked first because it then indexes the table.
bool isDayOfMonth(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

// `length` tells parseMoment where the clock ends and the offset begins.
struct Clock {
    int minutes = 0;  // since midnight
    double second = 0;
    std::size_t length = 0;  // of its text
};

// "21:30", "21:30:15" or "21:30:15.25" at the start of `text`.
std::optional<Clock> parseClock(std::string_view text) {
    const auto hour = fixedDigits(text, 0, 2);
    const auto minute = fixedDigits(text, 3, 2);
    // The separator is looked at only after digits were found on both sides of it.
    if (!hour || !minute || text[2] != ':' || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    Clock clock{*hour * 60 + *minute, 0, 5};
    if (text.size() > 5 && text[5] == ':') {
        const auto second = fixedDigits(text, 6, 2);
        // A second of 60 is refused, so a leap second cannot be given.
        if (!second || *second > 59) {
            return std::nullopt;
        }
        clock.second = *second;
        clock.length = 8;
        std::size_t end = 8;
        // The fraction is read together with its whole seconds, from position 6, so "21:30:15.25"
        // replaces 15 with 15.25. A point with no digit after it is refused.
        if (text.size() > 8 && text[8] == '.') {
            end = 9;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
                ++end;
            }
            if (end == 9) {
                return std::nullopt;
            }
            // Locale-free, and only digits were let through.
            std::from_chars(text.data() + 6, text.data() + end, clock.second);
            clock.length = end;
        }
    }
    return clock;
}

// The minutes a clock is ahead of UT: nothing after the time (UT), "Z", or an offset
// as "+01:00", "+0100" or "+01".
std::optional<int> parseOffset(std::string_view text) {
    // Only a capital "Z" is taken.
    if (text.empty() || text == "Z") {
        return 0;
    }
    if (text[0] != '+' && text[0] != '-') {
        return std::nullopt;
    }
    const int sign = text[0] == '+' ? 1 : -1;
    const auto hours = fixedDigits(text, 1, 2);
    // The minutes stay 0 for the short form "+01". Any length other than 3, 5 or 6 is refused, so
    // nothing may trail the offset.
    std::optional<int> minutes = 0;
    if (text.size() == 6 && text[3] == ':') {
        minutes = fixedDigits(text, 4, 2);
    } else if (text.size() == 5) {
        minutes = fixedDigits(text, 3, 2);
    } else if (text.size() != 3) {
        return std::nullopt;
    }
    if (!hours || !minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    // The sign covers hours and minutes together: "-05:30" gives -330, not -270.
    return sign * (*hours * 60 + *minutes);
}

// The moment `minutes` after the midnight that begins `date`, in UT; the minutes may
// reach into the day before or after, as an offset from UT makes them.
CalendarMoment inUniversalTime(const CalendarMoment& date, int minutes, double second) {
    using namespace std::chrono;
    constexpr int perDay = 24 * 60;
    // Division rounds toward zero, so negative minutes are handled apart to round down. For -60
    // this gives -(1499 / 1440) = -1, leaving 1380 minutes, or 23:00 of the day before; for -1440
    // it gives -1 and exactly 0:00.
    const int dayShift = minutes >= 0 ? minutes / perDay : -((perDay - 1 - minutes) / perDay);
    const year_month_day given(year(date.year), month(static_cast<unsigned>(date.month)),
                               day(static_cast<unsigned>(date.day)));
    // Counting in days carries over month and year ends: a day after 2026-12-31 is 2027-01-01.
    // `given` must be a real date, which parseCalendarDate has checked.
    const year_month_day shifted(sys_days(given) + days(dayShift));
    const int inDay = minutes - dayShift * perDay;
    return {static_cast<int>(shifted.year()),
            static_cast<int>(static_cast<unsigned>(shifted.month())),
            static_cast<int>(static_cast<unsigned>(shifted.day())),
            inDay / 60,
            inDay % 60,
            second};
}

}  // namespace

std::optional<CalendarMoment> parseCalendarDate(std::string_view text) {
    // The exact length keeps out unpadded dates such as "2026-6-30" and anything trailing.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = fixedDigits(text, 0, 4);
    const auto month = fixedDigits(text, 5, 2);
    const auto day = fixedDigits(text, 8, 2);
    if (!year || !month || !day || !isDayOfMonth(*year, *month, *day)) {
        return std::nullopt;
    }
    return CalendarMoment{*year, *month, *day};
}

std::optional<CalendarMoment> parseMoment(std::string_view text) {
    // A text shorter than ten characters comes through the cut still short and is refused, so the
    // later look at position 10 is within the text.
    const auto date = parseCalendarDate(text.substr(0, 10));
    if (!date) {
        return std::nullopt;
    }
    if (text.size() == 10) {
        return date;
    }
    if (text[10] != 'T' && text[10] != ' ') {
        return std::nullopt;
    }
    const std::string_view clock = text.substr(11);
    const auto time = parseClock(clock);
    if (!time) {
        return std::nullopt;
    }
    const auto offset = parseOffset(clock.substr(time->length));
    if (!offset) {
        return std::nullopt;
    }
    // An offset ahead of UT is subtracted: "2026-06-30T00:30+01:00" gives 30 - 60 = -30 minutes,
    // which is 23:30 on 2026-06-29.
    return inUniversalTime(*date, time->minutes - *offset, time->second);
}

}  // namespace varnel
