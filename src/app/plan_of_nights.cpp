// The plan of the coming nights judged beside the window, shown, ticked and saved.
#include "app/plan_of_nights.h"

#include <QCoreApplication>

#include "app/comet_table_model.h"
#include "app/comet_visibility.h"
#include "app/file_flow.h"
#include "app/plan_dialog.h"
#include "base/byte_sink.h"
#include "calendar/plan_calendar.h"
#include "cometfile/name_codec.h"
#include "ephemeris/time_scales.h"
#include "observing/nights.h"
#include "parallel/cores.h"

namespace varnel {

namespace {

// Judges the listed comets on a background task and hands the finished plan to a dialog, from
// which it can be ticked in the list or saved as a calendar. Each opening works on its own copies
// and has its own stop flag, shared by the task and the call it queues for the GUI thread. Opening
// again raises the old flag first, so a late result cannot overwrite a newer one. Ticking and
// saving read the plan back from the dialog and do nothing while it has none.
constexpr FileCommandSettings savePlanSettings{FileDialogKind::save,
                                               "Save the plan as a calendar",
                                               "Calendars (*.ics)|*.ics|All Files (*.*)|*.*",
                                               "comets.ics",
                                               OpenMode::binaryWrite,
                                               FileNumberHolder::commandOwn};

}  // namespace

PlanOfNights::PlanOfNights(QWidget* window, CometTableModel& model, const CriteriaFields& criteria,
                           Dialogs& dialogs, NumberedFiles& files)
    : window_(window), model_(model), criteria_(criteria), dialogs_(dialogs), files_(files) {}

// The flag is raised before waiting so that a running judgement can end early. A call still queued
// sees it too, and uses nothing of this object.
PlanOfNights::~PlanOfNights() {
    if (stop_) {
        *stop_ = true;
    }
    tasks_.waitAll();
}

PlanDialog* PlanOfNights::dialog() const {
    return dialog_;
}

// Can be called while the dialog is open: the same dialog is used again and its judgement starts
// afresh.
void PlanOfNights::show() {
    if (!criteria_.place.inUse) {
        return;
    }
    if (dialog_ == nullptr) {
        dialog_ = new PlanDialog(window_);
        // Closing deletes the dialog, so a later opening builds a new one and connects it again.
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog_, &PlanDialog::tickRequested, this, &PlanOfNights::tickPlanned);
        connect(dialog_, &PlanDialog::saveRequested, this, &PlanOfNights::saveCalendar);
    }
    const ObservingFields& observing = criteria_.observing;
    auto shown = std::make_shared<PlanShown>();
    shown->place = placeOf(criteria_.place);
    shown->settings = skySettingsOf(criteria_.place, observing.minAltitude);
    shown->settings = skyFor(observingConditions(criteria_.place, observing), shown->settings);
    shown->first = firstNightOf(criteria_.place, observing);
    shown->nights = observing.nights;

    // Copies of what judging needs, so the list may change meanwhile.
    const std::vector<PreparedComet>& prepared = model_.preparedComets();
    auto comets = std::make_shared<std::vector<std::optional<CometToJudge>>>();
    auto names = std::make_shared<std::vector<std::string>>();
    comets->reserve(prepared.size());
    // Every row gets an entry, even one without an orbit, so that an index here is the row in the
    // list and fits what CometPlan::comet holds. The table counts from 1: row 0 is Item(1).
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        if (prepared[i].orbit) {
            comets->push_back(CometToJudge{*prepared[i].orbit, brightnessOf(prepared[i])});
        } else {
            comets->push_back(std::nullopt);
        }
        names->push_back(
            std::string(shownName(model_.table().Item(static_cast<std::int32_t>(i) + 1)->Text())));
    }

    if (stop_) {
        *stop_ = true;  // the judgement of an earlier opening is not wanted any more
    }
    // A new flag rather than the old one reset to false, which would bring the cancelled judgement
    // back to life.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    stop_ = stop;
    dialog_->showJudging(shown->nights);
    // Turns null when the dialog is deleted, which may happen while the task runs.
    QPointer<PlanDialog> dialog = dialog_;
    // Fills in the plan; false when it was stopped first.
    const auto judge = [shown, comets, names, stop] {
        const DetectableNights nights(shown->place, shown->settings, shown->first, shown->nights,
                                      usableCores());
        std::optional<std::vector<CometPlan>> plans = planByComet(
            nights, comets->size(), [&comets](std::size_t i) { return (*comets)[i]; },
            usableCores(), *stop);
        if (!plans) {
            return false;
        }
        shown->plans = std::move(*plans);
        // Names are gathered in the order of the plans: plans for comets 7 and 2 take names 7 and
        // 2, so that names[k] belongs to plans[k].
        for (const CometPlan& plan : shown->plans) {
            shown->names.push_back((*names)[plan.comet]);
        }
        return true;
    };
    const bool started = tasks_.start([judge, shown, stop, dialog] {
        if (!judge()) {
            return;
        }
        // Widgets may be touched only on the GUI thread, so the result is queued to the
        // application object, which outlasts a closed dialog.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [shown, stop, dialog] {
                // Checked again on arrival: a new opening or a close may have come between the end
                // of the judging and this call.
                if (!*stop && dialog != nullptr) {
                    dialog->showPlan(std::move(*shown));
                }
            },
            Qt::QueuedConnection);
    });
    // The plan is moved out only once, as this branch runs only when no task was started.
    if (!started && judge()) {
        // No thread to be had: judged here, the window waiting meanwhile.
        dialog_->showPlan(std::move(*shown));
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void PlanOfNights::tickPlanned() {
    const PlanShown* plan = dialog_ != nullptr ? dialog_->plan() : nullptr;
    if (plan == nullptr) {
        return;
    }
    // The list may have changed since the plan was made: a row ticks only while it still
    // holds the comet the plan named.
    const CometTable& table = model_.table();
    std::vector<bool> planned(static_cast<std::size_t>(table.Count()), false);
    for (std::size_t k = 0; k < plan->plans.size(); ++k) {
        const std::size_t row = plan->plans[k].comet;
        // If a comet above was deleted, the one planned at row 4 now stands at row 3; row 4 holds
        // another name and stays out. The size test covers a list that has become shorter.
        if (row < planned.size() &&
            shownName(table.Item(static_cast<std::int32_t>(row) + 1)->Text()) == plan->names[k]) {
            planned[row] = true;
        }
    }
    model_.setCheckedWhere(
        [&planned](int r) {
            return static_cast<std::size_t>(r) < planned.size() &&
                   planned[static_cast<std::size_t>(r)];
        },
        true);
}

void PlanOfNights::saveCalendar() {
    const PlanShown* plan = dialog_ != nullptr ? dialog_->plan() : nullptr;
    if (plan == nullptr) {
        return;
    }
    std::vector<std::pair<std::string, const DetectableWindow*>> windows;
    for (const auto& [comet, window] : inNightOrder(plan->plans)) {
        // The pointer leads into plan->plans, so its distance from the start is the row: data() +
        // 2 gives names[2]. This works only while inNightOrder points at the plan's own elements
        // and not at copies.
        windows.emplace_back(plan->names[static_cast<std::size_t>(comet - plan->plans.data())],
                             window);
    }
    // The text is finished before a file is chosen, so nothing after the file dialog reads `plan`,
    // which a new judgement would destroy.
    const std::string text =
        planCalendarText(windows, plan->place, plan->settings, minuteAt(julianDateUtNow()));
    PendingError pending;
    FileNumber own = 0;
    if (!chooseAndOpenFile(savePlanSettings, own, dialogs_, files_, pending)) {
        return;
    }
    ByteSink* sink = files_.sink(own);
    const Result<void> written =
        sink != nullptr ? writeAndCommit(*sink, text, text.size()) : Result<void>{};
    // Closed whether or not the writing succeeded, and before the warning, so the file is not held
    // open while the message is up.
    files_.closeFileNumber(own);
    if (!written.ok()) {
        dialogs_.showWarning(written.failure().description);
    }
}

}  // namespace varnel
