// The download's progress dialog: its bar and label kept up to date, Cancel that Enter
// cannot press by accident.
#include "app/download_progress.h"

#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "app/window_texts.h"

namespace varnel {

namespace {

int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

DownloadProgress::DownloadProgress(QWidget* parent, const std::string& url,
                                   std::function<void()> onCancel)
    : url_(url), dialog_(std::make_unique<QProgressDialog>(parent)) {
    dialog_->setObjectName(QStringLiteral("downloadProgress"));
    dialog_->setWindowTitle(QString::fromUtf8(applicationTitle));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setCancelButtonText(QStringLiteral("Cancel"));
    // Cancel is no default button: Enter, pressed out of habit while waiting, would end
    // the download without a word. Esc and a click on Cancel end it. (The button is
    // adjusted rather than replaced: a second setCancelButton() leaves the first Esc
    // shortcut behind, and two of them cancel each other out.)
    if (auto* cancelButton = dialog_->findChild<QPushButton*>()) {
        cancelButton->setAutoDefault(false);
        cancelButton->setDefault(false);
    }
    // It stays up until the download has ended, whatever the bar shows.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    dialog_->setRange(0, 0);
    dialog_->setLabelText(QString::fromStdString(window_texts::downloadProgressLabel(url_, 0)));
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(),
                     [cancel = std::move(onCancel)] { cancel(); });
    dialog_->show();
}

DownloadProgress::~DownloadProgress() = default;

void DownloadProgress::update(std::int64_t received, std::int64_t total) {
    if (total > 0) {
        dialog_->setRange(0, clampToInt(total));
        dialog_->setValue(clampToInt(std::min(received, total)));
    } else {
        dialog_->setRange(0, 0);
    }
    dialog_->setLabelText(
        QString::fromStdString(window_texts::downloadProgressLabel(url_, received)));
}

}  // namespace varnel
