/*
 * Tests the list's context menu, the window's keyboard shortcuts, the count texts and the tooltips
 * of cut-off cells and headings. Input goes in as mouse clicks, key presses and events sent to the
 * widgets, and the effect is read from the table, the model's signals or the open popup. The
 * helpers find a menu as Qt's active popup, so a test closes one before it opens the next. Tests
 * that check where the focus is first activate the window and wait for that.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QToolTip>

#include "app/criteria_dialog.h"
#include "app/form1_fixture.h"
#include "app/list_menu.h"
#include "app/list_texts.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

using ListMenuTest = Form1Test;

std::vector<bool> ticks(const CometTable& table) {
    std::vector<bool> out;
    for (const CometRow& row : table) {
        out.push_back(row.Checked());
    }
    return out;
}

// Copies the names, so a list taken before a command can be compared with one taken after it.
std::vector<std::string> names(const CometTable& table) {
    std::vector<std::string> out;
    for (const CometRow& row : table) {
        out.emplace_back(row.Text());
    }
    return out;
}

// The menu that is open, if any.
QMenu* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// `menu` must not be null, so the tests assert that first; `choose` makes that check itself. A
// text that matches no entry exactly adds a failure and gives null.
QAction* entry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
}

TEST(ListTexts, GroupsThousandsWithANarrowNoBreakSpace) {
    const std::string gap = "\u202F";
    const struct {
        std::int64_t count;
        std::string text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1" + gap + "000"},
        {1034, "1" + gap + "034"},
        {100000, "100" + gap + "000"},
        {1234567, "1" + gap + "234" + gap + "567"},
        {-1034, "-1" + gap + "034"},
    };
    // Digits are grouped in threes from the right, and a minus sign stays outside the groups: 999
    // has no gap, 1000 has one and 1234567 has two.
    for (const auto& c : cases) {
        EXPECT_EQ(list_texts::groupedCount(c.count), c.text) << c.count;
    }
    EXPECT_EQ(list_texts::countLine(1034, 12), "1" + gap + "034 comets, 12 ticked");
    EXPECT_EQ(list_texts::countLine(1, 0), "1 comet, 0 ticked");
    // The noun follows the total and the verb follows the number of matches, so 1 of 3 gives
    // "comets" with "matches", while 12 of 1034 gives "match".
    EXPECT_EQ(list_texts::matchLine(12, 1034), "12 of 1" + gap + "034 comets match");
    EXPECT_EQ(list_texts::matchLine(1, 3), "1 of 3 comets matches");
}

TEST_F(ListMenuTest, ARightClickOpensTheMenuWithTheCountsAndItsCommands) {
    openElementList(sampleElementList());
    clickCheckBox(1);
    QMenu* menu = rightClickLine(0);
    ASSERT_NE(menu, nullptr) << "a right click opens the list's menu";
    QStringList entries;
    for (QAction* action : menu->actions()) {
        // Separators are actions too and would put extra texts between the commands.
        if (!action->isSeparator()) {
            entries << action->text();
        }
    }
    EXPECT_EQ(
        entries,
        (QStringList{"3 comets, 1 ticked", "Tick all", "Untick all", "Tick by criteria\u2026",
                     "Tick the comets of a Varnel file\u2026", "Plan of the coming nights\u2026",
                     "Set a place in Tick by criteria\u2026 first"}));
    EXPECT_FALSE(menu->actions().front()->isEnabled()) << "the count line is no command";
    EXPECT_EQ(entry(menu, "Tick by criteria\u2026")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_F));
    menu->close();

    // The counts are those of the moment the menu opens.
    CometTable more;
    // Added to the 3 rows with 1 tick already there, 1031 rows with 11 ticks make 1034 comets and
    // 12 ticked.
    for (int i = 0; i < 1031; ++i) {
        fillRow(more.Add(), "C/2020 X" + std::to_string(i), {}, i < 11);
    }
    ASSERT_TRUE(form->listModel().appendRows(std::move(more)));
    menu = rightClickLine(2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().front()->text(), QString::fromUtf8("1\u202F034 comets, 12 ticked"));
    menu->close();
}

TEST_F(ListMenuTest, TickAllAndUntickAllChangeOnlyTheTicksWithOneNotice) {
    openElementList(sampleElementList() + sampleElementList());
    // One row is ticked beforehand, so "Tick all" starts from a mixed list and must leave row 4
    // ticked rather than toggle it.
    clickCheckBox(4);
    const std::vector<std::string> namesBefore = names(form->table());
    // The spies start after the click on row 4, whose own change would otherwise be counted with
    // the menu's.
    QSignalSpy changes(&form->listModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&form->listModel(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(&form->listModel(), &QAbstractItemModel::rowsMoved);

    choose(rightClickLine(0), "Tick all");
    EXPECT_EQ(ticks(form->table()), std::vector<bool>(6, true));
    ASSERT_EQ(changes.size(), 1) << "one notice for the whole change";
    // The signal carries the first index, the last index and the changed roles: rows 0 to 5 in one
    // range, with the check state alone.
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), 5);
    EXPECT_EQ(changes[0][2].value<QList<int>>(), QList<int>{Qt::CheckStateRole});

    QMenu* menu = rightClickLine(3);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(entry(menu, "Tick all")->isEnabled()) << "all are ticked already";
    choose(menu, "Untick all");
    EXPECT_EQ(ticks(form->table()), std::vector<bool>(6, false));
    EXPECT_EQ(changes.size(), 2);

    menu = rightClickLine(3);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(entry(menu, "Untick all")->isEnabled()) << "none is ticked";
    menu->close();
    EXPECT_EQ(names(form->table()), namesBefore) << "rows and their order stay";
    // Neither count can be negative, so a sum of 0 means no reset and no move: the ticks changed
    // in place.
    EXPECT_EQ(resets.size() + moves.size(), 0);
}

TEST_F(ListMenuTest, TheMenuKeyAndShiftF10OpenItOnceWhenTheListHasTheFocus) {
    openElementList(sampleElementList());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    list()->setFocus();
    // A current line is set so that the expected place of a menu opened by key is known.
    list()->setCurrentIndex(list()->model()->index(1, 0));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& k : keys) {
        QTest::keyClick(list(), k.key, k.modifiers);
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr) << k.key;
        // Opened from the keyboard, it opens at the current line.
        const QRect line = list()->visualRect(list()->currentIndex());
        // The menu may open just under the line. `contains` leaves out a point one pixel below the
        // rectangle, so the bottom edge is extended by 2 pixels.
        EXPECT_TRUE(QRect(list()->viewport()->mapToGlobal(line.topLeft()), line.size())
                        .adjusted(0, 0, 0, 2)
                        .contains(menu->pos()))
            << k.key;
        // The menu event some window systems send after the key opens no second menu.
        QContextMenuEvent afterKey(QContextMenuEvent::Keyboard, {1, 1},
                                   list()->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(list()->viewport(), &afterKey);
        EXPECT_EQ(openMenu(), menu);
        EXPECT_EQ(menu->pos(), openMenu()->pos());
        // Esc closes the menu, so the next key starts with none open.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(openMenu(), nullptr);
    }
    EXPECT_TRUE(list()->hasFocus()) << "Esc gives the focus back to the list";
}

TEST_F(ListMenuTest, ChoosingAnEntryFromTheKeyboardRunsIt) {
    openElementList(sampleElementList());
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Menu);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The count line cannot be chosen: the first Down goes to "Tick all".
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    // An open leaves the three sample rows unticked, so 3 ticks come from the chosen entry.
    EXPECT_EQ(form->table().checkedCount(), 3);
}

TEST_F(ListMenuTest, CtrlFOpensTheCriteriaWhereverTheFocusIsInTheWindow) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The focus starts on a button, outside the list, so the shortcut is shown to work for the
    // window and not just for the list.
    ASSERT_EQ(QApplication::focusWidget(), button("cmdOpenVRNL"));
    QTest::keyClick(button("cmdOpenVRNL"), Qt::Key_F, Qt::ControlModifier);
    auto* dialog = form->findChild<CriteriaDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal()) << "the visibility dialogs stay in reach";
    EXPECT_EQ(dialog->windowTitle(), "Tick by criteria");
    dialog->close();
}

TEST_F(ListMenuTest, CtrlQAndCtrlWCloseTheWindow) {
    for (Qt::Key key : {Qt::Key_Q, Qt::Key_W}) {
        // Closing hides the window and the fixture still owns it, so the second round can show it
        // again.
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        EXPECT_FALSE(form->isVisible()) << key;
    }
    EXPECT_TRUE(script->requests.empty() && script->warnings.empty()) << "nothing asked";
}

TEST_F(ListMenuTest, AfterAnOpenTheListHasTheFocusSoCtrlASpaceTicksEverything) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    script->cancel();
    press("cmdOpenSMP");
    EXPECT_EQ(QApplication::focusWidget(), button("cmdOpenSMP")) << "a cancel fills nothing";

    openElementList(sampleElementList());
    EXPECT_EQ(QApplication::focusWidget(), list());
    // Ctrl+A selects the lines and Space then toggles the checks of the selected ones; both go to
    // whichever widget has the focus, as a person's keys would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(form->table().checkedCount(), 3);

    const std::string path = dir.file("Varnel Comets");
    writeBytes(path, cometFileOf(sampleElementList()));
    // The first open left the focus in the list. Moving it away keeps the check below from passing
    // on that leftover.
    button("cmdOpenVRNL")->setFocus();
    script->choose(path);
    press("cmdOpenVRNL");
    EXPECT_EQ(QApplication::focusWidget(), list()) << "after \"Open Varnel File\" too";
}

// The tooltip a person would see resting the mouse at `at` in `widget`. A widget with
// nothing to show ignores the event (a tooltip shown before fades out only after a while).
QString toolTipAt(QWidget* widget, const QPoint& at) {
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(ListMenuTest, ACutOffCellShowsItsWholeTextAsATooltip) {
    CometTable rows;
    const std::string longName = "C/2023 A3 Tsuchinshan-ATLAS, a name far wider than its column";
    fillRow(rows.Add(), longName, {"2024", "9", "27.7", "1.0001", "0.391"}, false);
    fillRow(rows.Add(), "1P/Halley", {"2061"}, false);
    ASSERT_TRUE(form->listModel().appendRows(std::move(rows)));
    CometListView* view = list();
    // Worked out at each call, so it follows the column widths that the test changes.
    const auto cellCentre = [view](int row, int column) {
        return view->visualRect(view->model()->index(row, column)).center();
    };
    EXPECT_EQ(toolTipAt(view->viewport(), cellCentre(0, 0)), QString::fromStdString(longName));
    EXPECT_EQ(toolTipAt(view->viewport(), cellCentre(1, 0)), QString()) << "short: no tooltip";
    EXPECT_EQ(toolTipAt(view->viewport(), cellCentre(1, 1)), QString());

    // A column made narrow by hand cuts its cells off, and they show in the tooltip.
    view->setColumnWidth(4, 12);
    // The name takes column 0, so "1.0001", the fourth cell given, is in column 4.
    EXPECT_EQ(toolTipAt(view->viewport(), cellCentre(0, 4)), "1.0001");
    view->setColumnWidth(4, 300);
    EXPECT_EQ(toolTipAt(view->viewport(), cellCentre(0, 4)), QString());
}

TEST_F(ListMenuTest, ACutOffHeadingShowsItsWholeTextAsATooltip) {
    QHeaderView* heading = list()->header();
    const auto headingCentre = [heading](int column) {
        // The section's position is relative to the viewport, as is the point that `toolTipAt`
        // takes. Half the width is added to reach the middle: 10 pixels at a width of 20.
        return QPoint(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                      heading->height() / 2);
    };
    EXPECT_EQ(toolTipAt(heading->viewport(), headingCentre(0)), QString()) << "Name fits";
    list()->setColumnWidth(4, 20);
    EXPECT_EQ(toolTipAt(heading->viewport(), headingCentre(4)), "Eccentricity");
    list()->setColumnWidth(4, 300);
    EXPECT_EQ(toolTipAt(heading->viewport(), headingCentre(4)), QString());
}

}  // namespace
}  // namespace varnel::test
