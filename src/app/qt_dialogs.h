// QtDialogs: the real file dialog, warning and information box on Qt, and the filter that
// shows files without an extension, which Qt's wildcards cannot say.
#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <vector>

#include "app/dialogs.h"
#include "app/name_filters.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace varnel {

// Hides the files that the dialog's chosen filter entry does not accept. QFileDialog
// filters with Qt wildcards only; this adds what they cannot say ("no extension").
class FileNameFilterProxy final : public QSortFilterProxyModel {
  public:
    explicit FileNameFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

    void useEntry(const NameFilterEntry& entry);
    const NameFilterEntry& entry() const { return entry_; }

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    NameFilterEntry entry_;
};

// Sets up a (non-native) file dialog for a request; `folder` is where it starts.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request,
                         const QString& folder);

// Sets up the warning box: warning icon, OK only, the application's title.
void configureWarningBox(QMessageBox& box, const std::string& text);
// The information box: the same with the information icon.
void configureInformationBox(QMessageBox& box, const std::string& text);

// The real dialogs, modal over `parent`. Like the platform's one shared dialog object,
// it remembers the folder of the last file chosen, so each dialog opens where the
// previous one left off.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(QWidget* parent);

    FileDialogAnswer showFileDialog(const FileDialogRequest& request) override;
    void showWarning(const std::string& text) override;
    void showInformation(const std::string& text) override;

  private:
    QWidget* parent_;
    QString folder_;
};

}  // namespace varnel
