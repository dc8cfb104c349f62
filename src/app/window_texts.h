// The window's title and caption, and every sentence the window itself makes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/failure.h"

namespace varnel {

// The window's own names, shown as they stand.
inline constexpr const char* applicationTitle = "Varnel Comet Editor";
inline constexpr const char* windowCaption = "The Varnel Comet Editor";

// Every sentence the window itself makes; the files' own sentences come from the
// layers below.
namespace window_texts {

Failure dialogCancelled();
Failure noFileChosen();
Failure cannotLookUp(std::string_view path, std::string_view reason);
// The file holds more comets than the window's list can take.
Failure tooManyComets(std::string_view path, std::int64_t comets);

// "512 bytes received.", "118 KiB received.", "1.4 MiB received."
std::string describeReceived(std::int64_t bytes);
// The label of the download's progress dialog: where from, and how much has arrived.
std::string downloadProgressLabel(std::string_view url, std::int64_t received);

}  // namespace window_texts

}  // namespace varnel
