// convertWholeListInParallel: an element list read whole, converted in chunks on every core.
#pragma once

#include <cstddef>

#include "base/byte_sink.h"
#include "files/input_chunks.h"
#include "streams/comet_streams.h"

namespace varnel {

// convertElementList for a list converted whole, on `threads` threads (one: the calling
// thread alone):
// the list is read once, cut at line ends into chunks that are converted at the same
// time, and the chunks' records are written in list order while later chunks are
// still converting, a bounded number of chunks in flight whatever the length of the
// list. What it writes and reports is what the conversion on one thread writes and
// reports. Where the one reading cannot tell in time how the list is decoded (a
// Windows-1252 byte after UTF-8 that is not ASCII, a UTF-16 list) or meets a line
// longer than a chunk, it starts again from the first byte on one thread; so it is
// used only with a sink that can start over (ByteSink::canStartOver).
//
// `sizes` are those of the chunks; smaller ones let a test see many chunks in a short list.
struct ChunkSizes {
    std::size_t bytes = 512 * 1024;  // a chunk ends at the last line end before this
    // Its records are made at once: a chunk with more line ends than this (a list of
    // very short lines) is cut finer on the writing thread.
    std::size_t lineEnds = 12'000;
};
ConvertReport convertWholeListInParallel(InputChunks& input, bool trimNames, bool strict,
                                         ByteSink& sink, ConvertRefusals refusals, unsigned threads,
                                         const ChunkSizes& sizes = {});

}  // namespace varnel
