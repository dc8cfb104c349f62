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
#include <QVBoxLayout>

#include "app/comet_table_model.h"
#include "app/criteria_widgets.h"
#include "app/list_texts.h"
#include "app/place_group.h"
#include "app/point_number_field.h"
#include "app/section_selection.h"
#include "ephemeris/sighting.h"
#include "parallel/fan_out.h"
#include "selection/criteria.h"
#include "table/comet_table.h"

namespace varnel {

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
    createFields();
    showFields();
    layOut(createButtons());
    connectFields();
    takeFields();
}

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
    now_->setAutoDefault(false);

    place_ = new PlaceGroup(fields_.place);

    matchLine_ = named(new QLabel, "matchLine");
    unjudgedLine_ = named(new QLabel, "unjudgedLine");
    unjudgedLine_->setWordWrap(true);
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
    moment_->setDateTime(fields_.moment);
}

QDialogButtonBox* CriteriaDialog::createButtons() {
    auto* buttons = new QDialogButtonBox;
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
    connect(tick, &QPushButton::clicked, this, [this] { emit tickRequested(true); });
    connect(untick, &QPushButton::clicked, this, [this] { emit tickRequested(false); });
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
    auto* momentLabel = new QLabel(QStringLiteral("Moment (local time)"));
    momentLabel->setBuddy(moment_);
    auto* momentRow = new QHBoxLayout;
    momentRow->addWidget(moment_, 1);
    momentRow->addWidget(now_);
    grid->addWidget(momentLabel, line, 0);
    grid->addLayout(momentRow, line, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(place_);
    layout->addWidget(matchLine_);
    layout->addWidget(unjudgedLine_);
    layout->addWidget(buttons);
}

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
    connect(place_, &PlaceGroup::edited, this, &CriteriaDialog::takeFields);
    connect(now_, &QPushButton::clicked, this,
            [this] { moment_->setDateTime(shownMinute(QDateTime::currentDateTime())); });
}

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
    Selector selector(chosenCriteria(fields_));
    const CometTable& table = list_.table();
    const TableSelection selection =
        selectRows(table, list_.preparedComets(), selector, usableCores());
    matches_.assign(static_cast<std::size_t>(table.Count()), false);
    for (const std::int32_t row : selection.matchingRows) {
        matches_[static_cast<std::size_t>(row - 1)] = true;
    }
    matchLine_->setText(QString::fromStdString(list_texts::matchLine(
        static_cast<std::int64_t>(selection.matchingRows.size()), table.Count())));
    const std::string unjudged = selection.unjudged.message();
    unjudgedLine_->setText(QString::fromStdString(unjudged));
    unjudgedLine_->setVisible(!unjudged.empty());
}

const std::vector<bool>& CriteriaDialog::matches() {
    // Every edit has judged the comets already, and the list behind the window-modal
    // dialog takes no input, so the press need not judge them again: on a long list that
    // is what takes the time. Should the rows have changed all the same, judge afresh.
    if (matches_.size() != static_cast<std::size_t>(list_.table().Count())) {
        updateMatches();
    }
    return matches_;
}

}  // namespace varnel
