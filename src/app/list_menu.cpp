#include "app/list_menu.h"

#include <QMenu>

#include "app/list_texts.h"
#include "table/comet_table.h"

namespace varnel {

ListMenu::ListMenu(const CometTable& table, QWidget* list) : table_(table), menu_(new QMenu(list)) {
    menu_->setObjectName(QStringLiteral("ListMenu"));
    countLine_ = menu_->addAction(QString());
    countLine_->setEnabled(false);
    menu_->addSeparator();
    tickAll_ = menu_->addAction(QStringLiteral("Tick all"));
    untickAll_ = menu_->addAction(QStringLiteral("Untick all"));
    menu_->addSeparator();
    tickByCriteria_ = menu_->addAction(QStringLiteral("Tick by criteria\u2026"));
    tickByCriteria_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    tickCometsOfFile_ = menu_->addAction(QStringLiteral("Tick the comets of a Varnel file\u2026"));
    refresh();
}

void ListMenu::refresh() {
    const std::int32_t comets = table_.Count();
    const std::int32_t ticked = table_.checkedCount();
    countLine_->setText(QString::fromStdString(list_texts::countLine(comets, ticked)));
    tickAll_->setEnabled(ticked < comets);
    untickAll_->setEnabled(ticked > 0);
}

void ListMenu::popup(const QPoint& globalPos) {
    if (menu_->isVisible()) {
        return;
    }
    refresh();
    menu_->popup(globalPos);
}

}  // namespace varnel
