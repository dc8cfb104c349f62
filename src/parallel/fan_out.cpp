#include "parallel/fan_out.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace varnel {

unsigned usableCores() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        return static_cast<unsigned>(std::max(CPU_COUNT(&cpus), 1));
    }
    // More processors than a cpu_set_t holds: the machine's count is the best guess.
    return std::max(std::thread::hardware_concurrency(), 1u);
}

void fanOut(unsigned shares, const std::function<void(unsigned)>& work) {
    // What a share throws (running out of memory, say) is thrown again on the calling
    // thread once every share has ended, as it would be were the work done there.
    std::mutex lock;
    std::exception_ptr thrown;
    const auto guarded = [&](unsigned share) {
        try {
            work(share);
        } catch (...) {
            const std::scoped_lock hold(lock);
            if (!thrown) {
                thrown = std::current_exception();
            }
        }
    };
    std::vector<unsigned> refused;
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(shares > 0 ? shares - 1 : 0);
        for (unsigned share = 1; share < shares; ++share) {
            try {
                helpers.emplace_back(guarded, share);
            } catch (const std::system_error&) {
                refused.push_back(share);
            }
        }
        if (shares > 0) {
            guarded(0);
        }
        for (const unsigned share : refused) {
            guarded(share);
        }
    }  // the helpers are joined here
    if (thrown) {
        std::rethrow_exception(thrown);
    }
}

unsigned chunksFor(std::size_t count, unsigned threads, std::size_t minimumChunk) {
    const std::size_t most =
        std::max<std::size_t>(1, count / std::max<std::size_t>(minimumChunk, 1));
    return static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, most));
}

void forEachChunk(std::size_t count, unsigned threads, std::size_t minimumChunk,
                  const std::function<void(std::size_t, std::size_t)>& work) {
    if (count == 0) {
        return;
    }
    const unsigned chunks = chunksFor(count, threads, minimumChunk);
    fanOut(chunks,
           [&](unsigned chunk) { work(count * chunk / chunks, count * (chunk + 1) / chunks); });
}

}  // namespace varnel
