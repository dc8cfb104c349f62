#pragma once

#include <cstddef>
#include <functional>

namespace varnel {

// The processors this process may run on: its affinity, which taskset, a container or
// a batch system may make smaller than the machine; at least 1. Every parallel path
// sizes itself by this one rule.
unsigned usableCores();

// Runs work(0) to work(shares - 1) at once, share 0 on the calling thread and each of
// the others on a thread of its own, and returns when all of them are done. Should the
// system refuse a thread, its share runs on the caller's after share 0. What a share
// throws is thrown on the caller once all of them have ended.
void fanOut(unsigned shares, const std::function<void(unsigned share)>& work);

// How many consecutive chunks of at least `minimumChunk` items forEachChunk cuts
// `count` items into for `threads` threads: 1 for a short run, never more than
// `threads`.
unsigned chunksFor(std::size_t count, unsigned threads, std::size_t minimumChunk);

// Runs work(first, last) over [0, count) cut into chunksFor(...) consecutive chunks of
// near-equal size, one a thread (see fanOut). `work` must leave what other chunks read
// alone.
void forEachChunk(std::size_t count, unsigned threads, std::size_t minimumChunk,
                  const std::function<void(std::size_t first, std::size_t last)>& work);

}  // namespace varnel
