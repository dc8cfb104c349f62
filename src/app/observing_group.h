// The group "Seen from the place" of the window's "Tick by criteria…".
#pragma once

#include <QGroupBox>

#include "app/observing_fields.h"

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace varnel {

// The observing criteria of "Tick by criteria…": visible from the place over a span of
// nights, seen brighter than a magnitude, the N that look brightest, and the limits that
// make the sky dark and a comet up. Every change goes straight into `fields`.
class ObservingGroup final : public QGroupBox {
    Q_OBJECT

  public:
    ObservingGroup(ObservingFields& fields, const PlaceFields& place, QWidget* parent = nullptr);

    // The place was set, unset or moved: the criteria that need one follow, and so does
    // the first night, unless the user has chosen one.
    void placeChanged();

  signals:
    void edited();

  private:
    void take();
    void enableFields();

    ObservingFields& fields_;
    const PlaceFields& place_;
    QCheckBox* visibleOn_;
    QCheckBox* detectableOn_;
    QDateEdit* firstNight_;
    QSpinBox* nights_;
    QCheckBox* seenBrighterThanOn_;
    QDoubleSpinBox* seenBrighterThan_;
    QCheckBox* brightestOn_;
    QSpinBox* brightest_;
    QDoubleSpinBox* sunBelow_;
    QDoubleSpinBox* minAltitude_;
    QLabel* placeHint_;
    bool proposingNight_ = false;  // the first night is being set to the coming one
};

}  // namespace varnel
