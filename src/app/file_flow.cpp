// The file commands' first steps: the dialog's flags, the chosen name looked up, the file
// opened under its number, and any failure shown.
#include "app/file_flow.h"

#include <filesystem>
#include <system_error>

#include "app/window_texts.h"

namespace varnel {

std::uint32_t dialogFlagsFor(FileDialogKind kind) {
    const std::uint32_t base = dialog_flags::explorer | dialog_flags::hideReadOnly;
    return base | (kind == FileDialogKind::open ? dialog_flags::fileMustExist
                                                : dialog_flags::overwritePrompt);
}

Result<void> lookUpFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Nothing of that name is no failure of the name; the open says what is missing.
    if (!error || status.type() == std::filesystem::file_type::not_found || path.empty()) {
        return {};
    }
    return window_texts::cannotLookUp(path, error.message());
}

std::optional<std::string> chooseAndOpenFile(const FileCommandSettings& settings,
                                             FileNumber& holder, Dialogs& dialogs,
                                             NumberedFiles& files, PendingError& pending) {
    const FileDialogRequest request{settings.dialogKind, dialogFlagsFor(settings.dialogKind),
                                    std::string(settings.title), std::string(settings.filter),
                                    std::string(settings.initialFileName)};
    FileDialogAnswer answer = dialogs.showFileDialog(request);
    pending.record(answer.failure);
    if (pending.kind() == FailureKind::cancelled) {
        return std::nullopt;
    }

    const std::string fileName = std::move(answer.fileName);
    pending.record(lookUpFile(fileName));
    if (pending.any()) {
        dialogs.showWarning(pending.description());
        return std::nullopt;
    }

    // Without a number there is nothing to open under; the open is not tried, so the
    // warning tells of the shortage rather than of a number that is not free.
    Result<FileNumber> number = files.freeFileNumber();
    holder = number.ok() ? number.value() : FileNumber{0};
    if (number.ok()) {
        pending.record(files.openFileNumber(holder, fileName, settings.openMode));
    } else {
        pending.record(number.failure());
    }
    if (pending.any()) {
        if (settings.holder == FileNumberHolder::fileNumberSlot) {
            files.closeFileNumber(holder);
            holder = 0;
        }
        dialogs.showWarning(pending.description());
        return std::nullopt;
    }
    return fileName;
}

}  // namespace varnel
