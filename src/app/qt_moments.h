// The moments and nights of observing as Qt's dates and times: UT Julian dates and whole
// minutes as QDateTime, a QDateTime as a Julian date, and the date that names a night.
#pragma once

#include <QDate>
#include <QDateTime>

#include "observing/nights.h"

namespace varnel {

// In UT.
QDateTime momentOfJulianDate(double julianDateUt);
QDateTime momentOfMinute(UtMinute minute);
// UT, whatever the moment's time zone.
double julianDateOf(const QDateTime& moment);

// The date that names a night: the night runs from that date's local noon.
QDate dateOfNight(Night night);

}  // namespace varnel
