// downloadElementList: the element list fetched, read into rows, and refused when it is none.
#pragma once

#include <string_view>

#include "base/failure.h"
#include "elements/download_elements.h"
#include "http/http_client.h"

namespace varnel {

// The work of "GET Soft01Cmt from web" up to its rows: fetches the list at `url`, and
// reads it once the whole body has arrived and been accepted. A body that is no element
// list (a web page, an empty one, a comet file) is refused, so it adds no row.
Result<DownloadedList> downloadElementList(HttpClient& client, std::string_view url);

}  // namespace varnel
