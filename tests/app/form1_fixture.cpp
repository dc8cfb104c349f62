/*
 * Drives the window under test with simulated mouse clicks, so a step runs the same event handling
 * as a click by hand. A menu takes two calls: rightClickLine() returns the popup that opened, or
 * null, and choose() fails the test on null, so the result can be passed straight on.
 */
#include "app/form1_fixture.h"

#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace varnel::test {

void Form1Test::clickCheckBox(int row) {
    CometListView* view = list();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    // The style places the check box from these fields; without HasCheckIndicator it would reserve
    // no room for one, and there would be no box to hit.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    ASSERT_TRUE(box.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

void Form1Test::openElementList(const std::string& text) {
    const std::string path = dir.file("Soft01Cmt.txt");
    writeBytes(path, text);
    // The answer is set first, because the dialog asks for it while the click is handled.
    script->choose(path);
    press("cmdOpenSMP");
}

QMenu* Form1Test::rightClickLine(int row) {
    // The click goes to the window as the window system hands it over, so Qt makes the
    // menu event of it as it does of a person's click.
    CometListView* view = list();
    const QRect line = view->visualRect(view->model()->index(row, 2));
    QWidget* window = view->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      view->viewport()->mapTo(window, line.center()));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void Form1Test::choose(QMenu* menu, const QString& text) {
    ASSERT_NE(menu, nullptr) << "no menu is open";
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                              menu->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

}  // namespace varnel::test
