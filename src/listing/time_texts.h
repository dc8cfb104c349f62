// How dates and moments of UT are written in listings: the forms scripts read and sort.
#pragma once

#include <string>

#include "observing/nights.h"

namespace varnel {

// "2026-12-19"; the years of a night are 1900 to 2100.
std::string dateText(const CivilDate& date);
// "2026-12-19T21:07Z".
std::string minuteText(UtMinute minute);

}  // namespace varnel
