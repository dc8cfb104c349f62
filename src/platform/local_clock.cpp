// The local time zone's offset, from the C library's local and UT calendars of one moment.
#include "platform/local_clock.h"

#include <chrono>
#include <ctime>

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
    // The zone is read once, before any thread asks.
    static const bool read = [] {
#ifdef _WIN32
        _tzset();
#else
        tzset();
#endif
        return true;
    }();
    (void)read;
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    std::tm ut{};
#ifdef _WIN32
    if (localtime_s(&local, &t) != 0 || gmtime_s(&ut, &t) != 0) {
        return std::nullopt;
    }
#else
    if (localtime_r(&t, &local) == nullptr || gmtime_r(&t, &ut) == nullptr) {
        return std::nullopt;
    }
#endif
    return static_cast<int>(secondsOf(local) - secondsOf(ut));
}

}  // namespace varnel
