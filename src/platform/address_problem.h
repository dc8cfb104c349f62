// addressProblem: what is wrong with an address given to fetch, before anything goes out.
#pragma once

#include <optional>
#include <string>

#include "http/transfer_failure.h"

namespace varnel {

// What is wrong with an address given to fetch, before anything goes out, if anything is.
std::optional<TransferProblem> addressProblem(const std::string& text);

}  // namespace varnel
