// The group "Seen from the place" of the window's "Tick by criteria…".
#include "app/observing_group.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "app/criteria_widgets.h"
#include "app/qt_moments.h"
#include "observing/night_sky.h"
#include "table/comet_table.h"

namespace varnel {

namespace {

// Builds a grid of boxes and fields and keeps `fields_` in step with them. The constructor fills
// the widgets from the fields first and connects their signals afterwards. From then on a change
// runs through `take`, which copies the widgets into the fields, enables what applies and emits
// `edited`. `placeChanged` takes the same path when it moves the first night, with a flag that
// marks the change as not the user's.
QLabel* buddyLabel(const char* caption, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(caption));
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// Both references are kept, so the fields and the place must outlive the group. The widgets get
// their parent when the grid, which is laid on the group, takes them in.
ObservingGroup::ObservingGroup(ObservingFields& fields, const PlaceFields& place, QWidget* parent)
    : QGroupBox(QStringLiteral("Seen from the place"), parent),
      fields_(fields),
      place_(place),
      visibleOn_(criterionBox("Up in darkness from the place", "visibleOn")),
      detectableOn_(criterionBox("Detectable from the place", "detectableOn")),
      firstNight_(dateField("firstNight")),
      nights_(countField("nights", 1, mostNightsShown)),
      seenBrighterThanOn_(criterionBox("Seen magnitude at most", "seenBrighterThanOn")),
      seenBrighterThan_(numberField("seenBrighterThan", -30.0, 40.0, 1, 0.5, "")),
      brightestOn_(criterionBox("Only the N that look brightest", "brightestOn")),
      brightest_(countField("brightest", 1, maxTableRows)),
      sunBelow_(numberField("sunBelow", lowestSunLimit, highestSunLimit, 1, 1.0, "\u00B0")),
      minAltitude_(
          numberField("minAltitude", lowestAltitudeLimit, highestAltitudeLimit, 1, 1.0, "\u00B0")),
      placeHint_(named(new QLabel(QStringLiteral("Set a place to judge what is seen from it.")),
                       "observingPlaceHint")) {
    setObjectName(QStringLiteral("observing"));
    // The nights a planetarium's comets are chosen for; ERFA's Earth is best until 2100.
    firstNight_->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    brightest_->setPrefix(QStringLiteral("N = "));
    sunBelow_->setToolTip(QStringLiteral(
        "A moment is dark while the centre of the Sun is lower than this: -12 ends the nautical "
        "twilight, -18 the astronomical one."));
    minAltitude_->setToolTip(QStringLiteral("A comet is up while it stands at least this high."));
    placeHint_->setWordWrap(true);

    // This has to come before the connections: the first value set would otherwise run `take`,
    // which would overwrite the fields not yet shown with the widgets' initial values.
    visibleOn_->setChecked(fields_.visibleOn);
    detectableOn_->setChecked(fields_.detectableOn);
    detectableOn_->setToolTip(
        QStringLiteral("Bright enough to be seen at some minute of the nights, against the sky "
                       "at the comet and with the instrument of the place."));
    // `setDate` ignores an invalid date, so the edit then keeps the date it had.
    firstNight_->setDate(fields_.firstNight);
    // A spin box clamps a number outside its range; the next `take` writes the clamped one back
    // into the fields.
    nights_->setValue(fields_.nights);
    seenBrighterThanOn_->setChecked(fields_.seenBrighterThanOn);
    seenBrighterThan_->setValue(fields_.seenBrighterThan);
    brightestOn_->setChecked(fields_.brightestOn);
    brightest_->setValue(fields_.brightest);
    sunBelow_->setValue(fields_.sunBelow);
    minAltitude_->setValue(fields_.minAltitude);

    auto* grid = new QGridLayout(this);
    // A null second widget means that the caption is a criterion without a field. The order
    // counts: rows 2 and 3, the first night and the nights, are picked by number below to be
    // indented.
    const std::pair<QWidget*, QWidget*> rows[] = {
        {visibleOn_, nullptr},
        {detectableOn_, nullptr},
        {buddyLabel("First night", firstNight_), firstNight_},
        {buddyLabel("Nights", nights_), nights_},
        {seenBrighterThanOn_, seenBrighterThan_},
        {brightestOn_, brightest_},
        {buddyLabel("Dark with the Sun below", sunBelow_), sunBelow_},
        {buddyLabel("Lowest altitude", minAltitude_), minAltitude_},
    };
    // After the loop this is the first free row, where the hint goes.
    int line = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(caption, line, 0, 1, field != nullptr ? 1 : 2);
        if (field != nullptr) {
            grid->addWidget(field, line, 1);
        }
        ++line;
    }
    // The nights belong to the two criteria above them: set in under them.
    for (int r : {2, 3}) {
        grid->itemAtPosition(r, 0)->widget()->setContentsMargins(20, 0, 0, 0);
    }
    grid->addWidget(placeHint_, line, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    for (QCheckBox* box : {visibleOn_, detectableOn_, seenBrighterThanOn_, brightestOn_}) {
        connect(box, &QCheckBox::toggled, this, &ObservingGroup::take);
    }
    // `dateChanged` also fires for the date `placeChanged` sets, and `proposingNight_` tells the
    // two apart: a proposal leaves false || !true = false, a user's edit gives false || !false =
    // true. Once true it stays so. It is set before `take`, so whoever hears `edited` already sees
    // it.
    connect(firstNight_, &QDateEdit::dateChanged, this, [this] {
        fields_.firstNightChosen = fields_.firstNightChosen || !proposingNight_;
        take();
    });
    for (QSpinBox* count : {nights_, brightest_}) {
        connect(count, &QSpinBox::valueChanged, this, &ObservingGroup::take);
    }
    for (QDoubleSpinBox* number : {seenBrighterThan_, sunBelow_, minAltitude_}) {
        connect(number, &QDoubleSpinBox::valueChanged, this, &ObservingGroup::take);
    }
    // No signal has fired yet, so the enabled state is set here once.
    enableFields();
}

// `place_` must already hold the new place, because the coming night is worked out from it.
void ObservingGroup::placeChanged() {
    if (!fields_.firstNightChosen) {
        // `setDate` emits `dateChanged` before it returns, so the flag needs to be up only around
        // this call.
        proposingNight_ = true;
        firstNight_->setDate(dateOfNight(comingNightAt(place_, fields_)));
        proposingNight_ = false;
    }
    // Needed even after a proposal: if the date came out the same, no signal fired and `take` did
    // not run.
    enableFields();
}

// Reads all the widgets, not just the one that changed, so one slot serves every signal.
void ObservingGroup::take() {
    fields_.visibleOn = visibleOn_->isChecked();
    fields_.detectableOn = detectableOn_->isChecked();
    fields_.firstNight = firstNight_->date();
    fields_.nights = nights_->value();
    fields_.seenBrighterThanOn = seenBrighterThanOn_->isChecked();
    fields_.seenBrighterThan = seenBrighterThan_->value();
    fields_.brightestOn = brightestOn_->isChecked();
    fields_.brightest = brightest_->value();
    fields_.sunBelow = sunBelow_->value();
    fields_.minAltitude = minAltitude_->value();
    // Comes after the copying, because it reads the ticks from `fields_` and not from the boxes.
    enableFields();
    emit edited();
}

void ObservingGroup::enableFields() {
    // Without a place only the brightest can be chosen, by the estimated magnitude at the
    // moment above.
    const bool place = place_.inUse;
    // A box disabled here keeps its tick, which counts again once a place is set; until then
    // `observingCriteria` passes over it.
    visibleOn_->setEnabled(place);
    detectableOn_->setEnabled(place);
    seenBrighterThanOn_->setEnabled(place);
    // With a place, the N brightest alone are enough to open the nights and limits. Without one
    // the same tick opens only its own count.
    const bool spanCounts = place && (fields_.visibleOn || fields_.detectableOn ||
                                      fields_.seenBrighterThanOn || fields_.brightestOn);
    firstNight_->setEnabled(spanCounts);
    nights_->setEnabled(spanCounts);
    seenBrighterThan_->setEnabled(place && fields_.seenBrighterThanOn);
    brightest_->setEnabled(fields_.brightestOn);
    sunBelow_->setEnabled(spanCounts);
    minAltitude_->setEnabled(spanCounts);
    placeHint_->setVisible(!place);
}

}  // namespace varnel
