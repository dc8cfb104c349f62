// Work shared out over threads that all end before the call returns: a fan-out of fixed
// tasks, a range cut in equal chunks, and a work loop that hands out pieces one at a time.
#pragma once

#include <cstddef>
#include <functional>

#include "parallel/cores.h"

// src/parallel is the one place threads are made. What to use when:
// - parallelFor: many pieces of uneven cost (comets over many nights, batches of lines):
//   each thread takes the next piece from a shared counter once it has made one (dynamic
//   scheduling, the simplest form of work stealing), so a slow piece or a thread the
//   system keeps waiting holds the others up by one piece at most.
// - forEachChunk: a range whose items cost about the same: one chunk a thread.
// - fanOut: a fixed number of tasks, each on a thread of its own.
// - parallel/pipeline.h: one batch made on another thread while the next is read
//   (double buffering, DoubleBufferedPipeline), or any one task beside the caller
//   (BackgroundTask).
// - parallel/work_queue.h: a stream of jobs handed to a pool of workers and taken back
//   in the order handed in (producer/consumer, OrderedWorkQueue).
// Each sizes itself by usableCores() (parallel/cores.h) unless told otherwise.

namespace varnel {

// Runs work(0) to work(tasks - 1) at once, task 0 on the calling thread and each of
// the others on a thread of its own, and returns when all of them are done. Should the
// system refuse a thread, its task runs on the caller's after task 0. What a task
// throws is thrown on the caller once all of them have ended.
void fanOut(unsigned tasks, const std::function<void(unsigned task)>& work);

// Runs work(piece) once for each piece in [0, pieces), on up to `threads` threads (the
// caller's among them, none more than there are pieces), each thread taking the next
// piece once it has made one; returns when every piece is made. The pieces are taken in
// increasing order, but made at the same time and may end in any order. What a piece
// throws is thrown on the caller once every thread has ended (see fanOut); work that
// should end early (a stop flag) returns at once for the pieces left.
void parallelFor(std::size_t pieces, unsigned threads,
                 const std::function<void(std::size_t piece)>& work);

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
