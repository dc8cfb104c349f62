// The Qt file dialog set up from a request, its name turned back into the file's bytes,
// and the message boxes.
#include "app/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>

#include "app/window_texts.h"
#include "platform/local_file_name.h"

namespace varnel {

void FileNameFilterProxy::useEntry(const NameFilterEntry& entry) {
    entry_ = entry;
    // Rows already listed were judged by the previous entry; this has filterAcceptsRow judge them
    // again, or the list would keep showing the old choice's files.
    invalidateFilter();
}

bool FileNameFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Over any other source model nothing can be told about a row, so every row is let through.
    if (files == nullptr) {
        return true;
    }
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    // Folders pass under every entry, since otherwise the user could not walk into them to reach a
    // matching file.
    return files->isDir(index) || entryAcceptsFile(entry_, files->fileName(index));
}

void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request,
                         const QString& folder) {
    const bool save = request.kind == FileDialogKind::save;
    // Qt's own dialog, so that the filtering proxy below is used.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The combo box then shows each description exactly as the command words it.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Qt asks before overwriting by default, so the request's flag is turned round: the option is
    // set when the flag is absent.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     (request.flags & dialog_flags::overwritePrompt) == 0);
    dialog.setWindowTitle(QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Only an open request with the flag demands an existing file; a save must accept a name that
    // is not there yet.
    dialog.setFileMode(!save && (request.flags & dialog_flags::fileMustExist) != 0
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);

    const std::vector<NameFilterEntry> entries = translateFilter(request.filter);
    QStringList filters;
    for (const NameFilterEntry& entry : entries) {
        filters << entry.qtNameFilter();
    }
    auto* proxy = new FileNameFilterProxy(&dialog);
    dialog.setProxyModel(proxy);
    dialog.setNameFilters(filters);
    if (!entries.empty()) {
        // The connection below reports only later choices, so the first entry is applied by hand
        // to match what the list of types shows at the start.
        proxy->useEntry(entries.front());
    }
    // The signal carries the text as the list of types shows it: the description alone.
    QObject::connect(&dialog, &QFileDialog::filterSelected, proxy,
                     [proxy, entries](const QString& shown) {
                         // The entries are captured by copy because the local vector is gone by
                         // the time the user picks a type. Of entries with equal descriptions the
                         // first one wins.
                         for (const NameFilterEntry& entry : entries) {
                             if (entry.description == shown || entry.qtNameFilter() == shown) {
                                 proxy->useEntry(entry);
                                 return;
                             }
                         }
                     });

    // The folder comes before the file: selecting a name with an absolute path moves the dialog to
    // that path's folder, which setting the folder afterwards would undo.
    dialog.setDirectory(folder);
    dialog.selectFile(QString::fromStdString(request.initialFileName));
}

void configureWarningBox(QMessageBox& box, const std::string& text) {
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QString::fromUtf8(applicationTitle));
    box.setText(QString::fromStdString(text));
    // Without this Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
}

void configureInformationBox(QMessageBox& box, const std::string& text) {
    configureWarningBox(box, text);
    // Must follow the shared set-up, which puts the warning icon in place.
    box.setIcon(QMessageBox::Information);
}

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent), folder_(QDir::currentPath()) {}

FileDialogAnswer QtDialogs::showFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(parent_);
    configureFileDialog(dialog, request, folder_);
    if (dialog.exec() != QDialog::Accepted) {
        // A cancelled dialog hands back the requested name with a message in the second member,
        // and leaves the remembered folder as it was.
        return {request.initialFileName, window_texts::dialogCancelled()};
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) {
        return {request.initialFileName, window_texts::noFileChosen()};
    }
    // Open and save dialogs share this folder, and only a completed choice changes it.
    folder_ = QFileInfo(chosen.front()).absolutePath();
    return {localFileName(chosen.front()), std::nullopt};
}

void QtDialogs::showWarning(const std::string& text) {
    QMessageBox box(parent_);
    configureWarningBox(box, text);
    box.exec();
}

void QtDialogs::showInformation(const std::string& text) {
    QMessageBox box(parent_);
    configureInformationBox(box, text);
    box.exec();
}

}  // namespace varnel
