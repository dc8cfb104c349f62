/*
 * Drives the criteria dialog and the command that ticks a file's comets with simulated keys and
 * clicks, then reads the outcome from the table, the dialog's labels and the scripted file dialogs
 * and messages. The fixture opens the same three comets before each of its tests, so ticks and
 * counts are compared with known rows. Two plain tests at the end work without the fixture: one
 * turns dialog fields into criteria, the other checks the wording of the message about a file's
 * comets.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimeZone>

#include "app/criteria_dialog.h"
#include "app/form1_fixture.h"
#include "app/list_texts.h"
#include "cometfile/comet_writer.h"
#include "ephemeris/time_scales.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

// The sample list: Vaisala (perihelion 2028-09-13, q 1.28 AU, H 13.5), Hale-Bopp
// (1997-03-29, 0.93 AU, H -2) and Lagerkvist (2026-06-16.116, 2.59 AU, H 11.5).
class Choosing : public Form1Test {
  protected:
    Choosing() { openElementList(sampleElementList()); }

    static constexpr const char* tickByCriteria = "Tick by criteria\u2026";
    static constexpr const char* tickCometsOfFile = "Tick the comets of a Varnel file\u2026";

    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. A missing dialog comes back as null, and each test checks for
    // that before going on.
    CriteriaDialog* openCriteria() {
        QTest::keyClick(list(), Qt::Key_F, Qt::ControlModifier);
        auto* dialog = form->findChild<CriteriaDialog*>();
        EXPECT_NE(dialog, nullptr) << "Ctrl+F opens the criteria";
        return dialog;
    }
    // Finds a child by object name and type. Derived classes count too, which is why click can ask
    // for a QAbstractButton and get a check box.
    template <typename Field>
    static Field* field(CriteriaDialog* dialog, const char* name) {
        auto* found = dialog->findChild<Field*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Clicks a button, or a check box on its box (its caption may not reach the middle).
    static void click(CriteriaDialog* dialog, const char* name) {
        auto* button = field<QAbstractButton>(dialog, name);
        // A check box 20 high and 200 wide is clicked at (10, 10) rather than at (100, 10).
        const QPoint at = qobject_cast<QCheckBox*>(button) != nullptr
                              ? QPoint(button->height() / 2, button->height() / 2)
                              : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    // Replaces a field's text as a person types it.
    static void type(QWidget* field, const QString& text) {
        // Selecting everything first makes the first typed key replace the old text instead of
        // adding to it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    static std::string matchLine(CriteriaDialog* dialog) {
        return field<QLabel>(dialog, "matchLine")->text().toStdString();
    }

    // One entry for each row in table order, so a single comparison also shows a row that was
    // ticked by mistake or a row too many.
    std::vector<bool> ticks() const {
        std::vector<bool> out;
        for (const CometRow& row : form->table()) {
            out.push_back(row.Checked());
        }
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const CometRow& row : form->table()) {
            out.emplace_back(row.Text());
        }
        return out;
    }
};

TEST_F(Choosing, TheCriteriaTickAndUntickTheMatchingCometsAndNothingElse) {
    const std::vector<std::string> namesBefore = names();
    choose(rightClickLine(0), tickByCriteria);
    auto* dialog = form->findChild<CriteriaDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(matchLine(dialog), "3 of 3 comets match") << "no criterion: every comet";
    EXPECT_FALSE(field<QDoubleSpinBox>(dialog, "maxAbsoluteMagnitude")->isEnabled());

    click(dialog, "maxAbsoluteMagnitudeOn");
    auto* magnitude = field<QDoubleSpinBox>(dialog, "maxAbsoluteMagnitude");
    EXPECT_TRUE(magnitude->isEnabled());
    // Hale-Bopp at -2 and Lagerkvist at 11.5 lie within 12.5; Vaisala at 13.5 does not.
    type(magnitude, "12.5");
    EXPECT_EQ(matchLine(dialog), "2 of 3 comets match");

    // Made after the criterion is typed, so it counts only the notices of the clicks that follow.
    // Two rows change on the first one.
    QSignalSpy changes(&form->listModel(), &QAbstractItemModel::dataChanged);
    click(dialog, "tickMatching");
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(changes.size(), 1) << "one notice for the whole change";

    // A second criterion narrows the choice; Untick matching unticks only that comet.
    click(dialog, "nameOn");
    // The capitals show that the name is matched whatever its case, as the list has "Hale-Bopp".
    type(field<QLineEdit>(dialog, "name"), "BOPP");
    EXPECT_EQ(matchLine(dialog), "1 of 3 comets matches");
    click(dialog, "untickMatching");
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(names(), namesBefore) << "rows and their order stay";

    click(dialog, "close");
    EXPECT_FALSE(dialog->isVisible());
    // Asked of the form once the dialog is closed, so the values must be kept outside the dialog's
    // own fields.
    EXPECT_EQ(form->criteria().name, "BOPP");
    EXPECT_EQ(form->criteria().maxAbsoluteMagnitude, 12.5);
}

TEST_F(Choosing, TheCriteriaLastForTheWindowsLife) {
    CriteriaDialog* dialog = openCriteria();
    ASSERT_NE(dialog, nullptr);
    click(dialog, "maxQOn");
    type(field<QDoubleSpinBox>(dialog, "maxQ"), "1.5");
    // The moment the dialog starts with is not set by this test, so it is noted here and compared
    // with what the second dialog shows.
    const QDateTime moment = field<QDateTimeEdit>(dialog, "moment")->dateTime();
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Carries out any deletion the close left waiting. Otherwise the next search could find the
    // old dialog, whose fields would prove nothing about what was remembered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dialog = openCriteria();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(field<QCheckBox>(dialog, "maxQOn")->isChecked());
    EXPECT_EQ(field<QDoubleSpinBox>(dialog, "maxQ")->value(), 1.5);
    EXPECT_EQ(field<QDateTimeEdit>(dialog, "moment")->dateTime(), moment);
    EXPECT_FALSE(field<QCheckBox>(dialog, "nameOn")->isChecked());
    EXPECT_EQ(matchLine(dialog), "2 of 3 comets match") << "Vaisala and Hale-Bopp";
    dialog->close();
}

TEST_F(Choosing, PerihelionDatesIncludeBothDaysWhateverTheHour) {
    CriteriaDialog* dialog = openCriteria();
    ASSERT_NE(dialog, nullptr);
    click(dialog, "perihelionFromOn");
    click(dialog, "perihelionToOn");
    // Lagerkvist passes perihelion at day 16.116, so a range of that single day holds it, while
    // one that starts on the 17th or ends on the 15th does not. A range whose ends are the wrong
    // way round matches nothing; the ends are not swapped.
    const struct {
        QDate from, to;
        const char* line;
    } cases[] = {
        {{2026, 6, 16}, {2026, 6, 16}, "1 of 3 comets matches"},  // Lagerkvist at 2.8 h
        {{2026, 6, 17}, {2030, 1, 1}, "1 of 3 comets matches"},   // Vaisala
        {{1990, 1, 1}, {2026, 6, 15}, "1 of 3 comets matches"},   // Hale-Bopp
        {{1990, 1, 1}, {2030, 1, 1}, "3 of 3 comets match"},
        {{2030, 1, 1}, {1990, 1, 1}, "0 of 3 comets match"},
    };
    // The line is read only after both dates are set, since between the two calls the range mixes
    // this case with the one before.
    for (const auto& c : cases) {
        field<QDateEdit>(dialog, "perihelionFrom")->setDate(c.from);
        field<QDateEdit>(dialog, "perihelionTo")->setDate(c.to);
        EXPECT_EQ(matchLine(dialog), c.line) << c.from.toString(Qt::ISODate).toStdString();
    }
    dialog->close();
}

TEST_F(Choosing, TheEstimatedMagnitudeIsJudgedAtTheMomentAndUnusableCellsAreNamed) {
    CometTable odd;
    // The ninth cell, the magnitude, is no number, so the brightness of this comet cannot be
    // estimated.
    fillRow(odd.Add(), "C/2099 Z9 Nonumber", {"2099", "1", "1", "0.5", "1", "1", "1", "1", "x"},
            false);
    ASSERT_TRUE(form->listModel().appendRows(std::move(odd)));
    CriteriaDialog* dialog = openCriteria();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(field<QDateTimeEdit>(dialog, "moment")->isEnabled()) << "no criterion needs it";
    click(dialog, "brighterThanOn");
    EXPECT_TRUE(field<QDateTimeEdit>(dialog, "moment")->isEnabled());
    type(field<QDoubleSpinBox>(dialog, "brighterThan"), "5");

    // A few days after its perihelion Hale-Bopp shone at about magnitude -1; the others
    // were far fainter. Today it is a faint object some 50 AU away.
    auto* moment = field<QDateTimeEdit>(dialog, "moment");
    moment->setDateTime(QDateTime(QDate(1997, 4, 1), QTime(20, 0)));
    EXPECT_EQ(matchLine(dialog), "1 of 4 comets matches");
    click(dialog, "tickMatching");
    // The odd comet is the fourth row and stays unticked: a comet that cannot be judged does not
    // count as a match.
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, false, false}));
    // Only the moment changes here, so the count must follow that field as well as the criteria.
    moment->setDateTime(QDateTime(QDate(2026, 12, 18), QTime(20, 0)));
    EXPECT_EQ(matchLine(dialog), "0 of 4 comets match");

    auto* unjudged = field<QLabel>(dialog, "unjudgedLine");
    EXPECT_FALSE(unjudged->isHidden());
    EXPECT_TRUE(unjudged->text().contains("C/2099 Z9 Nonumber")) << unjudged->text().toStdString();
    // A second click on the same box takes the criterion away again.
    click(dialog, "brighterThanOn");
    EXPECT_TRUE(unjudged->isHidden()) << "without the criterion every comet can be judged";
    dialog->close();
}

TEST_F(Choosing, TheCriteriaJudgeTheListAsItIsAfterItsRowsChange) {
    // In early April 1997 Hale-Bopp, near magnitude -1, was the one comet brighter than 5.
    const auto matchesNow = [this] {
        // A new dialog is opened for each count and deleted afterwards, so the line comes from the
        // rows as they are now and a later search cannot find a closed dialog.
        form->tickByCriteria();
        auto* dialog = form->findChild<CriteriaDialog*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) {
            // Spelled as std::string because the lambda's return type is deduced, and both returns
            // must agree.
            return std::string();
        }
        std::string line = matchLine(dialog);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return line;
    };
    CriteriaDialog* dialog = openCriteria();
    ASSERT_NE(dialog, nullptr);
    click(dialog, "brighterThanOn");
    type(field<QDoubleSpinBox>(dialog, "brighterThan"), "5");
    field<QDateTimeEdit>(dialog, "moment")->setDateTime(QDateTime(QDate(1997, 4, 1), QTime(20, 0)));
    EXPECT_EQ(matchLine(dialog), "1 of 3 comets matches");
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same three names, but a Hale-Bopp a thousand times fainter.
    std::string fainter;
    // Each comet is taken by value, so the changed magnitude stays in this loop.
    for (ElementValues comet : sampleComets()) {
        if (comet.name.starts_with("C/1995 O1")) {
            // From -2 to 5.5 is 7.5 magnitudes, a factor of 100 to the power 1.5, or 1000. The
            // estimate near -1 becomes about 6.5, which is no longer brighter than 5.
            comet.magnitude = "5.5";
        }
        fainter += elementLine(comet) + "\n";
    }
    openElementList(fainter);
    EXPECT_EQ(matchesNow(), "0 of 3 comets match");

    openElementList(sampleElementList());
    EXPECT_EQ(matchesNow(), "1 of 3 comets matches");
    // The same three comets follow a second time, so the list now holds two bright Hale-Bopps, at
    // rows 1 and 4 counted from 0.
    ASSERT_TRUE(form->listModel().appendRows(tickedSampleTable()));
    EXPECT_EQ(matchesNow(), "2 of 6 comets match");

    // F2 renames the comet; its orbit stays, and the name criterion reads the new name.
    dialog = openCriteria();
    ASSERT_NE(dialog, nullptr);
    click(dialog, "nameOn");
    type(field<QLineEdit>(dialog, "name"), "hale");
    EXPECT_EQ(matchLine(dialog), "2 of 6 comets match");
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list needs the focus and a current row before F2 can open an editor there. Row 4,
    // counted from 0, is the second Hale-Bopp.
    list()->setFocus();
    list()->setCurrentIndex(form->listModel().index(4, 0));
    QTest::keyClick(list(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(list()->indexWidget(list()->currentIndex()));
    ASSERT_NE(editor, nullptr);
    type(editor, "C/1995 O1 Renamed");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor hands its text over queued
    ASSERT_EQ(names()[4], "C/1995 O1 Renamed");
    // Both criteria are still on. The renamed comet is as bright as before but no longer contains
    // "hale", which leaves the first one.
    EXPECT_EQ(matchesNow(), "1 of 6 comets matches");
}

// A comet file of comets by these names.
std::string cometFileNamed(const std::vector<std::string>& cometNames) {
    // The comets differ in nothing but their names, since the names alone decide what the command
    // ticks.
    CometTable table;
    for (const std::string& name : cometNames) {
        fillRow(table.Add(), name,
                {"2007", "1", "12.5", "0.5", "1.25", "10", "20", "30", "5.5", "4"}, true);
    }
    return encodeCometFile(table).bytes;
}

TEST_F(Choosing, TheCometsOfAVarnelFileAreTickedByTheirDesignations) {
    CometTable more;
    // Shares its designation with a row already in the list, so one comet of the file has two rows
    // to tick.
    fillRow(more.Add(), "C/1995 O1 Hale-Bopp", {}, false);  // a second download's row
    ASSERT_TRUE(form->listModel().appendRows(std::move(more)));
    const std::vector<std::string> namesBefore = names();
    const FileNumber slotBefore = form->fileNumberSlot();

    // Names cut to 21 bytes, or changed since: the designation finds them.
    const std::string path = dir.file("Varnel Comets");
    writeBytes(path, cometFileNamed({"C/1995 O1 Hale-Bopp (n", "P/1996 R2", "2P/Encke"}));
    script->choose(path);
    QSignalSpy changes(&form->listModel(), &QAbstractItemModel::dataChanged);
    choose(rightClickLine(1), tickCometsOfFile);

    // The first request came from opening the sample list in the fixture, the second from the
    // command under test. The third, made below, is that of the open command, and the second must
    // equal it in everything compared.
    ASSERT_EQ(script->requests.size(), 2u);
    const FileDialogRequest asked = script->requests[1];
    const FileDialogRequest opened = script->requests[0];
    // The open command is run only for its request. Cancelling it keeps the list and its ticks for
    // the checks that follow.
    script->cancel();
    press("cmdOpenVRNL");
    const FileDialogRequest openVarnel = script->requests[2];
    EXPECT_EQ(asked.kind, openVarnel.kind);
    EXPECT_EQ(asked.title, "Open Varnel Comet File");
    EXPECT_EQ(asked.filter, openVarnel.filter);
    EXPECT_EQ(asked.flags, openVarnel.flags);
    EXPECT_EQ(asked.initialFileName, openVarnel.initialFileName);
    EXPECT_NE(asked.title, opened.title);

    // C/1995 O1 ticks rows 1 and 3 and P/1996 R2 ticks row 2, counted from 0; 2P/Encke finds no
    // row.
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(names(), namesBefore);
    EXPECT_TRUE(script->warnings.empty());
    // The message counts comets of the file, not rows: two of its three designations were found,
    // although three rows were ticked.
    EXPECT_EQ(script->informations,
              std::vector<std::string>{"2 of the 3 comets of \"Varnel Comets\" are in the list "
                                       "and ticked.\n\nNot in the list: 2P/Encke."});
    // The command must leave the form's numbered files as they were: the slot is unchanged and
    // neither number 1 nor number 2 is left open.
    EXPECT_EQ(form->fileNumberSlot(), slotBefore);
    EXPECT_FALSE(form->numberedFiles().isOpen(1) || form->numberedFiles().isOpen(2));
}

TEST_F(Choosing, ADamagedMissingOrWrongVarnelFileWarnsAsOpenVarnelFileDoesAndTicksNothing) {
    std::string damaged = cometFileNamed({"C/1995 O1"});
    damaged[0] = 5;  // announces five comets
    const std::string damagedPath = dir.file("damaged");
    writeBytes(damagedPath, damaged);
    const std::string emptyPath = dir.file("empty");
    writeBytes(emptyPath, "");
    const std::string listPath = dir.file("list.txt");
    writeBytes(listPath, sampleElementList());
    // The empty file belongs here: it brings a warning, not the message for a file that holds no
    // comets.
    for (const std::string& path : {damagedPath, emptyPath, listPath, dir.file("missing")}) {
        script->warnings.clear();
        script->choose(path);
        choose(rightClickLine(0), tickCometsOfFile);
        EXPECT_EQ(form->table().checkedCount(), 0) << path;
        EXPECT_TRUE(script->informations.empty()) << path;
        ASSERT_EQ(script->warnings.size(), 1u) << path;
        // Kept so that the open command, given the same path, can be held to the very same text.
        // The wording itself is not fixed here.
        const std::string warning = script->warnings[0];

        script->warnings.clear();
        script->choose(path);
        press("cmdOpenVRNL");
        EXPECT_EQ(script->warnings, std::vector<std::string>{warning}) << path;
        // Puts the sample rows back for the next path, whatever the open command did to the table.
        openElementList(sampleElementList());
    }
    script->warnings.clear();
    script->cancel();
    choose(rightClickLine(0), tickCometsOfFile);
    EXPECT_EQ(form->table().checkedCount(), 0);
    EXPECT_TRUE(script->warnings.empty() && script->informations.empty())
        << "a cancel says nothing";
}

TEST(ChosenCriteria, TakeOnlyTheTickedBoxesAndTheMomentAsUtc) {
    CriteriaFields fields;
    fields.name = "Encke";  // kept, but its box is not ticked
    fields.perihelionToOn = true;
    fields.perihelionTo = QDate(2026, 6, 30);
    fields.maxQOn = true;
    fields.maxQ = 1.25;
    fields.minElongationOn = true;
    fields.minElongation = 45;
    // Half past two in the morning on a clock two hours ahead is half past midnight UTC.
    fields.moment = QDateTime(QDate(2026, 6, 30), QTime(2, 30), QTimeZone(2 * 3600));

    const ChosenCriteria chosen = chosenCriteria(fields);
    const Criteria& c = chosen.criteria;
    // Every field whose box is not ticked must stay unset, the name included, although it has a
    // text.
    EXPECT_FALSE(c.nameContains || c.perihelionFrom || c.maxAbsoluteMagnitude ||
                 c.maxEstimatedMagnitude || c.sameCometsAs);
    // An ASSERT, because the lines below read these optional values and may not do so when one is
    // empty.
    ASSERT_TRUE(c.perihelionTo && c.maxPerihelionDistance && c.minElongation);
    EXPECT_EQ(*c.perihelionTo, (CalendarMoment{2026, 6, 30}));
    EXPECT_EQ(*c.maxPerihelionDistance, 1.25);
    EXPECT_EQ(*c.minElongation, 45);
    EXPECT_EQ(chosen.momentTt, julianDateTtFromUtc({2026, 6, 30, 0, 30, 0}).value());

    // The perihelion date and distance are still chosen, but neither depends on a moment, so 0
    // stands for none.
    fields.minElongationOn = false;
    EXPECT_EQ(chosenCriteria(fields).momentTt, 0) << "no criterion needs the moment";
}

TEST(ListTexts, TheCometsOfAFileAreCountedAndTheMissingOnesNamedUpToALimit) {
    const std::vector<std::string> twelve = {"A", "B", "C", "D", "E", "F",
                                             "G", "H", "I", "J", "K", "L"};
    // The found comets are the total less the missing ones: 13 less 12 leaves 1, which takes "is"
    // rather than "are". The limit passed below is 10, so of twelve missing names A to J are
    // written out and the other two only counted.
    const struct {
        std::size_t comets;
        std::vector<std::string> missing;
        std::string text;
    } cases[] = {
        {0, {}, "The file \"V\" holds no comets, so none was ticked."},
        {1, {}, "The comet of \"V\" is in the list and ticked."},
        {1,
         {"A"},
         "The comet of \"V\" is not in the list, so none was ticked.\n\n"
         "Not in the list: A."},
        {4, {}, "All 4 comets of \"V\" are in the list and ticked."},
        {4, {"B"}, "3 of the 4 comets of \"V\" are in the list and ticked.\n\nNot in the list: B."},
        {13, twelve,
         "1 of the 13 comets of \"V\" is in the list and ticked.\n\n"
         "Not in the list: A, B, C, D, E, F, G, H, I, J and 2 more."},
        {12, twelve,
         "None of the 12 comets of \"V\" is in the list, so none was ticked.\n\n"
         "Not in the list: A, B, C, D, E, F, G, H, I, J and 2 more."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list_texts::cometsOfFileTicked("V", c.comets, c.missing, 10), c.text);
    }
}

}  // namespace
}  // namespace varnel::test
