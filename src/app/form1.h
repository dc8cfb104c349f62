// Form1, the editor's one window: the comet table, the four buttons and what the commands
// keep between clicks.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/criteria_fields.h"
#include "app/dialogs.h"
#include "app/file_flow.h"
#include "app/place_settings.h"
#include "app/preanswered_dialogs.h"
#include "app/span_cache.h"
#include "cometfile/comet_record.h"
#include "files/numbered_files.h"
#include "parallel/task_group.h"
#include "table/comet_table.h"

class QPushButton;

namespace varnel {

class CometListView;
class CometTableModel;
class CriteriaDialog;
class DownloadCommand;
class ListMenu;
class PlanOfNights;
class VisibilityDialog;

// The one window: the list of comets and the four command buttons. It owns the comet
// table and everything the commands keep between clicks.
class Form1 final : public QWidget {
    Q_OBJECT

  public:
    // With the real file dialog and warning box.
    explicit Form1(QWidget* parent = nullptr);
    // With dialogs of the caller's choosing (tests answer them from a script).
    explicit Form1(std::unique_ptr<Dialogs> dialogs, QWidget* parent = nullptr);
    ~Form1() override;

    // "Open Varnel File": replaces the rows with the comets of a comet file.
    void openVarnelFile();
    // "Open Soft01Cmt file": replaces the rows with the comets of an element list.
    void openElementFile();
    // "Write Varnel File": writes the ticked rows, in table order, as a comet file.
    void writeVarnelFile();
    // "GET Soft01Cmt from web": appends the comets of the downloaded element list.
    void getElementListFromWeb();
    // A file named on the command line ("Open with" in a file manager): opened by
    // "Open Varnel File" when it holds a comet file, else by "Open Soft01Cmt file",
    // without their dialog and with their warnings.
    void openFile(const std::string& path);
    // The same once the window first stands on the screen, where the window manager has
    // put it: a warning about the file then opens over the window, not over the corner
    // of the screen where the window was before it was placed.
    void openFileOnceShown(const std::string& path);

    // The list's menu: ticking every comet, none, those that meet criteria or those of a
    // comet file.
    ListMenu& listMenu() { return *listMenu_; }
    // "Tick by criteria…" (also Ctrl+F): opens the criteria dialog over the window.
    void tickByCriteria();
    // "Visibility of NAME…": opens the comet's visibility dialog, or brings it up to date
    // and to the front when it is open, for the row numbered from 0.
    void showVisibility(int row);
    // "Plan of the coming nights…": for each comet detectable in the criteria's nights, its
    // windows night by night.
    void showPlan();
    PlanOfNights& planOfNights() { return *plan_; }
    // "Tick the comets of a Varnel file…": ticks the rows whose comets that file holds.
    void tickCometsOfVarnelFile();
    // The criteria as the dialog left them; they last as long as the window.
    const CriteriaFields& criteria() const { return criteria_; }

    // Its command object; tests point it at a local server.
    DownloadCommand& downloadCommand() { return *download_; }

    // For the commands and their tests: appending goes through the model so the
    // list hears of it.
    CometTableModel& listModel() { return *model_; }

    const CometTable& table() const { return table_; }
    FileNumber fileNumberSlot() const { return fileNumberSlot_; }
    NumberedFiles& numberedFiles() { return files_; }

  private:
    void createControls();
    void createListMenu();
    // The list from the bytes of the file `path`, open under fileNumberSlot: what the two
    // open commands and a file named on the command line share once the file is read.
    // Returns the warning to show once the file is closed, or nothing.
    std::string showCometFile(const std::string& path, std::string_view bytes);
    std::string showElementList(const std::string& path, std::string_view bytes);
    std::string showWhatItHolds(const std::string& path, std::string_view bytes);
    // The dialog of `settings` (or the name answered for it), then the bytes of the chosen
    // file to `show`, then the file closed and any warning shown.
    using BytesShown = std::string (Form1::*)(const std::string&, std::string_view);
    void openAndShow(const FileCommandSettings& settings, BytesShown show);

    CometTable table_;
    FileNumber fileNumberSlot_ = 0;
    NumberedFiles files_;
    std::unique_ptr<PreansweredDialogs> openLog_;
    // Declared after the table it shows, so it goes first.
    std::unique_ptr<CometTableModel> model_;
    std::unique_ptr<DownloadCommand> download_;
    std::unique_ptr<ListMenu> listMenu_;
    // Where the place is kept between runs; read once, at start.
    PlaceSettings placeSettings_;
    CriteriaFields criteria_;
    QPointer<CriteriaDialog> criteriaDialog_;
    SpanCache spans_;
    // The row the list's menu was opened for (from 0), and the open visibility dialogs,
    // one per comet, by the comet's name and cells.
    int menuRow_ = -1;
    std::map<std::string, QPointer<VisibilityDialog>> visibilityDialogs_;
    TaskGroup visibilityTasks_;
    std::unique_ptr<PlanOfNights> plan_;

    QPushButton* cmdOpenVRNL_ = nullptr;
    CometListView* listView1_ = nullptr;
    QPushButton* cmdOpenSMP_ = nullptr;
    QPushButton* cmdWeb_ = nullptr;
    QPushButton* cmdWriteVRNL_ = nullptr;
};

}  // namespace varnel
