// The Windows half of the affinity count: the processors of the process's affinity
// mask, or all the active ones when the process spans several processor groups.
#include <windows.h>

#include <bit>

#include "parallel/affinity_cores.h"

namespace varnel {

std::optional<unsigned> affinityCores() {
    // A mask speaks of one group of up to 64 processors only.
    if (::GetActiveProcessorGroupCount() > 1) {
        const DWORD all = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
        return all > 0 ? std::optional<unsigned>(static_cast<unsigned>(all)) : std::nullopt;
    }
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) == 0 || process == 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
}

}  // namespace varnel
