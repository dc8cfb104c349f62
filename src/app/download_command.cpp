// The download of the element list under its progress dialog, one at a time, and its
// comets appended or the reason shown.
#include "app/download_command.h"

#include "app/comet_table_model.h"
#include "app/dialogs.h"
#include "app/download_progress.h"
#include "elements/download_messages.h"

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

    Result<DownloadedList> list = Failure{};
    {
        SocketHttpClient client(options_);
        DownloadProgress progress(parent, address_, [&client] { client.cancel(); });
        client.setProgressHandler([&progress](std::int64_t received, std::int64_t total) {
            progress.update(received, total);
        });
        list = downloadElementList(client, address_);
    }
    if (!list.ok()) {
        // The person who pressed Cancel needs no message about it.
        if (list.failure().kind != FailureKind::cancelled) {
            dialogs.showWarning(list.failure().description);
        }
        return false;
    }
    const DownloadedList& fetched = list.value();
    const bool added = model.appendRows(
        fetched.comets(), [&fetched](CometTable& rows) { fetched.appendRowsTo(rows); });
    if (!added) {
        dialogs.showWarning(
            download_messages::tooManyComets(address_, fetched.comets(), model.table().Count())
                .description);
    }
    return added;
}

}  // namespace varnel
