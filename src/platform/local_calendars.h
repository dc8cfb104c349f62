// The C library's local and UT calendars of one moment, behind one declaration: its
// POSIX and Windows halves live in posix/ and windows/.
#pragma once

#include <ctime>

namespace varnel {

// The calendars of `moment` in the system's time zone and in UT, the zone read from TZ
// or the system once, before any thread asks; false when the library cannot tell them.
// Safe on any thread.
bool localAndUtCalendars(std::time_t moment, std::tm& local, std::tm& ut);

}  // namespace varnel
