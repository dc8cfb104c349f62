// fetchElementList: the element list fetched through the client seam, or the failure to show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "http/http_client.h"
#include "table/comet_table.h"

namespace varnel {

// Where the Minor Planet Center publishes the comet element list.
inline constexpr const char* elementListUrl =
    "https://www.minorplanetcenter.net/iau/Ephemerides/Comets/Soft01Cmt.txt";

// The body of the element list at `url` as it came, when the server answered 200.
// Otherwise the failure to show; a cancel is numbered FailureKind::cancelled.
Result<std::string> fetchElementList(HttpClient& client, std::string_view url);

// An element list as it arrived, read as UTF-8 (as a file is) and counted, so that
// whoever takes its rows can refuse it for its length before any row is made.
class DownloadedList {
  public:
    explicit DownloadedList(std::string body);

    std::int64_t comets() const { return comets_; }
    // Appends one row per element line after the rows of `table`, in line order, names
    // trimmed, none ticked. Returns the number of rows added.
    std::int32_t appendRowsTo(CometTable& table) const;

  private:
    std::string text_;
    std::int64_t comets_ = 0;
};

}  // namespace varnel
