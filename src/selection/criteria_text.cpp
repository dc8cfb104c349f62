#include "selection/criteria_text.h"

namespace varnel {

namespace {

// Exactly `digits` decimal digits at `text[at]`.
std::optional<int> fixedNumber(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isDayOfMonth(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

std::optional<CalendarDate> parseCalendarDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = fixedNumber(text, 0, 4);
    const auto month = fixedNumber(text, 5, 2);
    const auto day = fixedNumber(text, 8, 2);
    if (!year || !month || !day || !isDayOfMonth(*year, *month, *day)) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

std::optional<CalendarMoment> parseMoment(std::string_view text) {
    const auto date = parseCalendarDate(text.substr(0, 10));
    if (!date) {
        return std::nullopt;
    }
    CalendarMoment moment{date->year, date->month, date->day, 0, 0, 0};
    if (text.size() == 10) {
        return moment;
    }
    if (text.size() != 16 || text[10] != 'T' || text[13] != ':') {
        return std::nullopt;
    }
    const auto hour = fixedNumber(text, 11, 2);
    const auto minute = fixedNumber(text, 14, 2);
    if (!hour || !minute || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    moment.hour = *hour;
    moment.minute = *minute;
    return moment;
}

}  // namespace varnel
