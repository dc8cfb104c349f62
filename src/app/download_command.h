// DownloadCommand: "GET Soft01Cmt from web", the element list downloaded and appended.
#pragma once

#include <string>

#include "elements/download_elements.h"
#include "platform/socket_http_client.h"
#include "recognition/download_element_list.h"

class QWidget;

namespace varnel {

class CometTableModel;
class Dialogs;

// "GET Soft01Cmt from web": downloads the element list under a modal progress dialog
// and appends its comets after the rows of the list, or shows why it could not.
class DownloadCommand {
  public:
    // True when the list arrived and its comets were appended.
    bool run(CometTableModel& model, Dialogs& dialogs, QWidget* parent);

    // The address is the command's constant; tests point it at a server of their own.
    void setAddress(std::string url) { address_ = std::move(url); }
    // The client's time-outs and size cap; tests shorten them.
    HttpClientOptions& clientOptions() { return options_; }

  private:
    std::string address_ = elementListUrl;
    HttpClientOptions options_;
    bool running_ = false;
};

}  // namespace varnel
