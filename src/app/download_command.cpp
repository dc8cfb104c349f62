#include "app/download_command.h"

#include "app/comet_table_model.h"
#include "app/dialogs.h"
#include "app/download_progress.h"

namespace varnel {

bool DownloadCommand::run(CometTableModel& model, Dialogs& dialogs, QWidget* parent) {
    // The progress dialog keeps clicks away from the window; this keeps a second
    // download from starting inside the first should one slip through all the same.
    if (running_) {
        return false;
    }
    running_ = true;
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{running_};

    CometTable fetched;
    Result<std::int32_t> added = 0;
    {
        QtHttpClient client(options_);
        DownloadProgress progress(parent, address_, [&client] { client.cancel(); });
        client.setProgressHandler([&progress](std::int64_t received, std::int64_t total) {
            progress.update(received, total);
        });
        added = downloadElementList(client, address_, fetched);
    }
    if (!added.ok()) {
        // The person who pressed Cancel needs no message about it.
        if (added.failure().number != failure_number::cancelled) {
            dialogs.showWarning(added.failure().description);
        }
        return false;
    }
    model.appendRows(std::move(fetched));
    return true;
}

}  // namespace varnel
