#pragma once

#include <cstddef>
#include <functional>

namespace varnel {

// Runs `work(first, last)` over [0, count) cut into consecutive chunks, one a thread, on
// at most `threads` threads (the caller's among them), and returns when every chunk is
// done. A chunk is never shorter than `minimumChunk` rows, so a short list stays on the
// calling thread. Should the system refuse a thread, its chunk runs on the caller's.
// `work` must leave what other chunks read alone.
void forEachChunk(std::size_t count, unsigned threads, std::size_t minimumChunk,
                  const std::function<void(std::size_t, std::size_t)>& work);

}  // namespace varnel
