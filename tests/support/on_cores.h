// Runs a function with the calling thread, and so the threads and programs it starts,
// restricted to the first few processors the process may use.
#pragma once

#include <cstddef>

#ifdef _WIN32
#include <windows.h>

#include <bit>
#else
#include <sched.h>
#endif

namespace varnel::test {

#ifdef _WIN32
// On Windows the process's affinity mask, which its threads and the programs it starts
// take on.
template <typename Run>
auto onCores(std::size_t cores, Run run) {
    DWORD_PTR all = 0;
    DWORD_PTR system = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &all, &system);
    DWORD_PTR some = 0;
    for (std::size_t cpu = 0, taken = 0; cpu < 8 * sizeof all && taken < cores; ++cpu) {
        const DWORD_PTR bit = static_cast<DWORD_PTR>(1) << cpu;
        if ((all & bit) != 0) {
            some |= bit;
            ++taken;
        }
    }
    SetProcessAffinityMask(GetCurrentProcess(), some);
    auto result = run();
    SetProcessAffinityMask(GetCurrentProcess(), all);
    return result;
}

inline std::size_t coresAllowed() {
    DWORD_PTR all = 0;
    DWORD_PTR system = 0;
    GetProcessAffinityMask(GetCurrentProcess(), &all, &system);
    return static_cast<std::size_t>(std::popcount(static_cast<unsigned long long>(all)));
}
#else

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
#endif

}  // namespace varnel::test
