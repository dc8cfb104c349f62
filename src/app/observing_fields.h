// The observing criteria of the window's "Tick by criteria…" as its fields hold them.
#pragma once

#include <QDate>
#include <optional>

#include "app/place_fields.h"
#include "app/qt_moments.h"  // the first night's date, dateOfNight
#include "observing/night_sky.h"
#include "observing/nights.h"
#include "selection/observing_criteria.h"

namespace varnel {

// The observing criteria of "Tick by criteria…" and the nights they look at, kept for
// the window's life like the other criteria. The visibility of a comet is shown for the
// same place, limits and nights.
struct ObservingFields {
    bool visibleOn = false;
    // Detectable at some minute of the nights, under the place's sky and instrument.
    bool detectableOn = false;
    // The first night of the span; invalid until the dialog first opens, which proposes
    // the coming night at the place, and follows the place with it until the user has
    // chosen a night.
    QDate firstNight;
    bool firstNightChosen = false;
    int nights = 30;
    bool seenBrighterThanOn = false;
    double seenBrighterThan = 12.0;
    bool brightestOn = false;
    int brightest = 20;
    double sunBelow = -12;
    double minAltitude = 10;
};

inline constexpr int mostNightsShown = 366;

// The observing criteria whose boxes are ticked: those that need a place only with one.
ObservingCriteria observingCriteria(const PlaceFields& place, const ObservingFields& fields);

ObservingConditions observingConditions(const PlaceFields& place, const ObservingFields& fields);

// The span's first night: the one in the field, else the coming night at the place as the
// observing core defines it (the first whose darkness has not ended yet).
Night firstNightOf(const PlaceFields& place, const ObservingFields& fields);
// The coming night at the place, whatever the field holds.
Night comingNightAt(const PlaceFields& place, const ObservingFields& fields);

}  // namespace varnel
