// The element list downloaded and refused when it is no list, before any row is made of it.
#include "recognition/download_element_list.h"

#include "recognition/input_checks.h"
#include "recognition/input_kind_messages.h"

namespace varnel {

Result<DownloadedList> downloadElementList(HttpClient& client, std::string_view url) {
    auto body = fetchElementList(client, url);
    if (!body.ok()) {
        return body.failure();
    }
    if (auto checked = refuseAsElementList(body.value(), input_kind_messages::downloadSubject(url));
        !checked.ok()) {
        return checked.failure();
    }
    return DownloadedList(std::move(body.value()));
}

}  // namespace varnel
