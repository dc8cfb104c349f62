// The processor count of parallel/cores.h: the system's affinity count (affinity_cores.h),
// and the fallback when it cannot answer.
#include "parallel/cores.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "parallel/affinity_cores.h"

namespace varnel {

unsigned usableCores() {
    if (const std::optional<unsigned> cores = affinityCores()) {
        return *cores;
    }
    // The machine's count is the best guess left.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace varnel
