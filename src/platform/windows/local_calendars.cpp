// The Windows half of the local and UT calendars: the C runtime's _tzset, localtime_s and
// gmtime_s, which tell nothing before 1970.
#include "platform/local_calendars.h"

namespace varnel {

bool localAndUtCalendars(std::time_t moment, std::tm& local, std::tm& ut) {
    static const bool zoneRead = [] {
        _tzset();
        return true;
    }();
    (void)zoneRead;
    return localtime_s(&local, &moment) == 0 && gmtime_s(&ut, &moment) == 0;
}

}  // namespace varnel
