// Form1, the editor's one window: its buttons, the list, and the dialogs it opens.
#include "app/form1.h"

#include <QCoreApplication>

#include <QAction>
#include <QEvent>
#include <QPushButton>
#include <QWindow>
#include <filesystem>
#include <functional>

#include "app/app_icon.h"
#include "app/comet_list_view.h"
#include "app/comet_table_model.h"
#include "app/criteria_dialog.h"
#include "app/download_command.h"
#include "app/file_flow.h"
#include "app/list_menu.h"
#include "app/list_texts.h"
#include "app/place_group.h"
#include "app/plan_of_nights.h"
#include "app/qt_dialogs.h"
#include "app/visibility_dialog.h"
#include "app/visibility_texts.h"
#include "app/window_geometry.h"
#include "app/window_texts.h"
#include "cometfile/comet_reader.h"
#include "cometfile/comet_writer.h"
#include "cometfile/file_kind.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"
#include "parallel/fan_out.h"
#include "recognition/input_checks.h"
#include "recognition/input_kind.h"
#include "recognition/input_kind_messages.h"
#include "selection/designation.h"

namespace varnel {

namespace {

// A message box has room for this many of the cells that were not numbers.
constexpr std::size_t listedCellProblems = 10;
// ... and for this many names of a comet file's comets that the list does not hold.
constexpr std::size_t listedNotInList = 10;

// Each of the four numbers is converted on its own, so the right edge is the converted left plus
// the converted width, not the conversion of their sum.
QRect pixels(const TwipsRect& r) {
    return {twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
            twipsToPixels(r.height)};
}

// The button belongs to `parent`, which deletes it, so callers keep a plain pointer.
QPushButton* commandButton(QWidget* parent, const char* name, const char* caption,
                           const TwipsRect& place) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(pixels(place));
    return button;
}

}  // namespace

// Null asks the constructor below for the real dialogs.
Form1::Form1(QWidget* parent) : Form1(nullptr, parent) {}

Form1::Form1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget(parent),
      openLog_(std::make_unique<PreansweredDialogs>(dialogs ? std::move(dialogs)
                                                            : std::make_unique<QtDialogs>(this))),
      model_(std::make_unique<CometTableModel>(table_, nullptr)),
      download_(std::make_unique<DownloadCommand>()) {
    setObjectName(QStringLiteral("Form1"));
    criteria_.place = placeSettings_.read();
    setWindowTitle(QString::fromUtf8(windowCaption));
    setWindowIcon(applicationIcon());
    setFixedSize(twipsToPixels(clientWidthTwips), twipsToPixels(clientHeightTwips));
    createControls();
    createListMenu();
    plan_ = std::make_unique<PlanOfNights>(this, *model_, criteria_, *openLog_, files_);
}

Form1::~Form1() {
    // A visibility still being judged reads the window's span cache.
    visibilityTasks_.waitAll();
}

void Form1::createControls() {
    // Created in tab order, which begins with "Open Varnel File": it has the focus at start.
    cmdOpenVRNL_ = commandButton(this, "cmdOpenVRNL", "Open Varnel File", cmdOpenVRNLRect);
    listView1_ = new CometListView(this);
    listView1_->setObjectName(QStringLiteral("ListView1"));
    listView1_->setGeometry(pixels(listView1Rect));
    listView1_->setCometModel(model_.get());
    cmdOpenSMP_ = commandButton(this, "cmdOpenSMP", "Open Soft01Cmt file", cmdOpenSMPRect);
    cmdWeb_ = commandButton(this, "cmdWeb", "GET Soft01Cmt from web", cmdWebRect);
    cmdWriteVRNL_ = commandButton(this, "cmdWriteVRNL", "Write Varnel File", cmdWriteVRNLRect);

    // Each call puts the second widget right after the first, so the calls follow the chain from
    // its start.
    setTabOrder(cmdOpenVRNL_, listView1_);
    setTabOrder(listView1_, cmdOpenSMP_);
    setTabOrder(cmdOpenSMP_, cmdWeb_);
    setTabOrder(cmdWeb_, cmdWriteVRNL_);
    cmdOpenVRNL_->setFocus();

    connect(cmdOpenVRNL_, &QPushButton::clicked, this, &Form1::openVarnelFile);
    connect(cmdOpenSMP_, &QPushButton::clicked, this, &Form1::openElementFile);
    connect(cmdWeb_, &QPushButton::clicked, this, &Form1::getElementListFromWeb);
    connect(cmdWriteVRNL_, &QPushButton::clicked, this, &Form1::writeVarnelFile);
}

void Form1::createListMenu() {
    listMenu_ = std::make_unique<ListMenu>(table_, listView1_);
    connect(listView1_, &CometListView::menuRequested, this, [this](const QPoint& at) {
        // The comet under the pointer; from the keyboard, the menu opens on the current line.
        QModelIndex index = listView1_->indexAt(listView1_->viewport()->mapFromGlobal(at));
        if (!index.isValid()) {
            index = listView1_->currentIndex();
        }
        menuRow_ = index.isValid() ? index.row() : -1;
        const std::string name =
            menuRow_ >= 0 ? visibility_texts::shownName(table_.Item(menuRow_ + 1)->Text())
                          : std::string();
        listMenu_->aimVisibility(menuRow_ >= 0 ? &name : nullptr, criteria_.place.inUse);
        listMenu_->enablePlan(criteria_.place.inUse);
        listMenu_->popup(at);
    });
    connect(listMenu_->visibility(), &QAction::triggered, this,
            [this] { showVisibility(menuRow_); });
    connect(listMenu_->plan(), &QAction::triggered, this, &Form1::showPlan);
    connect(listMenu_->tickAll(), &QAction::triggered, this,
            [this] { model_->setAllChecked(true); });
    connect(listMenu_->untickAll(), &QAction::triggered, this,
            [this] { model_->setAllChecked(false); });
    connect(listMenu_->tickByCriteria(), &QAction::triggered, this, &Form1::tickByCriteria);
    connect(listMenu_->tickCometsOfFile(), &QAction::triggered, this,
            &Form1::tickCometsOfVarnelFile);
    // Ctrl+F works wherever the focus is in the window, not only in the open menu.
    addAction(listMenu_->tickByCriteria());

    // Ctrl+Q and Ctrl+W close the window, as Alt+F4 and the close box do.
    auto* closeWindow = new QAction(this);
    closeWindow->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    addAction(closeWindow);
}

void Form1::tickByCriteria() {
    if (criteriaDialog_ != nullptr) {
        criteriaDialog_->raise();
        criteriaDialog_->activateWindow();
        return;
    }
    auto* dialog = new CriteriaDialog(criteria_, *model_, this);
    criteriaDialog_ = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CriteriaDialog::tickRequested, this, [this, dialog](bool tick) {
        const std::vector<bool>& matches = dialog->matches();
        model_->setCheckedWhere(
            [&matches](int r) {
                return static_cast<std::size_t>(r) < matches.size() &&
                       matches[static_cast<std::size_t>(r)];
            },
            tick);
    });
    PlaceGroup* place = dialog->placeGroup();
    connect(place, &PlaceGroup::edited, this, [this, place] {
        const Result<void> saved = placeSettings_.write(criteria_.place);
        place->showSaveProblem(saved.ok() ? std::string() : saved.failure().description);
    });
    // Not modal: the visibility dialogs and the list stay in reach while it is open, and
    // the list behind shows each change at once.
    dialog->show();
}

void Form1::showVisibility(int row) {
    if (row < 0 || row >= table_.Count() || !criteria_.place.inUse) {
        return;
    }
    const CometRow& comet = *table_.Item(row + 1);
    std::string key(comet.Text());
    for (int k = 1; k <= CometRow::cellCount; ++k) {
        key += '\n';
        key += comet.SubItems(k);
    }
    std::erase_if(visibilityDialogs_, [](const auto& entry) { return entry.second == nullptr; });
    QPointer<VisibilityDialog>& slot = visibilityDialogs_[key];
    if (slot == nullptr) {
        slot = new VisibilityDialog(this);
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    QPointer<VisibilityDialog> dialog = slot;
    dialog->showJudging(comet.Text());
    dialog->raise();
    dialog->activateWindow();

    // Judging the comet over many nights takes tens of milliseconds for 30 nights and
    // more for 366, and a new span of nights longer still: done on a thread of its own,
    // with copies of what it needs, so the window goes on answering.
    const ObservingFields& observing = criteria_.observing;
    const ObservingConditions conditions = observingConditions(criteria_.place, observing);
    const Night first = firstNightOf(criteria_.place, observing);
    const int nights = observing.nights;
    const SkySettings sky = skySettingsOf(criteria_.place, observing.minAltitude);
    const PreparedComet prepared = model_->preparedComets()[static_cast<std::size_t>(row)];
    const std::string name(comet.Text());
    SpanCache* spans = &spans_;
    const bool started = visibilityTasks_.start([=] {
        const auto span = spans->spanFor(conditions, first, nights);
        auto report =
            std::make_shared<VisibilityReport>(cometVisibility(name, prepared, *span, sky));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [dialog, report] {
                if (dialog != nullptr) {
                    dialog->show(*report);
                }
            },
            Qt::QueuedConnection);
    });
    if (!started) {
        // No thread to be had: judged here, the window waiting meanwhile.
        dialog->show(
            cometVisibility(name, prepared, *spans_.spanFor(conditions, first, nights), sky));
    }
}

void Form1::showPlan() {
    plan_->show();
}

void Form1::tickCometsOfVarnelFile() {
    // The dialog and the reading of "Open Varnel File", with a file number of its own and
    // a table of its own: the window's list stays as it is.
    PendingError pending;
    FileNumber own = 0;
    const auto path = chooseAndOpenFile(openCometFileSettings, own, *openLog_, files_, pending);
    if (!path) {
        return;
    }
    const std::string* contents = files_.contents(own);
    const std::string_view bytes = contents != nullptr ? *contents : std::string_view{};
    // An element list read as a comet file would give junk names that tick nothing.
    if (const auto checked = refuseAsCometFile(bytes, *path); !checked.ok()) {
        files_.closeFileNumber(own);
        openLog_->showWarning(checked.failure().description);
        return;
    }
    CometTable fileComets;
    const LoadReport report = loadCometFile(bytes, fileComets);
    files_.closeFileNumber(own);
    const std::string problem = describeLoadProblem(report, *path);
    // A load problem stops the command before anything is ticked, whereas openVarnelFile keeps the
    // rows it could load and then warns.
    if (!problem.empty()) {
        openLog_->showWarning(problem);
        return;
    }

    // The names are matched in a loop of their own, once per row, so the result does not depend on
    // how the model calls its predicate. notFound is asked only after the whole table has been
    // matched.
    CometFileDesignations designations(fileComets);
    std::vector<bool> inFile;
    inFile.reserve(static_cast<std::size_t>(table_.Count()));
    for (const CometRow& row : table_) {
        inFile.push_back(designations.matchName(row.Text()));
    }
    // `inFile` has just been given one entry per row, so the index needs no bounds check, unlike
    // the one in tickByCriteria.
    model_->setCheckedWhere([&inFile](int r) { return inFile[static_cast<std::size_t>(r)]; }, true);
    openLog_->showInformation(list_texts::cometsOfFileTicked(
        std::filesystem::path(*path).filename().string(), designations.size(),
        designations.notFound(), listedNotInList));
}

void Form1::openAndShow(const FileCommandSettings& settings, BytesShown show) {
    PendingError pending;
    const auto path = chooseAndOpenFile(settings, fileNumberSlot_, *openLog_, files_, pending);
    if (!path) {
        return;
    }
    const std::string* contents = files_.contents(fileNumberSlot_);
    const std::string warning =
        (this->*show)(*path, contents != nullptr ? *contents : std::string_view{});
    files_.closeFileNumber(fileNumberSlot_);
    if (!warning.empty()) {
        openLog_->showWarning(warning);
    }
}

void Form1::openVarnelFile() {
    openAndShow(openCometFileSettings, &Form1::showCometFile);
}

void Form1::openElementFile() {
    openAndShow(openElementFileSettings, &Form1::showElementList);
}

std::string Form1::showCometFile(const std::string& path, std::string_view bytes) {
    // A file that would give no comet must not empty the list the person has.
    if (const auto checked = refuseAsCometFile(bytes, path); !checked.ok()) {
        return checked.failure().description;
    }
    const std::int64_t comets = cometFileRowCount(bytes);
    LoadReport report;
    const bool replaced = model_->replaceRows(
        comets, [&](CometTable& table) { report = loadCometFile(bytes, table); });
    if (!replaced) {
        return window_texts::tooManyComets(path, comets).description;
    }
    listView1_->setFocus();
    return describeLoadProblem(report, path);
}

std::string Form1::showElementList(const std::string& path, std::string_view bytes) {
    // Decoded once, for telling what the file is and for cutting its rows alike.
    std::string converted;
    const std::string_view text =
        looksLikeCometFile(bytes) ? std::string_view{} : elementTextOf(bytes, converted);
    const InputKind kind =
        looksLikeCometFile(bytes) ? InputKind::cometFile : recognizeElementText(text);
    if (const auto checked = refuseAsElementList(kind, input_kind_messages::fileSubject(path));
        !checked.ok()) {
        return checked.failure().description;
    }
    ElementRows cut = cutElementRows(text, /*trimName=*/false, maxTableRows, usableCores());
    const std::int64_t comets = cut.count;
    const bool replaced =
        model_->replaceRows(comets, [&](CometTable& table) { table = std::move(cut.rows); });
    if (!replaced) {
        return window_texts::tooManyComets(path, comets).description;
    }
    listView1_->setFocus();
    return {};
}

// The file number is local, so writing leaves fileNumberSlot_ as it was.
void Form1::writeVarnelFile() {
    PendingError pending;
    FileNumber own = 0;
    if (!chooseAndOpenFile(writeCometFileSettings, own, *openLog_, files_, pending)) {
        return;
    }
    ByteSink* sink = files_.sink(own);
    if (sink == nullptr) {
        files_.closeFileNumber(own);
        return;
    }
    // Problems are collected in the report instead of being shown during the write, so the file is
    // not held open while a box waits for an answer.
    const WriteReport report = writeCometFile(table_, *sink);
    files_.closeFileNumber(own);
    // When nothing reached the disk, the cells that were not numbers do not matter.
    if (report.failure) {
        openLog_->showWarning(report.failure->description);
    } else if (!report.cellProblems.empty()) {
        openLog_->showWarning(summarizeCellProblems(report.cellProblems, listedCellProblems));
    }
}

namespace {

// Runs `then` once, after the first exposure of a window, when it has its place on the
// screen: a window manager places a window as it maps it.
class OnFirstExposure final : public QObject {
  public:
    OnFirstExposure(QWindow* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            window->removeEventFilter(this);
            // After the exposure has been handled, the window drawn.
            QMetaObject::invokeMethod(window, std::move(then_), Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> then_;
};

}  // namespace

void Form1::openFileOnceShown(const std::string& path) {
    winId();  // the window system's window, whose exposure is awaited
    QWindow* window = windowHandle();
    if (window->isExposed()) {
        QMetaObject::invokeMethod(
            this, [this, path] { openFile(path); }, Qt::QueuedConnection);
        return;
    }
    new OnFirstExposure(window, [this, path] { openFile(path); });
}

void Form1::openFile(const std::string& path) {
    // Read once, without the dialog, and shown as what it holds: a comet file as "Open
    // Varnel File" shows one, anything else as "Open Soft01Cmt file" does, warnings alike.
    openLog_->answerNextFileDialog(path);
    openAndShow(openElementFileSettings, &Form1::showWhatItHolds);
}

std::string Form1::showWhatItHolds(const std::string& path, std::string_view bytes) {
    return looksLikeCometFile(bytes) ? showCometFile(path, bytes) : showElementList(path, bytes);
}

void Form1::getElementListFromWeb() {
    // The command gets the model itself, so new rows reach the list through it. The focus moves
    // only when it returns true.
    if (download_->run(*model_, *openLog_, this)) {
        listView1_->setFocus();
    }
}

}  // namespace varnel
