// The window's "Tick by criteria…" dialog: its fields, the count of what they match, and
// the ticking.
#include "app/criteria_dialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/background_count.h"
#include "app/comet_table_model.h"
#include "app/criteria_widgets.h"
#include "app/list_texts.h"
#include "app/observing_group.h"
#include "app/place_group.h"
#include "app/point_number_field.h"
#include "app/qt_moments.h"
#include "app/section_selection.h"
#include "ephemeris/sighting.h"
#include "parallel/fan_out.h"
#include "selection/criteria.h"
#include "selection/observed_selection.h"
#include "table/comet_table.h"

namespace varnel {

namespace {

// A count that takes longer than this says on its line that it is counting; a shorter one
// just shows its result, without a flash of the word.
constexpr int countingShownAfter = 100;  // ms

}  // namespace

CriteriaDialog::CriteriaDialog(CriteriaFields& fields, CometTableModel& list, QWidget* parent)
    : QDialog(parent), fields_(fields), list_(list) {
    setObjectName(QStringLiteral("CriteriaDialog"));
    setWindowTitle(QStringLiteral("Tick by criteria"));
    // What a first opening proposes: perihelia of the coming year, the moment of opening.
    const QDate today = QDate::currentDate();
    if (!fields_.perihelionFrom.isValid()) {
        fields_.perihelionFrom = today;
    }
    if (!fields_.perihelionTo.isValid()) {
        fields_.perihelionTo = today.addYears(1);
    }
    if (!fields_.moment.isValid()) {
        fields_.moment = shownMinute(QDateTime::currentDateTime());
    }
    // Until the user chooses a night, the coming one at the place, now.
    if (!fields_.observing.firstNight.isValid() || !fields_.observing.firstNightChosen) {
        fields_.observing.firstNight = dateOfNight(comingNightAt(fields_.place, fields_.observing));
    }
    count_ = new BackgroundCount(this);
    connect(count_, &BackgroundCount::counted, this, &CriteriaDialog::showSelection);
    connect(count_, &BackgroundCount::outOfMemory, this, &CriteriaDialog::showOutOfMemory);
    createFields();
    showFields();
    layOut(createButtons());
    connectFields();
    // The list can change while the dialog is open: another list opened, a name edited.
    // What it matches is then counted again; a tick changes nothing it judges.
    connect(&list_, &QAbstractItemModel::modelReset, this, &CriteriaDialog::updateMatches);
    connect(&list_, &QAbstractItemModel::rowsInserted, this, &CriteriaDialog::updateMatches);
    connect(&list_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles != QList<int>{Qt::CheckStateRole}) {
                    updateMatches();
                }
            });
    takeFields();
}

// Widgets made here without a parent become the dialog's when layOut adds them to its layout. One
// left out there would neither show in the dialog nor be deleted with it.
void CriteriaDialog::createFields() {
    nameOn_ = criterionBox("Name contains", "nameOn");
    name_ = named(new QLineEdit, "name");
    perihelionFromOn_ = criterionBox("Perihelion from", "perihelionFromOn");
    perihelionFrom_ = dateField("perihelionFrom");
    perihelionToOn_ = criterionBox("Perihelion to", "perihelionToOn");
    perihelionTo_ = dateField("perihelionTo");
    maxQOn_ = criterionBox("Perihelion distance at most", "maxQOn");
    maxQ_ = numberField("maxQ", 0.0, 1000.0, 3, 0.1, " AU");
    maxAbsoluteMagnitudeOn_ = criterionBox("Absolute magnitude at most", "maxAbsoluteMagnitudeOn");
    maxAbsoluteMagnitude_ = numberField("maxAbsoluteMagnitude", -10.0, 40.0, 1, 0.5, "");
    brighterThanOn_ = criterionBox("Estimated magnitude at most", "brighterThanOn");
    brighterThan_ = numberField("brighterThan", -30.0, 40.0, 1, 0.5, "");
    minElongationOn_ = criterionBox("Elongation from the Sun at least", "minElongationOn");
    minElongation_ = numberField("minElongation", 0.0, 180.0, 1, 5.0, "\u00B0");

    moment_ = named(new QDateTimeEdit, "moment");
    moment_->setLocale(QLocale::c());
    moment_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    moment_->setCalendarPopup(true);
    selectSectionsWhenMovedTo(moment_);
    // The years in which the Earth's ephemeris is at its best.
    moment_->setDateTimeRange(QDateTime(QDate(firstYearOfMoments, 1, 1), QTime(0, 0)),
                              QDateTime(QDate(lastYearOfMoments, 12, 31), QTime(23, 59)));
    now_ = named(new QPushButton(QStringLiteral("Now")), "now");
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in a field could
    // press this one and replace the moment.
    now_->setAutoDefault(false);

    // takeFields copies nothing out of these two groups, so each must have its part of fields_ up
    // to date before it emits `edited`.
    place_ = new PlaceGroup(fields_.place);
    observing_ = new ObservingGroup(fields_.observing, fields_.place);

    matchLine_ = named(new QLabel, "matchLine");
    unjudgedLine_ = named(new QLabel, "unjudgedLine");
    unjudgedLine_->setWordWrap(true);
    // As plain text, a message holding a character such as "<" is not read as markup.
    unjudgedLine_->setTextFormat(Qt::PlainText);
}

void CriteriaDialog::showFields() {
    nameOn_->setChecked(fields_.nameOn);
    name_->setText(QString::fromStdString(fields_.name));
    perihelionFromOn_->setChecked(fields_.perihelionFromOn);
    perihelionFrom_->setDate(fields_.perihelionFrom);
    perihelionToOn_->setChecked(fields_.perihelionToOn);
    perihelionTo_->setDate(fields_.perihelionTo);
    maxQOn_->setChecked(fields_.maxQOn);
    maxQ_->setValue(fields_.maxQ);
    maxAbsoluteMagnitudeOn_->setChecked(fields_.maxAbsoluteMagnitudeOn);
    maxAbsoluteMagnitude_->setValue(fields_.maxAbsoluteMagnitude);
    brighterThanOn_->setChecked(fields_.brighterThanOn);
    brighterThan_->setValue(fields_.brighterThan);
    minElongationOn_->setChecked(fields_.minElongationOn);
    minElongation_->setValue(fields_.minElongation);
    // The field bounds a moment outside its range of years, and the constructor's takeFields then
    // stores the bounded one in fields_.
    moment_->setDateTime(fields_.moment);
}

QDialogButtonBox* CriteriaDialog::createButtons() {
    auto* buttons = new QDialogButtonBox;
    // Buttons with the action role leave the dialog open, so several sets of criteria can be
    // ticked one after another. Only the reject role of "Close" leads to `rejected`.
    QPushButton* tick =
        buttons->addButton(QStringLiteral("Tick matching"), QDialogButtonBox::ActionRole);
    QPushButton* untick =
        buttons->addButton(QStringLiteral("Untick matching"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    // Enter in a field ticks nothing by surprise: no button is the default.
    for (QPushButton* button : {tick, untick, close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    named(tick, "tickMatching");
    named(untick, "untickMatching");
    named(close, "close");
    connect(tick, &QPushButton::clicked, this, [this] { requestTick(true); });
    connect(untick, &QPushButton::clicked, this, [this] { requestTick(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void CriteriaDialog::layOut(QDialogButtonBox* buttons) {
    auto* grid = new QGridLayout;
    const std::pair<QCheckBox*, QWidget*> rows[] = {
        {nameOn_, name_},
        {perihelionFromOn_, perihelionFrom_},
        {perihelionToOn_, perihelionTo_},
        {maxQOn_, maxQ_},
        {maxAbsoluteMagnitudeOn_, maxAbsoluteMagnitude_},
        {brighterThanOn_, brighterThan_},
        {minElongationOn_, minElongation_},
    };
    int line = 0;
    for (const auto& [box, field] : rows) {
        grid->addWidget(box, line, 0);
        grid->addWidget(field, line, 1);
        ++line;
    }
    // `line` has come to 7 here, the grid row below the seven criteria.
    auto* momentLabel = new QLabel(QStringLiteral("Moment (local time)"));
    momentLabel->setBuddy(moment_);
    auto* momentRow = new QHBoxLayout;
    momentRow->addWidget(moment_, 1);
    momentRow->addWidget(now_);
    grid->addWidget(momentLabel, line, 0);
    grid->addLayout(momentRow, line, 1);
    grid->setColumnStretch(1, 1);

    // The criteria on the list's cells at the left, those of seeing from the place at the
    // right, so the dialog fits a small screen.
    auto* observingColumn = new QVBoxLayout;
    observingColumn->addWidget(place_);
    observingColumn->addWidget(observing_);
    // The stretch takes up the spare height, so the shorter column keeps its fields together at
    // the top.
    observingColumn->addStretch(1);
    auto* cellsColumn = new QVBoxLayout;
    cellsColumn->addLayout(grid);
    cellsColumn->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(cellsColumn, 1);
    columns->addLayout(observingColumn, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(matchLine_);
    layout->addWidget(unjudgedLine_);
    layout->addWidget(buttons);
}

// These signals fire when code sets a value too, not just when the user does, so setting a widget
// from code is enough to have the comets counted again.
void CriteriaDialog::connectFields() {
    for (QCheckBox* box : {nameOn_, perihelionFromOn_, perihelionToOn_, maxQOn_,
                           maxAbsoluteMagnitudeOn_, brighterThanOn_, minElongationOn_}) {
        connect(box, &QCheckBox::toggled, this, &CriteriaDialog::takeFields);
    }
    connect(name_, &QLineEdit::textChanged, this, &CriteriaDialog::takeFields);
    for (QDateEdit* date : {perihelionFrom_, perihelionTo_}) {
        connect(date, &QDateEdit::dateChanged, this, &CriteriaDialog::takeFields);
    }
    for (QDoubleSpinBox* number : {maxQ_, maxAbsoluteMagnitude_, brighterThan_, minElongation_}) {
        connect(number, &QDoubleSpinBox::valueChanged, this, &CriteriaDialog::takeFields);
    }
    connect(moment_, &QDateTimeEdit::dateTimeChanged, this, &CriteriaDialog::takeFields);
    connect(place_, &PlaceGroup::edited, this, [this] {
        // The observing group has to hear of the new place first, since takeFields goes straight
        // on to count with fields_.observing.
        observing_->placeChanged();
        takeFields();
    });
    connect(observing_, &ObservingGroup::edited, this, &CriteriaDialog::takeFields);
    // Setting the moment is enough: dateTimeChanged runs takeFields. Pressed twice within a
    // minute, it changes nothing the second time and starts no new count.
    connect(now_, &QPushButton::clicked, this,
            [this] { moment_->setDateTime(shownMinute(QDateTime::currentDateTime())); });
}

// Every field is read whichever one changed, so fields_ matches the widgets as a whole before the
// count starts.
void CriteriaDialog::takeFields() {
    fields_.nameOn = nameOn_->isChecked();
    fields_.name = name_->text().toStdString();
    fields_.perihelionFromOn = perihelionFromOn_->isChecked();
    fields_.perihelionFrom = perihelionFrom_->date();
    fields_.perihelionToOn = perihelionToOn_->isChecked();
    fields_.perihelionTo = perihelionTo_->date();
    fields_.maxQOn = maxQOn_->isChecked();
    fields_.maxQ = maxQ_->value();
    fields_.maxAbsoluteMagnitudeOn = maxAbsoluteMagnitudeOn_->isChecked();
    fields_.maxAbsoluteMagnitude = maxAbsoluteMagnitude_->value();
    fields_.brighterThanOn = brighterThanOn_->isChecked();
    fields_.brighterThan = brighterThan_->value();
    fields_.minElongationOn = minElongationOn_->isChecked();
    fields_.minElongation = minElongation_->value();
    fields_.moment = shownMinute(moment_->dateTime());

    // A criterion that is off greys its field but keeps the value, which is there again when the
    // box is ticked.
    name_->setEnabled(fields_.nameOn);
    perihelionFrom_->setEnabled(fields_.perihelionFromOn);
    perihelionTo_->setEnabled(fields_.perihelionToOn);
    maxQ_->setEnabled(fields_.maxQOn);
    maxAbsoluteMagnitude_->setEnabled(fields_.maxAbsoluteMagnitudeOn);
    brighterThan_->setEnabled(fields_.brighterThanOn);
    minElongation_->setEnabled(fields_.minElongationOn);
    moment_->setEnabled(fields_.needsMoment());
    now_->setEnabled(fields_.needsMoment());
    updateMatches();
}

void CriteriaDialog::updateMatches() {
    // A tick asked for while an earlier count ran was for criteria that no longer stand.
    tickWhenCounted_.reset();
    const ChosenCriteria chosen = chosenCriteria(fields_);
    Selector selector(chosen);
    const CometTable& table = list_.table();
    // This first pass runs to its end before the dialog goes on. Its selection is either the final
    // result or the list of comets still to be judged by what can be seen from the place.
    TableSelection selection = selectRows(table, list_.preparedComets(), selector, usableCores());
    const ObservingCriteria observing = observingCriteria(fields_.place, fields_.observing);
    if (!observing.any()) {
        // A count still running for earlier criteria has to be dropped first, or its late result
        // would replace the one shown here.
        count_->cancel();
        showSelection(selection);
        return;
    }
    // Judging comets over many nights takes its time: the comets that passed the other
    // criteria are judged on other threads, with copies of what they need, and the line
    // says so should it take long.
    auto candidates = std::make_shared<const std::vector<Candidate>>(
        candidatesOf(table, list_.preparedComets(), selection));
    // The work captures values and shared pointers, never the dialog or the list, because a
    // superseded count may still run after the list has changed or the dialog is gone. Copies of
    // the work share one list of candidates through the pointer. `unjudged` takes the first pass's
    // tally along, and may be moved out only now that candidatesOf has read the selection.
    count_->start([candidates, observing, spans = spans_, momentTt = chosen.momentTt,
                   unjudged = std::move(selection.unjudged)](const std::atomic<bool>& stop) {
        // The judge is made on the counting thread, so what spanFor has to compute does not hold
        // up the dialog. Without conditions no span is asked for and the judge gets a null one.
        const ObservingJudge judge(
            observing, momentTt,
            observing.conditions
                ? spans->spanFor(*observing.conditions, observing.firstNight, observing.nights)
                : nullptr);
        return selectObserved(*candidates, judge, usableCores(), unjudged, stop);
    });
    // When the timer fires the count may be over, and without asking again the word would
    // overwrite its result. count_ is the timer's context, so the call is dropped once the dialog
    // has deleted it, and `this` is still valid whenever the lambda runs.
    QTimer::singleShot(countingShownAfter, count_, [this] {
        if (count_->running()) {
            matchLine_->setText(QString::fromStdString(list_texts::countingLine()));
        }
    });
}

void CriteriaDialog::showSelection(const TableSelection& selection) {
    const CometTable& table = list_.table();
    // The flags are numbered from 0 and the matching rows from 1, so row 3 sets matches_[2]. There
    // is a flag for each row of the table, matching or not, and matches() compares that size with
    // the table's.
    matches_.assign(static_cast<std::size_t>(table.Count()), false);
    for (const std::int32_t row : selection.matchingRows) {
        matches_[static_cast<std::size_t>(row - 1)] = true;
    }
    matchLine_->setText(QString::fromStdString(list_texts::matchLine(
        static_cast<std::int64_t>(selection.matchingRows.size()), table.Count())));
    const std::string unjudged = selection.unjudged.message();
    unjudgedLine_->setText(QString::fromStdString(unjudged));
    unjudgedLine_->setVisible(!unjudged.empty());
    // Signals come last, when matches_ and the lines are up to date, since a receiver may call
    // matches() at once.
    emit counted();
    // The waiting press is taken out before the signal goes, so it is asked for once even if the
    // receiver sets off another count.
    if (const std::optional<bool> tick = std::exchange(tickWhenCounted_, std::nullopt)) {
        emit tickRequested(*tick);
    }
}

void CriteriaDialog::showOutOfMemory() {
    // No matches to tick by: a press of "Tick matching" counts afresh.
    matches_.clear();
    // A waiting press has no result to act on, and left standing it would fire at the end of some
    // later count.
    tickWhenCounted_.reset();
    matchLine_->setText(QString::fromStdString(list_texts::countOutOfMemoryLine()));
    unjudgedLine_->setVisible(false);
    // The count is over even without a result, so those waiting for its end are told here as well.
    emit counted();
}

// While a count runs only the latest press is kept: "Tick matching" followed by "Untick matching"
// leaves an untick. An edit before the result drops it, as updateMatches clears it.
void CriteriaDialog::requestTick(bool tick) {
    if (count_->running()) {
        tickWhenCounted_ = tick;
        return;
    }
    emit tickRequested(tick);
}

bool CriteriaDialog::counting() const {
    return count_->running();
}

const std::vector<bool>& CriteriaDialog::matches() {
    // Every edit of the criteria or of the list has judged the comets already, so the
    // press need not judge them again: on a long list that is what takes the time.
    // Should the rows have changed all the same, judge afresh.
    if (matches_.size() != static_cast<std::size_t>(list_.table().Count())) {
        updateMatches();
    }
    // updateMatches may only have started a count, and one from the last edit may still run.
    // finishNow hands its result to showSelection before it returns, so the flags are those of the
    // present criteria. The reference is to the dialog's own vector, which the next count
    // overwrites; a caller that needs the flags for longer must copy them.
    count_->finishNow();
    return matches_;
}

}  // namespace varnel
