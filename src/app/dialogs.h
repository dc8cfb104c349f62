// Dialogs: the window's modal file dialog, warning and information box behind one seam,
// so that tests answer them from a script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/failure.h"

namespace varnel {

enum class FileDialogKind { open, save };

// Options of the file dialog, with the values the platform's common dialog gives them.
namespace dialog_flags {
inline constexpr std::uint32_t overwritePrompt = 0x2;
inline constexpr std::uint32_t hideReadOnly = 0x4;
inline constexpr std::uint32_t fileMustExist = 0x1000;
inline constexpr std::uint32_t explorer = 0x80000;
}  // namespace dialog_flags

// What a file command asks of the dialog. The filter is in the platform's syntax:
// "Description|pattern;pattern|Description|pattern".
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::open;
    std::uint32_t flags = 0;
    std::string title;
    std::string filter;
    std::string initialFileName;
};

// The name in the dialog's name field when it closed, and the failure, if any, that
// closing it raised. A cancel is a failure numbered FailureKind::cancelled.
struct FileDialogAnswer {
    std::string fileName;
    std::optional<Failure> failure;
};

// The window's modal dialogs: the one shared file dialog, the warning box and the
// information box. Tests answer them from a script, so no test ever waits for a person.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual FileDialogAnswer showFileDialog(const FileDialogRequest& request) = 0;
    // A warning icon, an OK button and the application's title; the answer is not used.
    virtual void showWarning(const std::string& text) = 0;
    // The same with an information icon, for a command's result that needs telling.
    virtual void showInformation(const std::string& text) = 0;
};

}  // namespace varnel
