// The moments and nights of observing as Qt's dates and times, through Unix milliseconds.
#include "app/qt_moments.h"

#include <QTimeZone>

#include "ephemeris/time_scales.h"

namespace varnel {

QDateTime momentOfJulianDate(double julianDateUt) {
    return QDateTime::fromMSecsSinceEpoch(unixMillisecondsOf(julianDateUt), QTimeZone::utc());
}

QDateTime momentOfMinute(UtMinute minute) {
    return momentOfJulianDate(julianDateOfMinute(minute));
}

double julianDateOf(const QDateTime& moment) {
    return julianDateOfUnixMilliseconds(moment.toMSecsSinceEpoch());
}

QDate dateOfNight(Night night) {
    const CivilDate date = dateOf(night);
    return {date.year, date.month, date.day};
}

}  // namespace varnel
