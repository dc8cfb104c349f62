// DownloadProgress: the modal dialog that shows a download's progress and can cancel it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QProgressDialog;
class QWidget;

namespace varnel {

// The modal dialog shown while the element list downloads: how much has arrived (a
// percentage once the size is known) and a Cancel button. It is shown at once, so the
// window takes no input from the first moment of the download.
class DownloadProgress {
  public:
    DownloadProgress(QWidget* parent, const std::string& url, std::function<void()> onCancel);
    ~DownloadProgress();
    DownloadProgress(const DownloadProgress&) = delete;
    DownloadProgress& operator=(const DownloadProgress&) = delete;

    // `total` is -1 while the size is not known.
    void update(std::int64_t received, std::int64_t total);

  private:
    std::string url_;
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace varnel
