#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QSignalSpy>

#include "app/form1_fixture.h"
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
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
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
    QCoreApplication::processEvents();

    // Ticks from far above the screen to far below it, every other line, in one change.
    PaintRecorder recorder(list()->viewport());
    form->listModel().setCheckedWhere([](int r) { return r >= 100 && r <= 400 && r % 2 == 0; },
                                      true);
    QCoreApplication::processEvents();
    for (int r : {250, 252, 254}) {
        const QRect line = list()->visualRect(model.index(r, 0));
        ASSERT_TRUE(list()->viewport()->rect().contains(line)) << r;
        EXPECT_TRUE(recorder.painted.contains(line)) << "line " << r << " repainted";
    }
}

TEST_F(CometList, AClickInACheckBoxTicksThatRowAndNoOther) {
    openElementList(sampleElementList());
    QSignalSpy changes(&form->listModel(), &QAbstractItemModel::dataChanged);
    clickCheckBox(1);
    EXPECT_EQ(ticks(form->table()), (std::vector<bool>{false, true, false}));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), changes[0][1].toModelIndex()) << "one cell changed";
    clickCheckBox(1);
    EXPECT_EQ(ticks(form->table()), (std::vector<bool>{false, false, false}));
}

TEST_F(CometList, SelectingHeadingsAndDoubleClicksChangeNothingInTheTable) {
    openElementList(sampleElementList());
    clickCheckBox(2);
    const CometTable before = form->table();
    QHeaderView* heading = list()->header();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      {heading->sectionViewportPosition(1) + 5, heading->height() / 2});
    const QRect nameCell = list()->visualRect(list()->model()->index(0, 3));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, nameCell.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, nameCell.center());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list()->visualRect(list()->model()->index(2, 5)).center());
    EXPECT_EQ(list()->selectedRowRanges(), (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(form->table(), before);
    EXPECT_EQ(list()->viewport()->findChild<QLineEdit*>(), nullptr)
        << "a double click edits nothing";
}

TEST_F(CometList, SpaceTicksEverySelectedLineTogether) {
    openElementList(sampleElementList() + sampleElementList());
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(form->table().checkedCount(), 6) << "Ctrl+A, Space ticks every comet";
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(form->table().checkedCount(), 0) << "all ticked: Space unticks them";

    // Lines 2 and 5 picked with Ctrl; line 5 already ticked, so Space ticks both.
    clickCheckBox(4);
    list()->selectionModel()->clearSelection();
    for (int row : {1, 4}) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list()->visualRect(list()->model()->index(row, 4)).center());
    }
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(ticks(form->table()), (std::vector<bool>{false, true, false, false, true, false}));
}

TEST_F(CometList, F2EditsTheNameAndAnUnchangedEditKeepsItsFill) {
    CometTable rows;
    fillRow(rows.Add(), "Encke" + std::string(16, '\0'), {}, false);
    fillRow(rows.Add(), "Tempel", {}, false);
    ASSERT_TRUE(form->listModel().appendRows(std::move(rows)));

    list()->setFocus();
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

TEST_F(CometList, AppendedRowsArriveInOneInsertionAfterTheTickedOnes) {
    openElementList(sampleElementList());
    clickCheckBox(0);
    QSignalSpy inserted(&form->listModel(), &QAbstractItemModel::rowsInserted);
    CometTable more;
    fillRow(more.Add(), "Encke", {"2023"}, false);
    fillRow(more.Add(), "Tempel", {"2024"}, false);
    ASSERT_TRUE(form->listModel().appendRows(std::move(more)));

    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 4);
    EXPECT_EQ(ticks(form->table()), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(list()->model()->index(4, 1).data().toString(), "2024");
}

}  // namespace
}  // namespace varnel::test
