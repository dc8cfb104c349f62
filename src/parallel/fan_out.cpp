// The fan-out, the work loop and the equal chunks of parallel/fan_out.h.
#include "parallel/fan_out.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace varnel {

void fanOut(unsigned tasks, const std::function<void(unsigned)>& work) {
    // What a task throws (running out of memory, say) is thrown again on the calling
    // thread once every task has ended, as it would be were the work done there.
    std::mutex lock;
    std::exception_ptr thrown;
    const auto guarded = [&](unsigned task) {
        try {
            work(task);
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
        helpers.reserve(tasks > 0 ? tasks - 1 : 0);
        for (unsigned task = 1; task < tasks; ++task) {
            try {
                helpers.emplace_back(guarded, task);
            } catch (const std::system_error&) {
                refused.push_back(task);
            }
        }
        if (tasks > 0) {
            guarded(0);
        }
        for (const unsigned task : refused) {
            guarded(task);
        }
    }  // the helpers are joined here
    if (thrown) {
        std::rethrow_exception(thrown);
    }
}

void parallelFor(std::size_t pieces, unsigned threads,
                 const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    fanOut(static_cast<unsigned>(
               std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(pieces, 1))),
           [&](unsigned) {
               for (std::size_t piece = next++; piece < pieces; piece = next++) {
                   work(piece);
               }
           });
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
