/*
 * Drives the comet list mostly through mouse and key events and checks the table behind it: ticks,
 * selection, name editing and appended rows. Each test first fills the model, by appendRows or
 * openElementList, then acts on the view and reads form->table() back. The view counts rows from 0
 * and Item() from 1, so view row r is Item(r + 1). Painting, the editor's handing over of its text
 * and the deletion of closed editors are queued, so the tests run the event queue before they rely
 * on them.
 */
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QToolTip>

#include "app/form1_fixture.h"
#include "app/name_editor.h"
#include "cometfile/name_codec.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

using CometList = Form1Test;

std::vector<bool> ticks(const CometTable& table) {
    std::vector<bool> out;
    for (const CometRow& row : table) {
        out.push_back(row.Checked());
    }
    return out;
}

// What a widget is asked to paint.
class PaintRecorder final : public QObject {
  public:
    // Recording starts with construction, so what was painted earlier is not counted.
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Regions are added up, since one change may be painted in several events.
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
};

TEST_F(CometList, TicksOverManyRowsRepaintTheLinesOnScreen) {
    CometTable rows;
    for (int i = 0; i < 500; ++i) {
        fillRow(rows.Add(), "C/2020 X" + std::to_string(i), {}, false);
    }
    ASSERT_TRUE(form->listModel().appendRows(std::move(rows)));
    const QAbstractItemModel& model = form->listModel();
    list()->scrollTo(model.index(250, 0), QAbstractItemView::PositionAtTop);
    // Paints the scrolled list before the recorder exists; otherwise that paint would cover the
    // lines and the test would pass without any repaint for the ticks.
    QCoreApplication::processEvents();

    // Ticks from far above the screen to far below it, every other line, in one change.
    PaintRecorder recorder(list()->viewport());
    form->listModel().setCheckedWhere([](int r) { return r >= 100 && r <= 400 && r % 2 == 0; },
                                      true);
    // The view only schedules its repaint, which happens here.
    QCoreApplication::processEvents();
    for (int r : {250, 252, 254}) {
        const QRect line = list()->visualRect(model.index(r, 0));
        // A line partly outside the viewport could never be painted whole, so the check after this
        // one needs it fully visible.
        ASSERT_TRUE(list()->viewport()->rect().contains(line)) << r;
        EXPECT_TRUE(recorder.painted.contains(line)) << "line " << r << " repainted";
    }
}

TEST_F(CometList, AClickInACheckBoxTicksThatRowAndNoOther) {
    openElementList(sampleElementList());
    // Created after the list is loaded, so only the clicks are counted.
    QSignalSpy changes(&form->listModel(), &QAbstractItemModel::dataChanged);
    clickCheckBox(1);
    EXPECT_EQ(ticks(form->table()), (std::vector<bool>{false, true, false}));
    ASSERT_EQ(changes.size(), 1);
    // The signal's first two arguments are the top left and bottom right of the changed block;
    // equal corners mean a single cell.
    EXPECT_EQ(changes[0][0].toModelIndex(), changes[0][1].toModelIndex()) << "one cell changed";
    clickCheckBox(1);
    EXPECT_EQ(ticks(form->table()), (std::vector<bool>{false, false, false}));
}

TEST_F(CometList, SelectingHeadingsAndDoubleClicksChangeNothingInTheTable) {
    openElementList(sampleElementList());
    clickCheckBox(2);
    // Copied after a tick is set on the last row, so that a lost tick or a changed row order would
    // show in the comparison.
    const CometTable before = form->table();
    QHeaderView* heading = list()->header();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      {heading->sectionViewportPosition(1) + 5, heading->height() / 2});
    const QRect nameCell = list()->visualRect(list()->model()->index(0, 3));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, nameCell.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, nameCell.center());
    // Shift extends the selection from the row clicked before, 0, to row 2, which gives the single
    // range {0, 2}.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list()->visualRect(list()->model()->index(2, 5)).center());
    EXPECT_EQ(list()->selectedRowRanges(), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(form->table(), before);
    // An open editor would be a child of the viewport.
    EXPECT_EQ(list()->viewport()->findChild<QLineEdit*>(), nullptr)
        << "a double click edits nothing";
}

TEST_F(CometList, SpaceTicksEverySelectedLineTogether) {
    // The sample holds three comets, so the doubled list has six rows.
    openElementList(sampleElementList() + sampleElementList());
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(form->table().checkedCount(), 6) << "Ctrl+A, Space ticks every comet";
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(form->table().checkedCount(), 0) << "all ticked: Space unticks them";

    // Lines 2 and 5 picked with Ctrl; line 5 already ticked, so Space ticks both.
    clickCheckBox(4);
    // A Ctrl click toggles its line, so lines still selected from Ctrl+A would be dropped by it
    // instead of picked.
    list()->selectionModel()->clearSelection();
    for (int row : {1, 4}) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list()->visualRect(list()->model()->index(row, 4)).center());
    }
    QTest::keyClick(list(), Qt::Key_Space);
    // A selection with mixed ticks becomes ticked throughout; Space unticks only when all selected
    // lines are ticked.
    EXPECT_EQ(ticks(form->table()), (std::vector<bool>{false, true, false, false, true, false}));
}

TEST_F(CometList, F2EditsTheNameAndAnUnchangedEditKeepsItsFill) {
    CometTable rows;
    // Five letters and sixteen NULs make 21 bytes, a name with its fill. The editor shows only
    // "Encke", so writing its text back unchanged would lose the fill.
    fillRow(rows.Add(), "Encke" + std::string(16, '\0'), {}, false);
    fillRow(rows.Add(), "Tempel", {}, false);
    ASSERT_TRUE(form->listModel().appendRows(std::move(rows)));

    list()->setFocus();
    // Row 0 is confirmed untouched, while row 1 has its whole text replaced first.
    for (int row : {0, 1}) {
        list()->setCurrentIndex(list()->model()->index(row, 0));
        QTest::keyClick(list(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(list()->indexWidget(list()->currentIndex()));
        ASSERT_NE(editor, nullptr) << "F2 opens the name's editor";
        EXPECT_EQ(editor->text(), row == 0 ? "Encke" : "Tempel");
        if (row == 1) {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "9P/Tempel 1");
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor hands its text over queued
    }
    EXPECT_EQ(form->table().Item(1)->Text(), "Encke" + std::string(16, '\0'));
    EXPECT_EQ(form->table().Item(2)->Text(), "9P/Tempel 1");
}

TEST_F(CometList, F2EditsTheNameOfTheCurrentLineWhereverItWasClicked) {
    openElementList(sampleElementList());
    for (const int column : {0, 4, 10}) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->model()->index(1, column)).center());
        QTest::keyClick(list(), Qt::Key_F2);
        // Looked up by type under the viewport, not by the current index, so the check doesn't
        // depend on which column was clicked.
        auto* editor = list()->viewport()->findChild<NameEditor*>();
        ASSERT_NE(editor, nullptr) << "clicked in column " << column;
        EXPECT_EQ(editor->text().toStdString(), nameWithoutFill(form->table().Item(2)->Text()));
        QTest::keyClick(editor, Qt::Key_Escape);
        // A closed editor is deleted later, through a posted event; without this the next round's
        // findChild could return the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(list()->selectedRowRanges(), (std::vector<std::pair<int, int>>{{1, 1}}))
        << "the line stays selected whole";
}

// Types each character as a key of its own, as a keyboard layout with it would.
void typeCharacters(QWidget* widget, const QString& text) {
    // Goes by code point, so an emoji, which takes two QChars, arrives as one key and not as two
    // halves.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Edits a name as a person does: F2, then the keys; returns the editor, still open.
NameEditor* editName(CometListView* view, int row, const QString& keys) {
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = qobject_cast<NameEditor*>(view->indexWidget(view->currentIndex()));
    // A null editor is returned as it is, so callers must check for it before use.
    if (editor != nullptr) {
        // Moves the cursor to the end and clears any selection, so the keys add to the name
        // instead of replacing it.
        QTest::keyClick(editor, Qt::Key_End);
        typeCharacters(editor, keys);
    }
    return editor;
}

TEST_F(CometList, TheNameEditorKeepsToWhatACometFileStores) {
    const std::string longName = "C/2023 A3 (Tsuchinshan-ATLAS)";  // 29 characters
    const struct {
        std::string name;
        QString typed;
        QString shown;
        QString room;
    } cases[] = {
        {"Encke", QString(20, QLatin1Char('x')), "Encke" + QString(16, QLatin1Char('x')), "0 left"},
        // Windows-1252 has these letters, and not the Greek one or the emoji.
        {"2P/", QString::fromUtf8("Šéœ€Ω\U0001F600Ÿ"), QString::fromUtf8("2P/Šéœ€Ÿ"), "13 left"},
        // Spaces at the ends are not stored, so they take no room.
        {"  Tempel", QStringLiteral("  "), QStringLiteral("  Tempel  "), "15 left"},
        // A long name of the list: no longer, but it may be shortened.
        {longName, QStringLiteral("x"), QString::fromStdString(longName), "8 too many"},
    };
    // Room is counted against 21 characters: "Encke" takes 16 of the 20 typed, 5 + 16 = 21; "2P/"
    // with five accepted letters makes 8 and leaves 13; "Tempel" counts 6 without its spaces and
    // leaves 15; the long name of 29 is 8 over.
    for (const auto& c : cases) {
        CometTable rows;
        fillRow(rows.Add(), c.name, {}, false);
        ASSERT_TRUE(form->listModel().appendRows(std::move(rows)));
        // Rows pile up from case to case, so the one just added is the last.
        const int row = form->table().Count() - 1;
        NameEditor* editor = editName(list(), row, c.typed);
        ASSERT_NE(editor, nullptr) << c.name;
        EXPECT_EQ(editor->text(), c.shown) << c.name;
        EXPECT_EQ(editor->roomText(), c.room) << c.name;
        EXPECT_EQ(editor->findChild<QLabel*>("nameRoom")->text(), c.room) << c.name;
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The table takes the text as shown: spaces at the ends stay although they were not
        // counted, and the long name is not cut.
        EXPECT_EQ(form->table().Item(row + 1)->Text(), c.shown.toStdString()) << c.name;
    }

    // Shortening the long name: each Backspace is one fewer, and nothing more fits until
    // the name is down to what is stored.
    const int row = form->table().Count() - 1;
    // Reopens the long name, which the last case left in the last row, without typing anything.
    NameEditor* editor = editName(list(), row, QString());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->roomText(), "7 too many");
    typeCharacters(editor, QStringLiteral("x"));
    // 28 characters are still too many, so the typed x was refused.
    EXPECT_EQ(editor->text().toStdString(), longName.substr(0, 28));
    // Eight more leave 20 characters, room for one: of "xyz" only the x is taken.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(editor, Qt::Key_Backspace);
    }
    typeCharacters(editor, QStringLiteral("xyz"));
    EXPECT_EQ(editor->text().toStdString(), longName.substr(0, 20) + "x");
    EXPECT_EQ(editor->roomText(), "0 left");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->table().Item(row + 1)->Text(), longName.substr(0, 20) + "x");
}

// A character refused is refused with its reason, beside the editor.
TEST_F(CometList, TheNameEditorSaysWhyItRefusesACharacter) {
    CometTable rows;
    fillRow(rows.Add(), "2P/Encke", {}, false);
    ASSERT_TRUE(form->listModel().appendRows(std::move(rows)));
    const int row = form->table().Count() - 1;
    const struct {
        QString typed;
        QString said;
    } cases[] = {
        {QString::fromUtf8("Ω"),
         QString::fromUtf8("Ω cannot be stored in the planetarium's file.")},
        {QString::fromUtf8("😀"),
         QString::fromUtf8("😀 cannot be stored in the planetarium's file.")},
        {QString(14, QLatin1Char('x')),
         QStringLiteral("The planetarium's file keeps 21 characters of a name.")},
    };
    // The fourteen x's follow the 8 characters of "2P/Encke" and make 22, so the last one is over
    // the limit and brings up the message about length.
    for (const auto& c : cases) {
        // Dismisses the tip of the round before, so that its text is not taken for this one's.
        QToolTip::hideText();
        NameEditor* editor = editName(list(), row, c.typed);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(QToolTip::text().toStdString(), c.said.toStdString());
        // Escape drops the edit, so each case starts again from "2P/Encke".
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    // What is taken says nothing.
    QToolTip::hideText();
    // Windows-1252 has this letter and the name has room for it, so neither reason to refuse
    // applies.
    NameEditor* editor = editName(list(), row, QStringLiteral("é"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QToolTip::text().toStdString(), "");
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(CometList, AppendedRowsArriveInOneInsertionAfterTheTickedOnes) {
    openElementList(sampleElementList());
    clickCheckBox(0);
    // Watches only the append, not the loading of the sample.
    QSignalSpy inserted(&form->listModel(), &QAbstractItemModel::rowsInserted);
    CometTable more;
    fillRow(more.Add(), "Encke", {"2023"}, false);
    fillRow(more.Add(), "Tempel", {"2024"}, false);
    ASSERT_TRUE(form->listModel().appendRows(std::move(more)));

    ASSERT_EQ(inserted.size(), 1);
    // Arguments 1 and 2 are the first and last new row: the sample fills rows 0 to 2, so the two
    // new ones are 3 and 4.
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 4);
    EXPECT_EQ(ticks(form->table()), (std::vector<bool>{true, false, false, false, false}));
    // Column 1 shows the first of the fields given to fillRow after the name, here for the last
    // row.
    EXPECT_EQ(list()->model()->index(4, 1).data().toString(), "2024");
}

}  // namespace
}  // namespace varnel::test
