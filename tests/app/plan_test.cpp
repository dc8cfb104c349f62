// "Plan of the coming nights…": its rows and cells are varnel-comets plan's for the same
// place, sky and nights; it ticks exactly its comets and saves plan's calendar.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <map>
#include <set>

#include "app/criteria_dialog.h"
#include "app/form1_fixture.h"
#include "app/list_menu.h"
#include "app/plan_dialog.h"
#include "app/plan_of_nights.h"
#include "cli/listed_comets.h"
#include "cli/varnel_comets.h"
#include "ephemeris/time_scales.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

// The command's half of the comparison. The telescope here is the one setPlace() types into the
// criteria dialog, 67 for the magnification and 200 for the aperture, so a change on one side
// needs the same change on the other, or the two plans are judged by different limits.
const std::vector<std::string> munichNights = {"--place",      "48.14,11.58,520", "--night",
                                               "2026-12-19",   "--nights",        "10",
                                               "--instrument", "67x200"};

// Opens the list of five comets but sets no place, since the first test looks at the menu before
// there is one. A test then calls setPlace() and openPlan(), in that order, and compares the
// dialog with what plan() runs for the same list.
class Plan : public Form1Test {
  protected:
    Plan() { openElementList(fiveComets()); }

    // Munich, ten nights from 2026-12-19, a 67 x 200 telescope.
    void setPlace() {
        CriteriaDialog* dialog = openCriteriaAtMunich();
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QDoubleSpinBox*>("magnification")->setValue(67);
        dialog->findChild<QDoubleSpinBox*>("aperture")->setValue(200);
        dialog->close();
        // Carries out now any deletion that closing the dialog has posted, as no event loop runs
        // here that would do it before the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns the dialog once its plan is there, or null with a failure recorded, so callers
    // assert on it before use. The signal is waited for only while judging() holds: a plan already
    // shown would not send it again, and the wait would run its full minute and fail.
    PlanDialog* openPlan() {
        form->showPlan();
        PlanDialog* dialog = form->planOfNights().dialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr && dialog->judging()) {
            QSignalSpy shown(dialog, &PlanDialog::planShown);
            EXPECT_TRUE(shown.wait(60'000));
        }
        return dialog;
    }
    // Runs the command with the shared arguments first, then the caller's own, such as the format,
    // and the list's file last.
    ProcessResult plan(std::vector<std::string> more) const {
        std::vector<std::string> args = {"plan"};
        args.insert(args.end(), munichNights.begin(), munichNights.end());
        args.insert(args.end(), more.begin(), more.end());
        args.push_back(dir.file("Soft01Cmt.txt"));
        return comets(args);
    }
};

// Writes a minute the way plan prints it, as in 2026-12-19T16:05Z. The conversion stays in UTC
// throughout, so the tester's time zone does not shift it; the Z is added by hand because the
// format string yields only the date and time.
std::string minuteText(UtMinute minute) {
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(
        unixMillisecondsOf(julianDateOfMinute(minute)), QTimeZone::utc());
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm")).toStdString() + "Z";
}

// The figures are compared as text, so the dialog's full values must first be rounded to plan's
// three decimals. QString::number() writes a point whatever the default locale is.
std::string threeDecimals(double value) {
    return QString::number(value, 'f', 3).toStdString();
}

// Compares both sides as maps from comet and night to the cells' text, so the order of plan's
// lines does not matter there; the order of the dialog's rows is checked separately, by best
// margin. The last part goes through the list's ticks.
TEST_F(Plan, ItsRowsAndCellsArePlansAndItTicksExactlyThoseComets) {
    QMenu* menu = rightClickLine(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(form->listMenu().plan()->isEnabled()) << "no place yet";
    menu->close();
    setPlace();
    menu = rightClickLine(0);
    EXPECT_TRUE(form->listMenu().plan()->isEnabled());
    menu->close();

    PlanDialog* dialog = openPlan();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->isSizeGripEnabled());
    const PlanShown* shown = dialog->plan();
    ASSERT_NE(shown, nullptr);

    // plan's rows, by comet and night: from, until, best time and the figures at it.
    const ProcessResult run = plan({"--format", "tsv"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> expected;
    std::map<std::string, double> bestMargin;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_GT(lines.size(), 1U);
    const std::vector<std::string> headings = fieldsOf(lines[0]);
    // The cells below are taken by position, so this heading guards the numbering: were a column
    // added or moved before it, the test would stop here rather than compare the wrong figures.
    ASSERT_EQ(headings[11], "Margin");
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> cells = fieldsOf(lines[k]);
        // The key is the comet's name, then the night. The six values stand in the same order as
        // those put together from the dialog below: from, until, best time, seen magnitude,
        // limiting magnitude, margin.
        expected[{cells[1], cells[0]}] = {cells[2], cells[3],  cells[5],
                                          cells[8], cells[10], cells[11]};
        const double margin = parseReal(cells[11]).value;
        // Keeps the largest margin of a comet over its nights: margins of 0.4 and then 1.2 leave
        // 1.2. The right side of an assignment is evaluated first, so count() is asked before the
        // left side's operator[] creates the entry. Otherwise a new entry's 0 would take the place
        // of -99 and hide margins that are all negative.
        bestMargin[cells[1]] =
            std::max(bestMargin.count(cells[1]) ? bestMargin[cells[1]] : -99, margin);
    }
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> inDialog;
    std::vector<std::string> rowNames;
    for (std::size_t row = 0; row < shown->plans.size(); ++row) {
        // names and plans run in parallel: the name at a row belongs to the plan at the same row.
        const CometPlan& comet = shown->plans[row];
        rowNames.push_back(shown->names[row]);
        for (const DetectableWindow& w : comet.windows) {
            const CivilDate d = dateOf(w.night);
            const std::string night =
                QDate(d.year, d.month, d.day).toString(Qt::ISODate).toStdString();
            inDialog[{shown->names[row], night}] = {minuteText(w.from),
                                                    minuteText(w.until),
                                                    minuteText(w.best),
                                                    threeDecimals(w.seenMagnitude),
                                                    threeDecimals(w.limitingMagnitude),
                                                    threeDecimals(w.margin)};
            // The chart's columns count nights from the first one, which is 0: with a plan from
            // 2026-12-19, the night of 2026-12-21 is column 2.
            EXPECT_NE(dialog->chart()->windowAt(row, w.night.day - shown->first.day), nullptr);
        }
    }
    // Equality of the whole maps fails on a window that only one side has, as well as on a cell
    // that differs.
    EXPECT_EQ(inDialog, expected);
    // One row a comet, the best margin first.
    ASSERT_EQ(rowNames.size(), bestMargin.size());
    EXPECT_GE(rowNames.size(), 2U) << "the telescope shows more than one comet";
    for (std::size_t row = 1; row < rowNames.size(); ++row) {
        // Equal margins may stand in either order.
        EXPECT_GE(bestMargin[rowNames[row - 1]], bestMargin[rowNames[row]]);
    }
    // A cell's hover text names its window.
    const CometPlan& top = shown->plans.front();
    const QString hover =
        dialog->chart()->cellText(0, top.windows.front().night.day - shown->first.day);
    EXPECT_TRUE(hover.contains(QStringLiteral("Best "))) << hover.toStdString();
    EXPECT_TRUE(hover.contains(QStringLiteral("limit "))) << hover.toStdString();

    // "Tick these comets" ticks the planned ones and leaves every other tick as it was.
    form->listModel().setAllChecked(false);
    // Finds a comet that the plan leaves out, the last such one in the table. The table's items
    // count from 1 and the model's rows from 0, hence r - 1.
    std::size_t other = 0;
    const std::set<std::string> planned(rowNames.begin(), rowNames.end());
    for (std::int32_t r = 1; r <= form->table().Count(); ++r) {
        if (planned.count(std::string(shownName(form->table().Item(r)->Text()))) == 0) {
            other = static_cast<std::size_t>(r - 1);
        }
    }
    form->listModel().setCheckedWhere(
        [other](int r) { return static_cast<std::size_t>(r) == other; }, true);
    QTest::mouseClick(dialog->findChild<QPushButton*>("tickPlanned"), Qt::LeftButton);
    for (std::int32_t r = 1; r <= form->table().Count(); ++r) {
        const CometRow& row = *form->table().Item(r);
        // Ticked must be the planned comets and the one ticked by hand, and no others: the loop
        // looks at every row, so a stray tick fails as well as a missing one.
        const bool want = planned.count(std::string(shownName(row.Text()))) > 0 ||
                          static_cast<std::size_t>(r - 1) == other;
        EXPECT_EQ(row.Checked(), want) << row.Text();
    }
}

// "Save as calendar…" writes plan --format ics, but for the minute each was made.
TEST_F(Plan, SavesTheCalendarThatPlanWrites) {
    setPlace();
    PlanDialog* dialog = openPlan();
    ASSERT_NE(dialog, nullptr);
    const std::string path = dir.file("comets.ics");
    // The answer to the file dialog has to be ready before the click that asks for it.
    script->choose(path);
    QTest::mouseClick(dialog->findChild<QPushButton*>("savePlan"), Qt::LeftButton);
    EXPECT_TRUE(script->warnings.empty());
    ASSERT_FALSE(script->requests.empty());
    EXPECT_EQ(script->requests.back().kind, FileDialogKind::save);
    const ProcessResult run = plan({"--format", "ics"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Drops the lines that begin with DTSTAMP, which give the time a calendar was made: the dialog
    // and the command write theirs at different moments. rfind() from position 0 finds the word
    // only at the line's start.
    const auto withoutStamps = [](const std::string& text) {
        std::string kept;
        for (const std::string& line : linesOf(text)) {
            if (line.rfind("DTSTAMP", 0) != 0) {
                kept += line + "\n";
            }
        }
        return kept;
    };
    const std::string saved = readBytes(path);
    // Without an event in the file, two empty calendars would agree and the comparison below would
    // prove nothing.
    EXPECT_NE(saved.find("BEGIN:VEVENT"), std::string::npos);
    EXPECT_EQ(withoutStamps(saved), withoutStamps(run.out));

    // A file that cannot be written is told of, and nothing is left in its place.
    script->choose(dir.file("no such folder/comets.ics"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("savePlan"), Qt::LeftButton);
    // No warning was there after the first save, so the single one counted here belongs to this
    // one.
    EXPECT_EQ(script->warnings.size(), 1U);
}

}  // namespace
}  // namespace varnel::test
