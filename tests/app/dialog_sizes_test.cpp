// Every dialog of the window fits a screen of 1024 x 768 and, at its least size, keeps
// the text of each of its labels whole.
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>

#include "app/criteria_dialog.h"
#include "app/form1_fixture.h"
#include "app/plan_dialog.h"
#include "app/plan_of_nights.h"
#include "app/visibility_dialog.h"
#include "cli/listed_comets.h"

namespace varnel::test {
namespace {

// A screen of 1024 x 768 less a panel and the window's frame.
constexpr int screenWidth = 1024;
constexpr int screenHeight = 768 - 60;

class DialogSizes : public Form1Test {
  protected:
    DialogSizes() { openElementList(fiveComets()); }

    // The dialog at its least size: every label shown as wide and as high as its text.
    static void expectWholeAtLeastSize(QWidget* dialog) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        dialog->show();
        const QSize least = dialog->minimumSizeHint().expandedTo(dialog->minimumSize());
        EXPECT_LE(least.width(), screenWidth);
        EXPECT_LE(least.height(), screenHeight);
        EXPECT_LE(dialog->width(), screenWidth) << "opens on the screen";
        EXPECT_LE(dialog->height(), screenHeight) << "opens on the screen";
        dialog->resize(least);
        QCoreApplication::processEvents();
        dialog->layout()->activate();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(dialog) || label->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(label->objectName().toStdString() + ": " + label->text().toStdString());
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
                EXPECT_GE(label->width(), label->minimumSizeHint().width());
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width());
                EXPECT_GE(label->height(), label->sizeHint().height());
            }
        }
    }
};

TEST_F(DialogSizes, EveryDialogFitsTheScreenAndKeepsItsTextWhole) {
    CriteriaDialog* criteria = openCriteriaAtMunich();
    expectWholeAtLeastSize(criteria);
    criteria->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    form->showVisibility(0);
    auto* visibility = form->findChild<VisibilityDialog*>();
    ASSERT_NE(visibility, nullptr);
    if (visibility->judging()) {
        QSignalSpy shown(visibility, &VisibilityDialog::reportShown);
        ASSERT_TRUE(shown.wait(60'000));
    }
    expectWholeAtLeastSize(visibility);

    form->showPlan();
    PlanDialog* plan = form->planOfNights().dialog();
    ASSERT_NE(plan, nullptr);
    if (plan->judging()) {
        QSignalSpy shown(plan, &PlanDialog::planShown);
        ASSERT_TRUE(shown.wait(60'000));
    }
    expectWholeAtLeastSize(plan);
}

}  // namespace
}  // namespace varnel::test
