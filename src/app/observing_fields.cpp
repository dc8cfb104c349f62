// The observing fields of the window read into conditions and a first night.
#include "app/observing_fields.h"

#include <QDateTime>

#include "ephemeris/time_scales.h"
#include "observing/observing_span.h"

namespace varnel {

// Turns the window's field values into what the observing core takes. The criteria and the search
// for the coming night share one set of conditions, so place, Sun limit and lowest altitude mean
// the same in both.
ObservingConditions observingConditions(const PlaceFields& place, const ObservingFields& fields) {
    ObservingConditions conditions;
    conditions.place = placeOf(place);
    conditions.sunBelow = fields.sunBelow;
    conditions.minAltitude = fields.minAltitude;
    return conditions;
}

ObservingCriteria observingCriteria(const PlaceFields& place, const ObservingFields& fields) {
    ObservingCriteria criteria;
    // Without a place the criteria in here keep their defaults even if their boxes are ticked.
    if (place.inUse) {
        criteria.conditions = observingConditions(place, fields);
        criteria.firstNight = firstNightOf(place, fields);
        criteria.nights = fields.nights;
        criteria.visible = fields.visibleOn;
        criteria.detectable = fields.detectableOn;
        criteria.sky = skySettingsOf(place, fields.minAltitude);
        if (fields.seenBrighterThanOn) {
            criteria.maxSeenMagnitude = fields.seenBrighterThan;
        }
    }
    // `brightest` must not be negative: the cast would make a huge count of it.
    if (fields.brightestOn) {
        criteria.brightest = static_cast<std::size_t>(fields.brightest);
    }
    return criteria;
}

Night firstNightOf(const PlaceFields& place, const ObservingFields& fields) {
    // An invalid date, or one `nightOf` gives no night for, falls through to the coming night.
    if (fields.firstNight.isValid()) {
        if (const auto night = nightOf(
                {fields.firstNight.year(), fields.firstNight.month(), fields.firstNight.day()})) {
            return *night;
        }
    }
    return comingNightAt(place, fields);
}

// The answer depends on the clock, so two calls may differ.
Night comingNightAt(const PlaceFields& place, const ObservingFields& fields) {
    return firstNightAt(observingConditions(place, fields), julianDateUtNow());
}

}  // namespace varnel
