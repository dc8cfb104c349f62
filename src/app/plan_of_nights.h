// "Plan of the coming nights…" as a command of the window: the comets judged off the
// interface thread, the dialog, ticking its comets and saving it as a calendar.
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

#include "app/criteria_fields.h"
#include "app/dialogs.h"
#include "files/numbered_files.h"
#include "parallel/task_group.h"

class QWidget;

namespace varnel {

class CometTableModel;
class PlanDialog;

class PlanOfNights final : public QObject {
    Q_OBJECT

  public:
    PlanOfNights(QWidget* window, CometTableModel& model, const CriteriaFields& criteria,
                 Dialogs& dialogs, NumberedFiles& files);
    // Stops a judgement running and waits for it.
    ~PlanOfNights() override;

    // Opens the dialog, or brings it up, and judges the list's comets afresh over the
    // criteria's nights from the place. Nothing without a place.
    void show();
    PlanDialog* dialog() const;

    // "Tick these comets": ticks the rows of the plan, and nothing else.
    void tickPlanned();
    // "Save as calendar…": the plan as an iCalendar file, through the file dialog, written
    // atomically.
    void saveCalendar();

  private:
    QWidget* window_;
    CometTableModel& model_;
    const CriteriaFields& criteria_;
    Dialogs& dialogs_;
    NumberedFiles& files_;
    QPointer<PlanDialog> dialog_;
    std::shared_ptr<std::atomic<bool>> stop_;
    TaskGroup tasks_;
};

}  // namespace varnel
