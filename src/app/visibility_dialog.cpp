// The visibility dialog laid out, and a report's lines, captions and pictures shown in it.
#include "app/visibility_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/night_picture.h"
#include "app/span_picture.h"
#include "app/visibility_texts.h"

namespace varnel {

namespace {

// Builds a window with a conditions sentence above a form of text rows and two captioned pictures,
// and refills it for each report. The constructor makes the fixed widgets; showJudging() marks a
// wait and leaves earlier rows in place, and show() ends the wait by rebuilding the rows and
// handing the night and span data to the pictures. The wording comes from visibility_texts, and
// shownLines() reads the rows back from the labels themselves.
QLabel* textLine(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromUtf8(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The widgets and lines_ start without a parent; nesting them under the layout built on `this`
// hands them to the dialog, which then deletes them.
VisibilityDialog::VisibilityDialog(QWidget* parent)
    : QDialog(parent),
      conditions_(textLine("conditions")),
      lines_(new QFormLayout),
      night_(new NightPicture),
      span_(new SpanPicture),
      nightCaption_(textLine("nightCaption")),
      spanCaption_(textLine("spanCaption")) {
    setObjectName(QStringLiteral("VisibilityDialog"));
    setModal(false);
    setSizeGripEnabled(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The lines beside the pictures, not over them: fourteen lines and two pictures one
    // over the other are taller than a screen of 768 pixels.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(conditions_);
    auto* columns = new QHBoxLayout;
    auto* pictures = new QVBoxLayout;
    columns->addLayout(lines_);
    columns->addLayout(pictures, 1);
    lines_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    pictures->addWidget(nightCaption_);
    // Spare height is shared 3 to 2 between the pictures, about 300 and 200 of 500 pixels; a
    // hidden picture takes none.
    pictures->addWidget(night_, 3);
    pictures->addWidget(spanCaption_);
    pictures->addWidget(span_, 2);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);
}

void VisibilityDialog::showJudging(std::string_view nameText) {
    judging_ = true;
    setWindowTitle(QString::fromStdString(
        visibility_texts::dialogTitle(visibility_texts::shownName(nameText))));
    // No rows means no report has been shown yet, because lines() returns at least one line in
    // every case.
    if (lines_->rowCount() == 0) {
        conditions_->setText(QStringLiteral("Judging the comet over the nights\u2026"));
    }
    QDialog::show();
}

void VisibilityDialog::show(const VisibilityReport& report, const QTimeZone& zone) {
    judging_ = false;
    setWindowTitle(QString::fromStdString(visibility_texts::dialogTitle(report.name)));
    conditions_->setText(QString::fromStdString(visibility_texts::conditionsLine(report)));
    // removeRow() deletes the row's widgets too, and the rows below move up, so taking row 0 until
    // none is left empties the form.
    while (lines_->rowCount() > 0) {
        lines_->removeRow(0);
    }
    for (const auto& [label, value] : visibility_texts::lines(report, zone)) {
        auto* shown = new QLabel(QString::fromStdString(value));
        shown->setTextFormat(Qt::PlainText);
        // Short values, kept on one line: a wrapped one is cut at the dialog's least
        // size, where its height for its width is not asked for.
        shown->setWordWrap(label.empty());
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (label.empty()) {
            lines_->addRow(shown);
        } else {
            lines_->addRow(QString::fromStdString(label + ":"), shown);
        }
    }
    nightCaption_->setText(QString::fromStdString(visibility_texts::nightCaption(report)));
    spanCaption_->setText(QString::fromStdString(visibility_texts::spanCaption(report)));
    night_->setTimeZone(zone);
    night_->setNight(report.night);
    span_->setSpan(report.span);
    night_->setVisible(report.orbitKnown);
    nightCaption_->setVisible(report.orbitKnown);
    // A span of 1 night hides this picture and its caption even when the orbit is known.
    span_->setVisible(report.orbitKnown && report.nights > 1);
    spanCaption_->setVisible(report.orbitKnown && report.nights > 1);
    QDialog::show();
    // Emitted last, so a directly connected slot finds judging() false and shownLines() giving the
    // new rows.
    emit reportShown();
}

std::vector<std::pair<QString, QString>> VisibilityDialog::shownLines() const {
    std::vector<std::pair<QString, QString>> shown;
    for (int row = 0; row < lines_->rowCount(); ++row) {
        const auto text = [this, row](QFormLayout::ItemRole role) {
            QLayoutItem* item = lines_->itemAt(row, role);
            auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            return label != nullptr ? label->text() : QString();
        };
        QString label = text(QFormLayout::LabelRole);
        // Takes off the one colon show() added: "Detectable:" gives "Detectable", while a spanning
        // row's empty label stays empty.
        label.chop(label.endsWith(QLatin1Char(':')) ? 1 : 0);
        shown.emplace_back(label, text(QFormLayout::FieldRole).isEmpty()
                                      ? text(QFormLayout::SpanningRole)
                                      : text(QFormLayout::FieldRole));
    }
    return shown;
}

}  // namespace varnel
