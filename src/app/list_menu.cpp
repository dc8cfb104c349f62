// The list's menu built once, and its count line and entries brought up to date as it opens.
#include "app/list_menu.h"

#include <QMenu>

#include "app/list_texts.h"
#include "app/visibility_texts.h"
#include "table/comet_table.h"

namespace varnel {

// Builds the entries a single time, in a menu parented to the list widget, and afterwards changes
// only their text and state. For each opening the window first passes the row's name and whether a
// place is set through aimVisibility and enablePlan, then calls popup, which recounts the table
// itself.
ListMenu::ListMenu(const CometTable& table, QWidget* list) : table_(table), menu_(new QMenu(list)) {
    menu_->setObjectName(QStringLiteral("ListMenu"));
    countLine_ = menu_->addAction(QString());
    // A label to read, so it can't be chosen.
    countLine_->setEnabled(false);
    menu_->addSeparator();
    tickAll_ = menu_->addAction(QStringLiteral("Tick all"));
    untickAll_ = menu_->addAction(QStringLiteral("Untick all"));
    menu_->addSeparator();
    tickByCriteria_ = menu_->addAction(QStringLiteral("Tick by criteria\u2026"));
    tickByCriteria_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    tickCometsOfFile_ = menu_->addAction(QStringLiteral("Tick the comets of a Varnel file\u2026"));
    menu_->addSeparator();
    plan_ = menu_->addAction(QStringLiteral("Plan of the coming nights\u2026"));
    plan_->setEnabled(false);
    visibility_ = menu_->addAction(QString());
    visibility_->setVisible(false);
    refresh();
}

void ListMenu::refresh() {
    const std::int32_t comets = table_.Count();
    const std::int32_t ticked = table_.checkedCount();
    countLine_->setText(QString::fromStdString(list_texts::countLine(comets, ticked)));
    // With 2 of 5 rows ticked both entries work; with 5 of 5 only unticking does; an empty list, 0
    // of 0, disables both.
    tickAll_->setEnabled(ticked < comets);
    untickAll_->setEnabled(ticked > 0);
}

// A null name means no row was hit, and the entry is hidden with its old text. Without a place it
// stays visible but greyed, its text giving the reason.
void ListMenu::aimVisibility(const std::string* shownName, bool placeSet) {
    visibility_->setVisible(shownName != nullptr);
    if (shownName == nullptr) {
        return;
    }
    visibility_->setEnabled(placeSet);
    // An ampersand of the name is shown as one, not taken for a shortcut's mark.
    visibility_->setText(QString::fromStdString(placeSet ? visibility_texts::menuEntry(*shownName)
                                                         : visibility_texts::noPlaceYet)
                             .replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void ListMenu::enablePlan(bool placeSet) {
    plan_->setEnabled(placeSet);
}

void ListMenu::popup(const QPoint& globalPos) {
    if (menu_->isVisible()) {
        return;
    }
    // Ticks and rows change between openings without the menu being told, so the counts are taken
    // here.
    refresh();
    menu_->popup(globalPos);
}

}  // namespace varnel
