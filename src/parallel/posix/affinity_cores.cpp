// The POSIX half of the affinity count: the processors sched_getaffinity gives.
#include <sched.h>

#include <algorithm>

#include "parallel/affinity_cores.h"

namespace varnel {

// Nothing with more processors than a cpu_set_t holds.
std::optional<unsigned> affinityCores() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(std::max(CPU_COUNT(&cpus), 1));
}

}  // namespace varnel
