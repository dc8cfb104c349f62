// The criteria of the ticked boxes, their moment taken to the minute and as UTC.
#include "app/criteria_fields.h"

#include "ephemeris/time_scales.h"

namespace varnel {

namespace {

CalendarMoment calendarDate(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}

// The field shows the user's own clock to the minute; the ephemeris takes the same
// instant as UTC, its seconds left out as the field leaves them out.
std::optional<double> momentTt(const QDateTime& moment) {
    const QDateTime utc = moment.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    return julianDateTtFromUtc(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), 0.0});
}

}  // namespace

QDateTime shownMinute(const QDateTime& moment) {
    QDateTime minute = moment;
    minute.setTime(QTime(moment.time().hour(), moment.time().minute()));
    return minute;
}

ChosenCriteria chosenCriteria(const CriteriaFields& fields) {
    ChosenCriteria chosen;
    Criteria& c = chosen.criteria;
    if (fields.nameOn) {
        c.nameContains = fields.name;
    }
    if (fields.perihelionFromOn) {
        c.perihelionFrom = calendarDate(fields.perihelionFrom);
    }
    if (fields.perihelionToOn) {
        c.perihelionTo = calendarDate(fields.perihelionTo);
    }
    if (fields.maxQOn) {
        c.maxPerihelionDistance = fields.maxQ;
    }
    if (fields.maxAbsoluteMagnitudeOn) {
        c.maxAbsoluteMagnitude = fields.maxAbsoluteMagnitude;
    }
    if (fields.brighterThanOn) {
        c.maxEstimatedMagnitude = fields.brighterThan;
    }
    if (fields.minElongationOn) {
        c.minElongation = fields.minElongation;
    }
    if (fields.needsMoment()) {
        // The dialog's field holds only moments that exist, between 1900 and 2100.
        chosen.momentTt = momentTt(fields.moment).value_or(0);
    }
    return chosen;
}

}  // namespace varnel
