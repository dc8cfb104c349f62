// The processor count of parallel/cores.h: the system's affinity call, kept in one small
// function, and the fallback when it cannot answer.
#include "parallel/cores.h"

#include <sched.h>

#include <algorithm>
#include <optional>
#include <thread>

namespace varnel {

namespace {

// The processors the affinity mask of this process holds; nothing when the system cannot
// say (more processors than a cpu_set_t holds).
std::optional<unsigned> affinityCores() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(std::max(CPU_COUNT(&cpus), 1));
}

}  // namespace

unsigned usableCores() {
    if (const std::optional<unsigned> cores = affinityCores()) {
        return *cores;
    }
    // The machine's count is the best guess left.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace varnel
