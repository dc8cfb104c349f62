#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

class QMenu;

namespace varnel {
class CriteriaDialog;
}

#include "app/comet_list_view.h"
#include "app/comet_table_model.h"
#include "app/form1.h"
#include "app/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace varnel::test {

// A shown window whose dialogs answer from a script, with Qt's model checker on
// its list model for the whole test.
class Form1Test : public ::testing::Test {
  protected:
    Form1Test() {
        auto dialogs = std::make_unique<ScriptedDialogs>();
        script = dialogs.get();
        form = std::make_unique<Form1>(std::move(dialogs));
        checker = std::make_unique<QAbstractItemModelTester>(
            &form->listModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    QPushButton* button(const char* name) const {
        auto* found = form->findChild<QPushButton*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    CometListView* list() const { return form->findChild<CometListView*>("ListView1"); }
    void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Clicks inside the check box of a line (rows from 0).
    void clickCheckBox(int row);
    // Opens an element list of the given text through "Open Soft01Cmt file".
    void openElementList(const std::string& text);

    // A right click into the list's line `row`, and the menu it opened (null if none).
    QMenu* rightClickLine(int row);
    // Clicks the entry of an open menu that has this text.
    static void choose(QMenu* menu, const QString& text);

    // "Tick by criteria…" opened and its place set: Munich, the ten nights from
    // 2026-12-19, an instrument rather than the eye. The dialog, or null if none opened.
    CriteriaDialog* openCriteriaAtMunich();

    TempDir dir;  // first, so the window's files are gone before the folder
    ScriptedDialogs* script = nullptr;
    std::unique_ptr<Form1> form;
    std::unique_ptr<QAbstractItemModelTester> checker;
};

}  // namespace varnel::test
