// The POSIX half of the local and UT calendars: tzset, localtime_r and gmtime_r.
#include "platform/local_calendars.h"

namespace varnel {

bool localAndUtCalendars(std::time_t moment, std::tm& local, std::tm& ut) {
    static const bool zoneRead = [] {
        tzset();
        return true;
    }();
    (void)zoneRead;
    return localtime_r(&moment, &local) != nullptr && gmtime_r(&moment, &ut) != nullptr;
}

}  // namespace varnel
