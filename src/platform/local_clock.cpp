// The local time zone's offset, from the C library's local and UT calendars of one moment
// (their system's half in posix/ or windows/).
#include "platform/local_clock.h"

#include <chrono>
#include <ctime>

#include "platform/local_calendars.h"

namespace varnel {

namespace {

// The seconds from 1970-01-01 00:00 of a calendar's date and clock.
std::int64_t secondsOf(const std::tm& t) {
    using namespace std::chrono;
    const sys_days date = year{t.tm_year + 1900} / month{static_cast<unsigned>(t.tm_mon + 1)} /
                          day{static_cast<unsigned>(t.tm_mday)};
    return std::int64_t{date.time_since_epoch().count()} * 86400 + t.tm_hour * 3600 +
           t.tm_min * 60 + t.tm_sec;
}

}  // namespace

std::optional<int> localClockOffset(std::int64_t unixSeconds) {
    std::tm local{};
    std::tm ut{};
    if (!localAndUtCalendars(static_cast<std::time_t>(unixSeconds), local, ut)) {
        return std::nullopt;
    }
    return static_cast<int>(secondsOf(local) - secondsOf(ut));
}

}  // namespace varnel
