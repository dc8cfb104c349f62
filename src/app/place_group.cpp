// The "Place" group of "Tick by criteria…": the place's fields, and why it was not saved.
#include "app/place_group.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <algorithm>

#include "app/point_number_field.h"

namespace varnel {

namespace {

// The value
// counts once the user is done with it (Enter, leaving the field, the arrows): a place
// half typed would be a place somewhere else, and judging every comet from there for
// nothing is slow.
QDoubleSpinBox* placeField(const char* name, double minimum, double maximum, int decimals,
                           const char* suffix, double value) {
    auto* field = new PointNumberField;
    field->setObjectName(QString::fromUtf8(name));
    field->setRange(minimum, maximum);
    field->setDecimals(decimals);
    field->setSuffix(QString::fromUtf8(suffix));
    field->setKeyboardTracking(false);
    field->setValue(value);
    return field;
}

}  // namespace

PlaceGroup::PlaceGroup(PlaceFields& place, QWidget* parent)
    : QGroupBox(QStringLiteral("Place"), parent),
      place_(place),
      latitude_(
          placeField("latitude", lowestLatitude, highestLatitude, 4, "\u00B0", place.latitude)),
      longitude_(
          placeField("longitude", lowestLongitude, highestLongitude, 4, "\u00B0", place.longitude)),
      height_(placeField("height", lowestHeight, highestHeight, 0, " m", place.height)),
      saveProblem_(new QLabel) {
    setObjectName(QStringLiteral("place"));
    setCheckable(true);
    setChecked(place.inUse);
    const QString hint = QStringLiteral("North and east are positive, south and west negative.");
    latitude_->setToolTip(hint);
    longitude_->setToolTip(hint);
    height_->setToolTip(QStringLiteral("Above sea level."));

    auto* hintLine = new QLabel(hint);
    hintLine->setObjectName(QStringLiteral("placeHint"));
    hintLine->setWordWrap(true);
    saveProblem_->setObjectName(QStringLiteral("placeSaveProblem"));
    saveProblem_->setWordWrap(true);
    saveProblem_->setTextFormat(Qt::PlainText);
    saveProblem_->hide();

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Latitude"), latitude_);
    form->addRow(QStringLiteral("L&ongitude"), longitude_);
    form->addRow(QStringLiteral("&Height"), height_);
    form->addRow(hintLine);
    form->addRow(saveProblem_);

    // Only what the user does: setting the fields above from `place` told no one.
    connect(this, &QGroupBox::toggled, this, &PlaceGroup::take);
    for (QDoubleSpinBox* field : {latitude_, longitude_, height_}) {
        connect(field, &QDoubleSpinBox::valueChanged, this, &PlaceGroup::take);
    }
}

void PlaceGroup::take() {
    const PlaceFields now{isChecked(), latitude_->value(), longitude_->value(), height_->value()};
    if (now == place_) {
        return;
    }
    place_ = now;
    emit edited();
}

void PlaceGroup::showSaveProblem(const std::string& problem) {
    saveProblem_->setText(QString::fromStdString(problem));
    saveProblem_->setVisible(!problem.empty());
    // The dialog was laid out without the sentence: it grows to give each of its lines
    // their height at the width they have, or the first and last would be cut off.
    QWidget* dialog = window();
    if (problem.empty() || dialog == nullptr || dialog->layout() == nullptr) {
        return;
    }
    dialog->layout()->activate();
    const int needed =
        std::max(dialog->heightForWidth(dialog->width()), dialog->minimumSizeHint().height());
    if (needed > dialog->height()) {
        dialog->resize(dialog->width(), needed);
    }
}

}  // namespace varnel
