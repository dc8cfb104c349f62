// The file dialog answered by the name given beforehand, once, or else shown.
#include "app/preanswered_dialogs.h"

namespace varnel {

FileDialogAnswer PreansweredDialogs::showFileDialog(const FileDialogRequest& request) {
    if (next_) {
        FileDialogAnswer answer{std::move(*next_), std::nullopt};
        // A moved-from optional still holds a value, so without this the following dialog would be
        // answered too.
        next_.reset();
        return answer;
    }
    return dialogs_->showFileDialog(request);
}

}  // namespace varnel
