/*
 * Types into the criteria dialog's number, count, date and moment fields key by key and checks
 * what each shows, the value it holds and the criteria the form then uses. The fixture opens a
 * list of three comets and the dialog over it, and each of its tests first ticks the box of the
 * field it types in. Where a criterion decides which comets match, the dialog's match line is read
 * too. One test needs no dialog and types into a count field standing alone. The last replaces the
 * list under the open dialog and expects a new count without touching a field.
 */
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeZone>
#include <memory>

#include "app/criteria_dialog.h"
#include "app/criteria_widgets.h"
#include "app/form1_fixture.h"
#include "app/list_texts.h"
#include "ephemeris/time_scales.h"
#include "support/fixtures.h"

// GoogleTest finds PrintTo() by the namespace of its argument, so these overloads must live where
// Qt's own types do. The macros open that namespace when Qt is built inside one and do nothing
// otherwise.
QT_BEGIN_NAMESPACE
// Dates as a person reads them in a failure.
inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}
// With milliseconds, because a moment of 21:00:59.999 must not read the same as 21:00 in a
// failure.
inline void PrintTo(const QDateTime& moment, std::ostream* out) {
    *out << moment.toString(Qt::ISODateWithMs).toStdString();
}
QT_END_NAMESPACE

namespace varnel::test {
namespace {

// The fields of "Tick by criteria…" as a person types into them. The sample list has
// perihelion distances of 1.28 (Vaisala), 0.93 (Hale-Bopp) and 2.59 AU (Lagerkvist).
class TypedFields : public Form1Test {
  protected:
    // The list is opened before the dialog, so that the match line counts its three comets from
    // the start. GoogleTest's fatal assertions cannot be used in a constructor, hence the plain
    // expectation.
    TypedFields() {
        openElementList(sampleElementList());
        form->tickByCriteria();
        dialog = form->findChild<CriteriaDialog*>();
        EXPECT_NE(dialog, nullptr);
    }
    // Runs before the base class is torn down, so the dialog is closed while the form is still
    // there.
    ~TypedFields() override {
        if (dialog != nullptr) {
            dialog->close();
        }
    }

    // Looks a widget up by its object name and type; a name that fits no such widget is reported
    // by that name.
    template <typename Field>
    Field* field(const char* name) const {
        auto* found = dialog->findChild<Field*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void tick(const char* box) const { field<QAbstractButton>(box)->setChecked(true); }
    std::string matchLine() const { return field<QLabel>("matchLine")->text().toStdString(); }
    // Reads the inner line edit, which has the text as the user sees it, with a suffix such as "
    // AU" that value() leaves out.
    QString shownText(QAbstractSpinBox* box) const { return box->findChild<QLineEdit*>()->text(); }

    CriteriaDialog* dialog = nullptr;
};

TEST_F(TypedFields, ACommaInANumberIsItsDecimalMarkAndNeverGroupsDigits) {
    tick("maxQOn");
    auto* maxQ = field<QDoubleSpinBox>("maxQ");
    // The match counts follow from the list's distances: 1.3 takes in 0.93 and 1.28, 12.5 all
    // three, 0.5 none. For "1,2,3" the first comma becomes the point and the 3 still goes in after
    // the refused one, giving 1.23, which is below 1.28. "1,000" must be 1 with its zeros kept;
    // read as a thousand it would match all three.
    const struct {
        const char* typed;
        double value;
        const char* shown;
        const char* line;
    } cases[] = {
        {"0,5", 0.5, "0.5 AU", "0 of 3 comets match"},
        {"12,5", 12.5, "12.5 AU", "3 of 3 comets match"},
        {"1,2,3", 1.23, "1.23 AU", "1 of 3 comets matches"},  // the second comma is refused
        {"1,000", 1.0, "1.000 AU", "1 of 3 comets matches"},
        {"1.3", 1.3, "1.3 AU", "2 of 3 comets match"},
    };
    // Whatever the user's locale: the field keeps to its own.
    for (const char* locale : {"C", "de_DE", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const auto& c : cases) {
            maxQ->setFocus();
            // Selects what the case before has left, so the first key typed replaces it instead of
            // adding to it.
            QTest::keyClick(maxQ, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(maxQ, QString::fromLatin1(c.typed));
            EXPECT_EQ(shownText(maxQ), c.shown) << c.typed << " in " << locale;
            EXPECT_EQ(maxQ->value(), c.value) << c.typed << " in " << locale;
            EXPECT_EQ(form->criteria().maxQ, c.value) << c.typed << " in " << locale;
            EXPECT_EQ(matchLine(), c.line) << c.typed << " in " << locale;
        }
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

// Counts have no decimals, so here the comma is dropped and the digits around it join: "1,5"
// becomes 15, where a distance field would make it 1.5. The field has no parent, so the test owns
// it.
TEST(TypedCount, ACommaInACountIsRefusedAsItIsTyped) {
    const std::unique_ptr<QSpinBox> count(countField("count", 1, 100000));
    count->show();
    count->setFocus();
    const struct {
        const char* typed;
        int value;
    } cases[] = {{"1,5", 15}, {"2,000", 2000}, {"30", 30}};
    for (const auto& c : cases) {
        QTest::keyClick(count.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count.get(), QString::fromLatin1(c.typed));
        EXPECT_EQ(count->value(), c.value) << c.typed;
        // The text must be the bare digits: 2000 shown as "2,000" would have the right value and
        // still fail.
        EXPECT_EQ(count->findChild<QLineEdit*>()->text(), QString::number(c.value))
            << c.typed << ": as it reads";
    }
}

TEST_F(TypedFields, TheMomentUsedIsTheMinuteShown) {
    tick("minElongationOn");
    auto* moment = field<QDateTimeEdit>("moment");
    // The last millisecond of the minute tells cutting from rounding: rounded to the nearest
    // minute, it would be 21:01.
    moment->setDateTime(QDateTime(QDate(2026, 12, 19), QTime(21, 0, 59, 999)));
    EXPECT_EQ(form->criteria().moment, QDateTime(QDate(2026, 12, 19), QTime(21, 0)));

    field<QAbstractButton>("now")->click();
    EXPECT_EQ(moment->dateTime().time().second(), 0);
    EXPECT_EQ(moment->dateTime().time().msec(), 0);
    EXPECT_EQ(form->criteria().moment, moment->dateTime());

    // However the fields were filled, the criteria take the minute.
    CriteriaFields fields;
    // Fills the plain struct without a widget, so no field can have cut the seconds off
    // beforehand. The expected time is that of 21:00:00 UTC, carried over to the scale of
    // momentTt.
    fields.minElongationOn = true;
    fields.moment = QDateTime(QDate(2026, 12, 19), QTime(21, 0, 59, 999), QTimeZone::utc());
    EXPECT_EQ(chosenCriteria(fields).momentTt, julianDateTtFromUtc({2026, 12, 19, 21, 0, 0}));
}

TEST_F(TypedFields, WhatIsTypedAfterHomeOrAClickReplacesTheSectionThere) {
    tick("perihelionFromOn");
    auto* from = field<QDateEdit>("perihelionFrom");
    from->setDate(QDate(2026, 12, 18));
    from->setFocus();
    // Home goes to the first section, the year. The typing then runs on through month and day, so
    // the whole old date is replaced.
    QTest::keyClick(from, Qt::Key_Home);
    QTest::keyClicks(from, QStringLiteral("2025-01-01"));
    EXPECT_EQ(from->date(), QDate(2025, 1, 1));
    EXPECT_EQ(form->criteria().perihelionFrom, QDate(2025, 1, 1));

    // A click into the month, then the End key and the day.
    auto* text = from->findChild<QLineEdit*>();
    // The x of a click just after the month's first digit: the text's left edge plus the width of
    // "2025-0". The cursor then stands inside the section, and the "07" typed must still replace
    // the whole month.
    const int monthAt = text->contentsRect().left() + text->textMargins().left() + 2 +
                        text->fontMetrics().horizontalAdvance(QStringLiteral("2025-0"));
    QTest::mouseClick(text, Qt::LeftButton, {}, {monthAt, text->height() / 2});
    QTest::keyClicks(from, QStringLiteral("07"));
    EXPECT_EQ(from->date(), QDate(2025, 7, 1));
    // End goes to the last section, the day, so year and month stay as they are.
    QTest::keyClick(from, Qt::Key_End);
    QTest::keyClicks(from, QStringLiteral("24"));
    EXPECT_EQ(from->date(), QDate(2025, 7, 24));

    // The moment's hour, after End and Left from its minute; then the whole moment.
    tick("minElongationOn");
    auto* moment = field<QDateTimeEdit>("moment");
    moment->setDateTime(QDateTime(QDate(2026, 12, 19), QTime(21, 0)));
    moment->setFocus();
    QTest::keyClick(moment, Qt::Key_End);
    // One section back from the minute is the hour; the result of 23:00 shows that the minute was
    // not touched.
    QTest::keyClick(moment, Qt::Key_Left);
    QTest::keyClicks(moment, QStringLiteral("23"));
    EXPECT_EQ(moment->dateTime(), QDateTime(QDate(2026, 12, 19), QTime(23, 0)));
    QTest::keyClick(moment, Qt::Key_Home);
    QTest::keyClicks(moment, QStringLiteral("2027-03-04 05:06"));
    EXPECT_EQ(moment->dateTime(), QDateTime(QDate(2027, 3, 4), QTime(5, 6)));
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

// Everything selected, by Ctrl+A or a triple click, then a whole date typed: that date,
// in every date field and the moment's.
TEST_F(TypedFields, AWholeDateTypedOverEverythingSelectedIsThatDate) {
    tick("perihelionFromOn");
    tick("perihelionToOn");
    tick("minElongationOn");
    // expected has a time for the date fields too, but that midnight only fills the type: the time
    // is compared for the moment alone.
    struct Case {
        const char* field;
        bool tripleClick;
        const char* typed;
        QDateTime expected;
    };
    const QTime midnight(0, 0);
    const Case cases[] = {
        {"perihelionFrom", false, "2028-03-15", {QDate(2028, 3, 15), midnight}},
        {"perihelionTo", false, "2031-11-02", {QDate(2031, 11, 2), midnight}},
        {"perihelionFrom", true, "2029-12-31", {QDate(2029, 12, 31), midnight}},
        {"moment", false, "2028-03-15 22:45", {QDate(2028, 3, 15), QTime(22, 45)}},
        {"moment", true, "2030-01-02 03:04", {QDate(2030, 1, 2), QTime(3, 4)}},
    };
    for (const Case& c : cases) {
        // QDateEdit derives from QDateTimeEdit, so this one type finds the two date fields and the
        // moment.
        auto* edit = field<QDateTimeEdit>(c.field);
        // The year and the day differ from what every case types, so a section that the typing
        // failed to reach would show.
        edit->setDateTime(QDateTime(QDate(2027, 1, 4), QTime(21, 30)));
        edit->setFocus();
        auto* text = edit->findChild<QLineEdit*>();
        if (c.tripleClick) {
            const QPoint middle(text->width() / 2, text->height() / 2);
            // A single click soon after a double click at the same spot is what Qt's line edit
            // takes for a triple click, which selects the whole text.
            QTest::mouseDClick(text, Qt::LeftButton, {}, middle);
            QTest::mouseClick(text, Qt::LeftButton, {}, middle);
        } else {
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        }
        // Stops here if the selection is partial, as the typing would then test something else.
        ASSERT_EQ(text->selectedText(), text->text()) << c.field << " all selected";
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        const QDateTime shown = edit->dateTime();
        EXPECT_EQ(c.expected.date(), shown.date()) << c.field << " " << c.typed;
        if (QString::fromUtf8(c.field) == QStringLiteral("moment")) {
            EXPECT_EQ(c.expected.time(), shown.time()) << c.field << " " << c.typed;
        }
    }
}

// The dialog is not modal, so the list can change under it: what it matches is counted
// again, and a tick goes by the list shown.
TEST_F(TypedFields, AnotherListOpenedUnderTheDialogIsCountedAgain) {
    tick("nameOn");
    field<QLineEdit>("name")->setText(QStringLiteral("Hale"));
    EXPECT_EQ(matchLine(), list_texts::matchLine(1, 3));
    // Builds two lists from the sample's three comets: one of the two without Hale-Bopp, and one
    // of those two plus Hale-Bopp twice, four in all. The counts expected are therefore 0 of 2,
    // then 2 of 4.
    std::string withoutHaleBopp;
    for (const ElementValues& comet : sampleComets()) {
        if (comet.name.find("Hale") == std::string::npos) {
            withoutHaleBopp += elementLine(comet) + "\n";
        }
    }
    std::string twoHales = withoutHaleBopp;
    for (const ElementValues& comet : sampleComets()) {
        if (comet.name.find("Hale") != std::string::npos) {
            twoHales += elementLine(comet) + "\n" + elementLine(comet) + "\n";
        }
    }
    openElementList(withoutHaleBopp);
    EXPECT_EQ(matchLine(), list_texts::matchLine(0, 2));
    openElementList(twoHales);
    EXPECT_EQ(matchLine(), list_texts::matchLine(2, 4));
    // Ticks by the list now open: both copies of Hale-Bopp, though the name was typed when there
    // was one.
    field<QAbstractButton>("tickMatching")->click();
    EXPECT_EQ(form->table().checkedCount(), 2);
}

}  // namespace
}  // namespace varnel::test
