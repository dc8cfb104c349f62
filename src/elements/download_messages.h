// The download's sentences: every failure of a download of the element list told in one place.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"
#include "http/transfer_failure.h"

namespace varnel {

// Every sentence about a download of the element list is made here.
namespace download_messages {

// The address as messages and the progress dialog show it: as given, but without the
// password of any "user:password@" in it, and with control characters written out.
std::string shownAddress(std::string_view url);

// "The download from "URL"", which begins every sentence about the download of `url`.
std::string subject(std::string_view url);

// The server answered with a status other than 200.
Failure badStatus(int status, std::string_view url);
// The request ended without a usable response.
Failure transferFailed(const TransferFailure& failure, std::string_view url);

// The list holds more comets than the window's table has room for beside the
// `alreadyListed` comets it has.
Failure tooManyComets(std::string_view url, std::int64_t comets, std::int32_t alreadyListed);

// "5 minutes", "30 seconds", "1 second", "250 milliseconds".
std::string describeDuration(std::chrono::milliseconds duration);
// "64 MiB", "100 KiB", "1000 bytes".
std::string describeSize(std::int64_t bytes);

}  // namespace download_messages

}  // namespace varnel
