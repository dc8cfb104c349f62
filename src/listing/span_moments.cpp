// The moments of an ephemeris over a span, counted in whole minutes of UT from the first.
#include "listing/span_moments.h"

#include <charconv>
#include <cmath>

#include "listing/time_texts.h"

namespace varnel {

namespace {

std::optional<UtMinute> minuteOfMoment(const CalendarMoment& m) {
    return minuteOf({{m.year, m.month, m.day}, m.hour, m.minute});
}

}  // namespace

std::optional<SpanMoments> SpanMoments::of(const CalendarMoment& from, const CalendarMoment& until,
                                           std::int64_t stepMinutes) {
    const auto first = minuteOfMoment(from);
    const auto last = minuteOfMoment(until);
    if (!first || !last || stepMinutes < 1) {
        return std::nullopt;
    }
    const bool lastEarlier = *last < *first || (*last == *first && until.second < from.second);
    if (lastEarlier) {
        return std::nullopt;
    }
    SpanMoments span;
    span.first_ = *first;
    span.second_ = from.second;
    span.step_ = stepMinutes;
    // The last moment is the last not past `until`, whose seconds may fall short of the
    // first's.
    std::int64_t minutes = *last - *first;
    if (until.second < from.second) {
        --minutes;
    }
    span.count_ = minutes / stepMinutes + 1;
    return span;
}

double SpanMoments::julianDateTt(std::int64_t k) const {
    const UtMinute minute = first_ + k * step_;
    return julianDateTtFromUt(julianDateOfMinute(minute) + second_ / 86400.0);
}

std::string SpanMoments::text(std::int64_t k) const {
    std::string text = minuteText(first_ + k * step_);
    if (second_ != 0) {
        // ":SS" or ":SS.s...", as given; the seconds are below 60.
        char digits[32];
        const double whole = std::floor(second_);
        std::string seconds;
        if (whole < 10) {
            seconds += '0';
        }
        const auto end = std::to_chars(digits, digits + sizeof digits, second_);
        seconds.append(digits, end.ptr);
        text.insert(text.size() - 1, ":" + seconds);
    }
    return text;
}

std::optional<std::int64_t> stepMinutesOf(const std::string& text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    const char unit = text.back();
    const std::int64_t perUnit = unit == 'm' ? 1 : unit == 'h' ? 60 : unit == 'd' ? 1440 : 0;
    if (perUnit == 0 || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::int64_t count = 0;
    const char* end = text.data() + text.size() - 1;
    const auto read = std::from_chars(text.data(), end, count);
    // Two centuries of minutes is more than any span of the years a moment may lie in.
    constexpr std::int64_t mostMinutes = std::int64_t{201} * 366 * 1440;
    if (read.ec != std::errc() || read.ptr != end || count < 1 || count > mostMinutes / perUnit) {
        return std::nullopt;
    }
    return count * perUnit;
}

}  // namespace varnel
