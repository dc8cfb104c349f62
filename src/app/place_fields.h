// Where the user observes from and with what: the place, its sky and the instrument.
#pragma once

#include "observing/instrument.h"
#include "observing/place.h"
#include "observing/sky_settings.h"

namespace varnel {

// Where the user observes from, as "Tick by criteria…" shows it: geodetic degrees, north
// and east positive, and the height above the ellipsoid in metres. The one thing the
// editor remembers from one run to the next.
struct PlaceFields {
    // Whether a place is set: until the user gives one, nothing that needs a place is
    // offered.
    bool inUse = false;
    double latitude = 0;
    double longitude = 0;
    double height = 0;
    // The site's moonless sky at the zenith (mag/arcsec²), what the user looks through and
    // how much brighter than the faintest star a diffuse comet must be: they belong to the
    // place, as the sky of a garden does, and are kept with it.
    double sky = SkySettings{}.sky;
    Instrument instrument{};
    double reserve = SkySettings{}.reserve;

    friend bool operator==(const PlaceFields&, const PlaceFields&) = default;
};

// The place as the observing core takes it; its ranges are the core's (observing/place.h).
inline Place placeOf(const PlaceFields& fields) {
    return {fields.latitude, fields.longitude, fields.height};
}

}  // namespace varnel

namespace varnel {

// The sky settings of the place, the lowest altitude being the observing criteria's.
inline SkySettings skySettingsOf(const PlaceFields& fields, double minAltitude) {
    SkySettings settings;
    settings.sky = fields.sky;
    settings.instrument = fields.instrument;
    settings.reserve = fields.reserve;
    settings.minAltitude = minAltitude;
    return settings;
}

}  // namespace varnel
