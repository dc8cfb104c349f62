// The system's clock: how far its time zone is ahead of UT at a moment.
#pragma once

#include <cstdint>
#include <optional>

namespace varnel {

// The seconds the system's local time is ahead of UT at `unixSeconds` (seconds from
// 1970-01-01 00:00 UT), as the C library tells it from TZ or the system's time zone,
// summer time included; nothing for a moment it cannot tell (Windows tells none before
// 1970). Safe on any thread.
std::optional<int> localClockOffset(std::int64_t unixSeconds);

}  // namespace varnel
