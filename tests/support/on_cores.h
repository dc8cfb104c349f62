// Runs a function with the calling thread, and so the threads and programs it starts,
// restricted to the first few processors the process may use.
#pragma once

#include <sched.h>

#include <cstddef>

namespace varnel::test {

template <typename Run>
auto onCores(std::size_t cores, Run run) {
    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    cpu_set_t some;
    CPU_ZERO(&some);
    for (std::size_t cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &some);
            ++taken;
        }
    }
    sched_setaffinity(0, sizeof some, &some);
    auto result = run();
    sched_setaffinity(0, sizeof all, &all);
    return result;
}

// How many cores the process may use now.
inline std::size_t coresAllowed() {
    cpu_set_t all;
    sched_getaffinity(0, sizeof all, &all);
    return static_cast<std::size_t>(CPU_COUNT(&all));
}

}  // namespace varnel::test
