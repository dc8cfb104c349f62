#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "elements/http_client.h"
#include "table/comet_table.h"

namespace varnel {

// Where the Minor Planet Center publishes the comet element list.
inline constexpr const char* elementListUrl =
    "https://www.minorplanetcenter.net/iau/Ephemerides/Comets/Soft01Cmt.txt";

// The body of the element list at `url` as it came, when the server answered 200.
// Otherwise the failure to show; a cancel is numbered failure_number::cancelled.
Result<std::string> fetchElementList(HttpClient& client, std::string_view url);

// The work of "GET Soft01Cmt from web": fetches the list at `url` and appends one row
// per element line after the rows of `table`, names trimmed, none ticked. The table is
// touched only once the whole body has arrived and been accepted, and a list that
// would take `table` past maxTableRows rows is refused. Returns the number of rows
// added.
Result<std::int32_t> downloadElementList(HttpClient& client, std::string_view url,
                                         CometTable& table);

}  // namespace varnel
