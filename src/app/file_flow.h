// What the file commands share: the pending failure, each command's dialog settings, and
// the dialog, look-up and open that come before a file is read or written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs.h"
#include "base/failure.h"
#include "files/numbered_files.h"

namespace varnel {

// The latest failure of the running file command. A later failure replaces it and a
// success never clears it, so a checkpoint sees the most recent failure since the
// command began. Each command has its own, dropped when the command ends.
class PendingError {
  public:
    void record(Failure failure) { failure_ = std::move(failure); }
    void record(const std::optional<Failure>& failure) {
        if (failure) {
            failure_ = *failure;
        }
    }
    void record(const Result<void>& step) {
        if (!step.ok()) {
            failure_ = step.failure();
        }
    }

    bool any() const { return failure_.has_value(); }
    FailureKind kind() const { return failure_ ? failure_->kind : FailureKind::none; }
    std::string description() const { return failure_ ? failure_->description : std::string(); }

  private:
    std::optional<Failure> failure_;
};

// Whose file number a command uses: the window's fileNumberSlot, shared by the two
// open commands, or one that lives only while the command runs.
enum class FileNumberHolder { fileNumberSlot, commandOwn };

struct FileCommandSettings {
    FileDialogKind dialogKind;
    std::string_view title;
    std::string_view filter;
    std::string_view initialFileName;
    OpenMode openMode;
    FileNumberHolder holder;
};

inline constexpr FileCommandSettings openCometFileSettings{
    FileDialogKind::open,
    "Open Varnel Comet File",
    "Varnel Files (*.)|*. |All Files (*.*)|*.*",
    "",
    OpenMode::binaryRead,
    FileNumberHolder::fileNumberSlot};

inline constexpr FileCommandSettings openElementFileSettings{
    FileDialogKind::open,
    "Open SkyMap Comet file",
    "Text Files (*.tle, *.txt)|*.tle;*.txt|All Files (*.*)|*.*",
    "Soft01Cmt.txt",
    OpenMode::textInput,
    FileNumberHolder::fileNumberSlot};

inline constexpr FileCommandSettings writeCometFileSettings{
    FileDialogKind::save, "Create Varnel file",  "All Files (*.*)|*.*",
    "Varnel Comets",      OpenMode::binaryWrite, FileNumberHolder::commandOwn};

// The explorer-style dialog without its read-only box; an open dialog takes only a
// file that exists, and a save dialog asks before it replaces one.
std::uint32_t dialogFlagsFor(FileDialogKind kind);

// The failure for a name the file system refuses to look up (one too long, say); a name
// of nothing there, or of a folder, is left for the open to tell of.
Result<void> lookUpFile(const std::string& path);

// Shows the file dialog once, looks the chosen name up, takes a free file number into
// `holder` and opens the file. A cancel ends silently; any other failure is shown in
// the warning box and ends. Returns the chosen name when the file is open under
// `holder`.
[[nodiscard]] std::optional<std::string> chooseAndOpenFile(const FileCommandSettings& settings,
                                                           FileNumber& holder, Dialogs& dialogs,
                                                           NumberedFiles& files,
                                                           PendingError& pending);

}  // namespace varnel
