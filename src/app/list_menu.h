// ListMenu: the list's own menu of counts and ticking commands, kept out of the window so
// that Form1 holds only its controls.
#pragma once

#include <QPoint>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace varnel {

class CometTable;

// The list's own menu: a line with the counts, then the commands that tick comets. It
// belongs to the list, so the window keeps exactly its controls.
class ListMenu {
  public:
    ListMenu(const CometTable& table, QWidget* list);

    // Brings the count line and the entries up to date and opens the menu at `globalPos`;
    // a menu already open stays as it is.
    void popup(const QPoint& globalPos);

    QMenu* menu() const { return menu_; }
    QAction* countLine() const { return countLine_; }
    QAction* tickAll() const { return tickAll_; }
    QAction* untickAll() const { return untickAll_; }
    QAction* tickByCriteria() const { return tickByCriteria_; }
    QAction* tickCometsOfFile() const { return tickCometsOfFile_; }
    QAction* visibility() const { return visibility_; }
    QAction* plan() const { return plan_; }

    // Sets the visibility entry for the comet of that shown name before the menu opens:
    // enabled with a place set, else a hint to set one; hidden without a comet.
    void aimVisibility(const std::string* shownName, bool placeSet);
    // "Plan of the coming nights…" is offered once a place is set.
    void enablePlan(bool placeSet);

  private:
    void refresh();

    const CometTable& table_;
    QMenu* menu_;
    QAction* countLine_;
    QAction* tickAll_;
    QAction* untickAll_;
    QAction* tickByCriteria_;
    QAction* tickCometsOfFile_;
    QAction* visibility_;
    QAction* plan_;
};

}  // namespace varnel
