// CriteriaFields: what "Tick by criteria…" holds, kept for the window's life, and the
// criteria it chooses.
#pragma once

#include <QDate>
#include <QDateTime>
#include <string>

#include "app/observing_fields.h"
#include "app/place_fields.h"
#include "selection/criteria.h"

namespace varnel {

// What the user has set in "Tick by criteria…", kept for the window's life so the dialog
// opens as it was left. A criterion counts only while its box is ticked; its value is kept
// either way.
struct CriteriaFields {
    bool nameOn = false;
    std::string name;
    bool perihelionFromOn = false;
    QDate perihelionFrom;
    bool perihelionToOn = false;
    QDate perihelionTo;
    bool maxQOn = false;
    double maxQ = 1.5;
    bool maxAbsoluteMagnitudeOn = false;
    double maxAbsoluteMagnitude = 10.0;
    bool brighterThanOn = false;
    double brighterThan = 12.0;
    bool minElongationOn = false;
    double minElongation = 40.0;
    // The moment of the estimated magnitude and the elongation; invalid until the dialog
    // first opens, which sets it to that moment.
    QDateTime moment;
    // Read from the editor's settings at start, written back there at each change.
    PlaceFields place;
    ObservingFields observing;

    // The brightest without a place are those of the least estimated magnitude then.
    bool needsMoment() const {
        return brighterThanOn || minElongationOn || (observing.brightestOn && !place.inUse);
    }
};

// The moment as the field shows it, to the minute: the seconds a clock had when "Now" was
// pressed would otherwise count, unseen, near a criterion's threshold.
QDateTime shownMinute(const QDateTime& moment);

// The criteria whose boxes are ticked, and the moment (to the minute; 0 when no criterion
// needs it).
ChosenCriteria chosenCriteria(const CriteriaFields& fields);

}  // namespace varnel
