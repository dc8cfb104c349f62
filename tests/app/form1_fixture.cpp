/*
 * Works the window as a person would: the helpers ask Qt where a check box, list line or menu
 * entry is drawn and send a mouse click there, so the widgets' own event handling runs. The
 * criteria dialog is the exception, opened by a direct call and filled through its named fields.
 */
#include "app/form1_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "app/criteria_dialog.h"
#include "app/place_group.h"

namespace varnel::test {

void Form1Test::clickCheckBox(int row) {
    CometListView* view = list();
    const QModelIndex index = view->model()->index(row, 0);
    // Scrolling comes before the rectangle is taken, because `visualRect` is relative to the
    // viewport and a line out of view could not be clicked.
    view->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    // The style finds a place for the check indicator from these flags; the text and rectangle
    // must match the real line too.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    ASSERT_TRUE(box.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

CriteriaDialog* Form1Test::openCriteriaAtMunich() {
    form->tickByCriteria();
    auto* dialog = form->findChild<CriteriaDialog*>();
    // Google Test's ASSERT macros need a function that returns void, so this one expects and then
    // returns null itself.
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) {
        return nullptr;
    }
    dialog->placeGroup()->setChecked(true);
    dialog->findChild<QDoubleSpinBox*>("latitude")->setValue(48.14);
    dialog->findChild<QDoubleSpinBox*>("longitude")->setValue(11.58);
    dialog->findChild<QDoubleSpinBox*>("height")->setValue(520);
    dialog->findChild<QDateEdit*>("firstNight")->setDate(QDate(2026, 12, 19));
    dialog->findChild<QSpinBox*>("nights")->setValue(10);
    dialog->findChild<QComboBox*>("instrument")->setCurrentIndex(1);
    return dialog;
}

void Form1Test::openElementList(const std::string& text) {
    const std::string path = dir.file("Soft01Cmt.txt");
    writeBytes(path, text);
    script->choose(path);
    press("cmdOpenSMP");
}

QMenu* Form1Test::rightClickLine(int row) {
    // The click goes to the window as the window system hands it over, so Qt makes the
    // menu event of it as it does of a person's click.
    CometListView* view = list();
    // Nothing is scrolled here, so the line must already be in view.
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
