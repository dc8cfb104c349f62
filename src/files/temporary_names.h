// The random part of a temporary's name beside its target, shared by the atomic sink's
// POSIX and Windows halves.
#pragma once

#include <string>

namespace varnel {

// Six letters and digits of ASCII, drawn afresh each time, so a temporary left by a
// crash or made by another writer at once is not met again.
std::string randomSuffix();

// How many fresh names the sink tries before it gives up on making its temporary.
inline constexpr int namingAttempts = 100;

}  // namespace varnel
