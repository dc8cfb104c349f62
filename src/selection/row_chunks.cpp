/*
 * Cuts a range of rows into chunks, hands them to helper threads, works on what is left itself and
 * joins the helpers before returning.
 */
#include "selection/row_chunks.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace varnel {

void forEachChunk(std::size_t count, unsigned threads, std::size_t minimumChunk,
                  const std::function<void(std::size_t, std::size_t)>& work) {
    // 10000 rows with a minimum of 4096 allow 2 chunks, however many threads are offered; 0
    // threads count as 1.
    const std::size_t most =
        std::max<std::size_t>(1, count / std::max<std::size_t>(minimumChunk, 1));
    const std::size_t chunks = std::clamp<std::size_t>(threads, 1, most);
    const std::size_t chunk = (count + chunks - 1) / chunks;
    std::vector<std::thread> helpers;
    helpers.reserve(chunks - 1);
    std::size_t first = 0;
    // Rounding the chunk up can use up the rows early: 5 rows in 4 chunks go as 2, 2 and 1,
    // leaving none for the caller.
    for (std::size_t i = 0; i + 1 < chunks && first < count; ++i) {
        const std::size_t last = std::min(count, first + chunk);
        try {
            helpers.emplace_back(work, first, last);
        } catch (const std::system_error&) {
            work(first, last);
        }
        first = last;
    }
    if (first < count) {
        work(first, count);
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

}  // namespace varnel
