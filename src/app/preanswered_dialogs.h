// PreansweredDialogs: the window's dialogs with a file dialog that can be answered ahead,
// so a file named on the command line goes through its button's own flow.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/dialogs.h"

namespace varnel {

// The window's dialogs, whose next file dialog can be answered beforehand: a file named
// on the command line goes through the very flow of the button that opens its kind, as
// though it had been chosen in the dialog, with the same look-up and the same warnings.
class PreansweredDialogs final : public Dialogs {
  public:
    explicit PreansweredDialogs(std::unique_ptr<Dialogs> dialogs) : dialogs_(std::move(dialogs)) {}

    // The next file dialog is not shown; it answers `fileName`.
    void answerNextFileDialog(std::string fileName) { next_ = std::move(fileName); }

    FileDialogAnswer showFileDialog(const FileDialogRequest& request) override;
    void showWarning(const std::string& text) override { dialogs_->showWarning(text); }
    void showInformation(const std::string& text) override { dialogs_->showInformation(text); }

  private:
    std::unique_ptr<Dialogs> dialogs_;
    std::optional<std::string> next_;
};

}  // namespace varnel
