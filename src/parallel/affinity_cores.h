// The system's own count of the processors this process may run on, behind one
// declaration: its POSIX and Windows halves live in posix/ and windows/.
#pragma once

#include <optional>

namespace varnel {

// Nothing when the system cannot say.
std::optional<unsigned> affinityCores();

}  // namespace varnel
