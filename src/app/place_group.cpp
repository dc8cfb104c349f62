// The "Place" group of "Tick by criteria…": the place's fields, and why it was not saved.
#include "app/place_group.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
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

// What an optic's fields show while the eye is chosen: the commonest binoculars.
constexpr double usualMagnification = 10;
constexpr double usualAperture = 50;

enum InstrumentKind { eyeKind = 0, opticsKind = 1 };

}  // namespace

PlaceGroup::PlaceGroup(PlaceFields& place, QWidget* parent)
    : QGroupBox(QStringLiteral("Place"), parent),
      place_(place),
      latitude_(
          placeField("latitude", lowestLatitude, highestLatitude, 4, "\u00B0", place.latitude)),
      longitude_(
          placeField("longitude", lowestLongitude, highestLongitude, 4, "\u00B0", place.longitude)),
      height_(placeField("height", lowestHeight, highestHeight, 0, " m", place.height)),
      sky_(placeField("sky", brightestSky, darkestSky, 2, " mag/arcsec\u00B2", place.sky)),
      instrumentKind_(new QComboBox),
      magnification_(
          placeField("magnification", lowestMagnification, highestMagnification, 1, "",
                     place.instrument.eye ? usualMagnification : place.instrument.magnification)),
      aperture_(placeField("aperture", smallestAperture, largestAperture, 0, " mm",
                           place.instrument.eye ? usualAperture : place.instrument.aperture)),
      reserve_(placeField("reserve", leastReserve, mostReserve, 1, " mag", place.reserve)),
      saveProblem_(new QLabel) {
    setObjectName(QStringLiteral("place"));
    setCheckable(true);
    setChecked(place.inUse);
    const QString hint = QStringLiteral("North and east are positive, south and west negative.");
    latitude_->setToolTip(hint);
    longitude_->setToolTip(hint);
    height_->setToolTip(QStringLiteral("Above sea level."));

    instrumentKind_->setObjectName(QStringLiteral("instrument"));
    instrumentKind_->addItem(QStringLiteral("Naked eye"));
    instrumentKind_->addItem(QStringLiteral("Binoculars or telescope"));
    instrumentKind_->setCurrentIndex(place.instrument.eye ? eyeKind : opticsKind);
    magnification_->setPrefix(QStringLiteral("\u00D7 "));
    magnification_->setToolTip(
        QStringLiteral("The magnification: 10 for binoculars 10 \u00D7 50."));
    aperture_->setToolTip(QStringLiteral("The aperture: 50 mm for binoculars 10 \u00D7 50."));
    reserve_->setToolTip(
        QStringLiteral("How much brighter than the faintest star a comet must be to be seen: its "
                       "light is spread over its coma."));
    auto* skyHint = new QLabel(QStringLiteral(
        "Typical skies: city 17\u201318.5, suburb 19\u201320.5, country 21\u201322."));
    skyHint->setObjectName(QStringLiteral("skyHint"));
    skyHint->setWordWrap(true);
    auto* optic = new QHBoxLayout;
    optic->setContentsMargins(0, 0, 0, 0);
    optic->addWidget(magnification_, 1);
    optic->addWidget(aperture_, 1);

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
    form->addRow(QStringLiteral("&Sky at the zenith"), sky_);
    form->addRow(skyHint);
    form->addRow(QStringLiteral("&Instrument"), instrumentKind_);
    form->addRow(QStringLiteral("Magnification, aperture"), optic);
    form->addRow(QStringLiteral("&Reserve for a diffuse comet"), reserve_);
    form->addRow(saveProblem_);

    // Only what the user does: setting the fields above from `place` told no one.
    connect(this, &QGroupBox::toggled, this, &PlaceGroup::take);
    for (QDoubleSpinBox* field :
         {latitude_, longitude_, height_, sky_, magnification_, aperture_, reserve_}) {
        connect(field, &QDoubleSpinBox::valueChanged, this, &PlaceGroup::take);
    }
    connect(instrumentKind_, &QComboBox::currentIndexChanged, this, &PlaceGroup::take);
    enableFields();
}

void PlaceGroup::enableFields() {
    // The unticked group has disabled its fields already; enabling one would undo that.
    const bool optic = isChecked() && instrumentKind_->currentIndex() == opticsKind;
    magnification_->setEnabled(optic);
    aperture_->setEnabled(optic);
}

void PlaceGroup::take() {
    enableFields();
    PlaceFields now{isChecked(), latitude_->value(), longitude_->value(), height_->value()};
    now.sky = sky_->value();
    now.instrument = instrumentKind_->currentIndex() == opticsKind
                         ? optics(magnification_->value(), aperture_->value())
                         : nakedEye();
    now.reserve = reserve_->value();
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
