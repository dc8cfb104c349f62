/*
 * Holds the main window to fixed figures: where its controls stand, the columns of its list, its
 * size, its Tab order, and what keys and closing do. The window tests work on a form from the
 * shared fixture, reached through form and list(), and read script->requests and script->warnings
 * to tell whether a dialog came up. The icon test needs no window. Positions and widths are
 * compared to the pixel, so a change of layout means a change of the tables here.
 */
#include <QHeaderView>
#include <QImage>
#include <algorithm>

#include "app/app_icon.h"

#include "app/form1_fixture.h"
#include "support/fixtures.h"

namespace varnel::test {
namespace {

using WindowLayout = Form1Test;

TEST_F(WindowLayout, ShowsTheCaptionAndControlsAtTheirPlaces) {
    struct Control {
        const char* name;
        const char* caption;
        QRect pixels;
    };
    const Control controls[] = {
        {"cmdOpenVRNL", "Open Varnel File", {416, 304, 129, 33}},
        {"ListView1", nullptr, {8, 8, 681, 281}},
        {"cmdOpenSMP", "Open Soft01Cmt file", {184, 304, 169, 33}},
        {"cmdWeb", "GET Soft01Cmt from web", {8, 304, 161, 33}},
        {"cmdWriteVRNL", "Write Varnel File", {560, 304, 129, 33}},
    };
    EXPECT_EQ(form->windowTitle(), "The Varnel Comet Editor");
    EXPECT_EQ(form->size(), QSize(701, 355));
    EXPECT_FALSE(form->windowIcon().isNull());
    for (const Control& c : controls) {
        auto* widget = form->findChild<QWidget*>(c.name);
        // An assertion, because the next lines dereference the pointer; a control whose object
        // name has changed ends the test here.
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.pixels) << c.name;
        // isVisible() is true only when the window itself is shown, so the fixture must have shown
        // the form by now.
        EXPECT_TRUE(widget->isVisible() && widget->isEnabled()) << c.name;
        // A null caption marks the list, the one control that is not a push button.
        if (c.caption != nullptr) {
            auto* pushButton = qobject_cast<QPushButton*>(widget);
            ASSERT_NE(pushButton, nullptr) << c.name;
            EXPECT_EQ(pushButton->text(), c.caption);
            // Enter typed elsewhere in the window must not press a button, so neither property may
            // be on.
            EXPECT_FALSE(pushButton->isDefault() || pushButton->autoDefault()) << c.name;
            EXPECT_FALSE(pushButton->text().contains('&')) << "no access key: " << c.name;
        }
    }
    // Only these controls: no menu, toolbar or status bar.
    EXPECT_EQ(form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 5);
}

TEST(ApplicationIcon, CarriesTheDrawnIconInEverySizeOfTheTheme) {
    const QIcon icon = bundledApplicationIcon();
    const QList<QSize> expected = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QList<QSize> sizes = icon.availableSizes();
    // The order of availableSizes() is not something to rely on, so the sizes are sorted by width
    // before they are compared.
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, expected);
    // The picture itself, not an empty square: the sky at a corner's inside, the comet's
    // head white.
    const QImage big = icon.pixmap(QSize(256, 256)).toImage();
    EXPECT_EQ(qAlpha(big.pixel(2, 2)), 0);
    EXPECT_EQ(big.pixelColor(172, 86), QColor(Qt::white));
    // A lightness below 80, on a scale up to 255, leaves room for shades of dark sky where an
    // exact colour would not.
    EXPECT_LT(big.pixelColor(40, 128).lightness(), 80);
}

TEST_F(WindowLayout, ListsElevenHeadedColumnsOfTheirWidthsAndNoLine) {
    struct Column {
        const char* heading;
        int width;
    };
    const Column columns[] = {
        {"Name", 133},        {"Year", 40},       {"Month", 27},       {"Day", 60},
        {"Eccentricity", 67}, {"Perihelion", 67}, {"Inclination", 67}, {"Longitude", 67},
        {"Arg Peri", 67},     {"Magnitude", 53},  {"Slope", 33},
    };
    const QAbstractItemModel* model = list()->model();
    // The loop below indexes the 11 entries of the table, so a different count must end the test
    // first. The widths add up to 681, which is also the width of ListView1.
    ASSERT_EQ(model->columnCount(), 11);
    EXPECT_EQ(model->rowCount(), 0);
    for (int c = 0; c < 11; ++c) {
        const Column& want = columns[c];
        EXPECT_EQ(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), want.heading);
        EXPECT_EQ(list()->columnWidth(c), want.width) << want.heading;
        EXPECT_TRUE(model->headerData(c, Qt::Horizontal, Qt::DecorationRole).isNull());
    }
}

TEST_F(WindowLayout, StaysAsItIsWhenTheWindowIsAskedToGrow) {
    std::vector<QRect> before;
    const QList<QWidget*> controls =
        form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Saved in the order of controls, so that one index serves both lists in the comparison at the
    // end.
    for (QWidget* w : controls) {
        before.push_back(w->geometry());
    }
    form->resize(1200, 800);
    QApplication::processEvents();
    // Minimum and maximum size are equal, so Qt clamps the requested 1200 by 800 back to 701 by
    // 355.
    EXPECT_EQ(form->size(), QSize(701, 355)) << "the window keeps its size";
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // Maximised (where the window system allows it) the controls stay where they were.
    form->showMaximized();
    QApplication::processEvents();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->geometry(), before[static_cast<std::size_t>(i)])
            << controls[i]->objectName().toStdString();
    }
}

TEST_F(WindowLayout, TabGoesFromOpenVarnelFileThroughTheListAndRoundAgain) {
    form->activateWindow();
    // focusWidget() is null while no window of the application is active, so the walk cannot start
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const char* order[] = {"cmdOpenVRNL", "ListView1",    "cmdOpenSMP",
                           "cmdWeb",      "cmdWriteVRNL", "cmdOpenVRNL"};
    // The first entry is checked before any key is sent, so it is also the control that has the
    // focus at the start. The last entry repeats it to prove that the round closes. Each Tab goes
    // to the focused widget itself, so the list has to pass the key on instead of moving between
    // its cells.
    for (const char* expected : order) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), expected);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
}

TEST_F(WindowLayout, EnterAndEscapeInTheListPressNoButton) {
    openElementList(sampleElementList());
    // Opening the list has already asked for a file, so the count is compared with this one and
    // not with zero.
    const std::size_t dialogsBefore = script->requests.size();
    list()->setFocus();
    list()->setCurrentIndex(list()->model()->index(0, 0));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(list(), key);
    }
    EXPECT_EQ(script->requests.size(), dialogsBefore);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->table().Count(), 3);
}

TEST_F(WindowLayout, ClosingWithTickedRowsAsksNothing) {
    openElementList(sampleElementList());
    clickCheckBox(0);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(script->requests.size(), 1u) << "only the open's dialog";
    EXPECT_TRUE(script->warnings.empty());
}

}  // namespace
}  // namespace varnel::test
