#include "app/form1_fixture.h"

#include <QStyle>
#include <QStyleOptionViewItem>

namespace varnel::test {

void Form1Test::clickCheckBox(int row) {
    CometListView* view = list();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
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
    script->choose(path);
    press("cmdOpenSMP");
}

}  // namespace varnel::test
