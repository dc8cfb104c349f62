// Converting a whole element list on every core: the list cut at line ends into chunks,
// converted by a pool of workers and written back in list order.
#include "streams/parallel_convert.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "elements/element_lines.h"
#include "parallel/work_queue.h"
#include "recognition/input_kind.h"
#include "streams/conversion_end.h"
#include "streams/line_records.h"

namespace varnel {

namespace {

// With a few dozen chunks in flight, each of half a mebibyte and at most 12 000 records
// of 110 bytes, the memory stays well below 64 MiB whatever the list.
// A line longer than this is cut short by the conversion on one thread, whose result
// then depends on where the reads fall: such a list is converted there.
constexpr std::size_t longestLine = WholeLinePieces::keptLineBytes;

struct Chunk {
    std::string bytes;   // whole lines, as read
    bool first = false;  // the start of the list, where a byte-order mark may stand

    bool tooManyLines = false;
    bool longLine = false;
    bool ascii = true;
    bool asWindows1252 = false;
    std::int64_t comets = 0;
    std::string records;
    CellProblems problems;  // numbered from 1 in the chunk
    ElementListJudge judge;

    // Ready for other bytes; the buffers keep their memory, which is then touched once
    // for the whole list instead of once for each chunk.
    void reuse() {
        bytes.clear();
        first = tooManyLines = longLine = asWindows1252 = false;
        ascii = true;
        comets = 0;
        records.clear();
        problems = {};
        judge = {};
    }
};

// The records and cell problems of one chunk, decoded as `decoding` guesses.
void convertChunk(Chunk& c, bool trimNames, ChunkTextDecoding& decoding, const ChunkSizes& sizes) {
    const std::size_t lineEnds = countLineEndBytes(c.bytes);
    c.tooManyLines = lineEnds > sizes.lineEnds;
    if (c.tooManyLines) {
        return;
    }
    std::string converted;
    const ChunkTextDecoding::Chunk decoded = decoding.decode(c.bytes, c.first, converted);
    c.ascii = decoded.ascii;
    c.asWindows1252 = decoded.asWindows1252;
    const std::string_view text = decoded.text;
    // No more lines than line ends and one: room for all their records at once.
    c.records.resize((lineEnds + 1) * recordSize);
    auto* out = reinterpret_cast<std::uint8_t*>(c.records.data());
    LineRecordEncoder encoder(trimNames);
    c.judge.takeText(text);
    ElementLineCursor lines(text);
    while (const auto line = lines.next()) {
        encoder.encode(*line, c.ascii, ++c.comets, out, c.problems, c.judge);
        out += recordSize;
    }
    c.records.resize(static_cast<std::size_t>(c.comets) * recordSize);
    // Measured on the text, which is no shorter than the bytes of a line (nor shorter than
    // them by more than a byte-order mark): over, the line may be one that the
    // conversion on one thread cuts short.
    c.longLine = lines.longestLine() + utf8ByteOrderMark.size() > longestLine;
}

// The lines of `coarse` in chunks of at most sizes.lineEnds line ends each.
std::deque<std::unique_ptr<Chunk>> finerChunks(const Chunk& coarse, const ChunkSizes& sizes) {
    std::deque<std::unique_ptr<Chunk>> finer;
    std::string_view rest = coarse.bytes;
    bool first = coarse.first;
    while (!rest.empty()) {
        std::size_t ends = 0;
        std::size_t cut = 0;
        while (cut < rest.size() && ends < sizes.lineEnds) {
            ends += rest[cut] == '\n' || rest[cut] == '\r' ? 1U : 0U;
            ++cut;
        }
        auto c = std::make_unique<Chunk>();
        c->bytes.assign(rest.substr(0, cut));
        c->first = first;
        first = false;
        rest.remove_prefix(cut);
        finer.push_back(std::move(c));
    }
    return finer;
}

class ParallelConversion {
  public:
    ParallelConversion(bool trimNames, bool strict, ByteSink& sink, unsigned threads,
                       const ChunkSizes& sizes)
        : sizes_(sizes),
          trimNames_(trimNames),
          strict_(strict),
          sink_(sink),
          window_(std::clamp(2 * (threads > 0 ? threads - 1 : 0), 2u, 24u)),
          // The reading thread reads and writes; the others convert.
          chunks_(threads > 0 ? threads - 1 : 0,
                  [this](Chunk& c) { convertChunk(c, trimNames_, decoding_, sizes_); }) {}

    ParallelConversion(const ParallelConversion&) = delete;
    ParallelConversion& operator=(const ParallelConversion&) = delete;

    // Every piece of the list; false once the conversion cannot go on this way.
    bool take(std::string_view piece);
    // After the last piece: whether the list was converted here; if not, the reason is
    // in the report or the conversion must start again on one thread.
    bool finish();

    bool needsOneThread() const { return oneThread_; }
    const ElementListJudge& judge() const { return judge_; }
    // After a failed read: nothing more is done.
    void abandon() { chunks_.stop(); }
    ConvertReport& report() { return report_; }

  private:
    void release(std::string_view bytes);
    void dispatch(bool last);
    bool writeDone(bool waitForHead);
    bool merge(Chunk& c);

    ChunkSizes sizes_;
    bool trimNames_;
    bool strict_;
    ByteSink& sink_;
    unsigned window_;

    std::string start_;  // the list's first two bytes
    TextEnd textEnd_;    // a tail that an end-of-file mark may end the text at is held
    std::string building_;
    bool dispatchedAny_ = false;

    std::vector<std::unique_ptr<Chunk>> spare_;
    ChunkTextDecoding decoding_;

    ConvertReport report_;
    ElementListJudge judge_;
    std::int64_t cometsBefore_ = 0;
    bool oneThread_ = false;
    bool failed_ = false;
    // Last: the workers are stopped before what they convert with goes.
    OrderedWorkQueue<Chunk> chunks_;
};

bool ParallelConversion::take(std::string_view piece) {
    if (start_.size() < 2) {
        start_ += piece.substr(0, 2 - start_.size());
    }
    // Bytes after an end-of-file mark that only blanks and line ends follow are no part
    // of the text; which mark that is shows only when a character follows, or the end.
    textEnd_.see(piece);
    if (!textEnd_.handOn(piece, [this](std::string_view text) { release(text); })) {
        oneThread_ = true;
        return false;
    }
    return !oneThread_ && !failed_;
}

void ParallelConversion::release(std::string_view bytes) {
    while (!bytes.empty() && !oneThread_ && !failed_) {
        const std::size_t room = sizes_.bytes - std::min(sizes_.bytes, building_.size());
        if (bytes.size() < room) {
            building_ += bytes;
            return;
        }
        const std::string_view window = bytes.substr(0, room);
        const std::size_t end = window.find_last_of("\r\n");
        if (end != std::string_view::npos) {
            building_ += window.substr(0, end + 1);
            bytes.remove_prefix(end + 1);
            dispatch(false);
            continue;
        }
        const std::size_t carried = building_.find_last_of("\r\n");
        if (carried == std::string::npos) {
            oneThread_ = true;  // a line longer than a chunk
            return;
        }
        std::string rest = building_.substr(carried + 1);
        building_.resize(carried + 1);
        dispatch(false);
        building_ = std::move(rest);
    }
}

void ParallelConversion::dispatch(bool last) {
    if (!dispatchedAny_ && startsAsUtf16(start_)) {
        oneThread_ = true;
        return;
    }
    std::unique_ptr<Chunk> chunk;
    if (spare_.empty()) {
        chunk = std::make_unique<Chunk>();
    } else {
        chunk = std::move(spare_.back());
        spare_.pop_back();
    }
    chunk->bytes.swap(building_);
    building_.clear();
    chunk->first = !dispatchedAny_;
    dispatchedAny_ = true;
    if (last && chunks_.size() == 0 && !chunks_.started()) {
        // The whole list in one chunk: no thread is worth starting.
        convertChunk(*chunk, trimNames_, decoding_, sizes_);
        merge(*chunk);
        return;
    }
    while (chunks_.size() >= window_ && writeDone(true)) {
    }
    chunks_.push(std::move(chunk));
    writeDone(false);
}

// Writes the chunks at the head that are done, in order. With `waitForHead`, waits until
// the head is done (converting it on this thread when no worker runs). False once nothing
// more can be written.
bool ParallelConversion::writeDone(bool waitForHead) {
    while (chunks_.size() > 0 && !oneThread_ && !failed_) {
        // Memory that runs out on a worker is thrown here, which ends the conversion as
        // it would end on one thread.
        std::unique_ptr<Chunk> head = chunks_.pop(waitForHead);
        if (head == nullptr) {
            return true;
        }
        if (!merge(*head)) {
            return false;
        }
        head->reuse();
        spare_.push_back(std::move(head));
        waitForHead = false;
    }
    return !oneThread_ && !failed_;
}

bool ParallelConversion::merge(Chunk& c) {
    if (c.longLine) {
        oneThread_ = true;
        return false;
    }
    if (c.tooManyLines) {
        // Each finer chunk's records go as soon as they are written: room for 12 000
        // records a chunk, held for every chunk of a coarse one at once, took 58 MB for
        // a list of nothing but line ends.
        for (auto& finer : finerChunks(c, sizes_)) {
            convertChunk(*finer, trimNames_, decoding_, sizes_);
            if (!merge(*finer)) {
                return false;
            }
            finer.reset();
        }
        return true;
    }
    if (!decoding_.take(c.ascii, c.asWindows1252)) {
        oneThread_ = true;  // read as UTF-8, but the list is Windows-1252
        return false;
    }
    report_.cellProblems.append(c.problems, cometsBefore_);
    judge_.append(c.judge);
    cometsBefore_ += c.comets;
    report_.read += c.comets;
    if (report_.read > std::numeric_limits<std::int32_t>::max()) {
        report_.failure = tooManyRecords();
        failed_ = true;
        return false;
    }
    report_.written = static_cast<std::int32_t>(report_.read);
    // Once nothing will be committed, the records are still made for their problems'
    // sake, but not written.
    if (!(strict_ && !report_.cellProblems.empty())) {
        if (auto written = sink_.write(c.records); !written.ok()) {
            report_.failure = written.failure();
            failed_ = true;
            return false;
        }
    }
    return true;
}

bool ParallelConversion::finish() {
    // The held tail starts at the mark that ends the text: it is dropped.
    if (!oneThread_ && !failed_ && !building_.empty()) {
        dispatch(true);
    }
    while (!oneThread_ && !failed_ && chunks_.size() > 0 && writeDone(true)) {
    }
    chunks_.stop();
    return !oneThread_ && !failed_;
}

}  // namespace

ConvertReport convertWholeListInParallel(InputChunks& input, bool trimNames, bool strict,
                                         ByteSink& sink, ConvertRefusals refusals, unsigned threads,
                                         const ChunkSizes& sizes) {
    ConvertReport report;
    ElementListJudge judge;
    {
        ParallelConversion conversion(trimNames, strict, sink, threads, sizes);
        // The count is not known before the end: four bytes are kept for it.
        const std::array<char, headerSize> noCount{};
        if (auto written = sink.write(std::string_view(noCount.data(), noCount.size()));
            !written.ok()) {
            report.failure = written.failure();
            return report;
        }
        const Result<void> read =
            forEachPiece(input, [&](std::string_view piece) { return conversion.take(piece); });
        if (!read.ok()) {
            conversion.abandon();
            report.failure = read.failure();
            return report;
        }
        if (!conversion.finish() && conversion.needsOneThread()) {
            conversion.abandon();
            if (auto again = sink.startOver(); !again.ok()) {
                report.failure = again.failure();
                return report;
            }
            if (auto rewound = input.rewind(); !rewound.ok()) {
                report.failure = rewound.failure();
                return report;
            }
            return convertElementListOnOneThread(input, trimNames, {}, strict, sink, refusals);
        }
        report = std::move(conversion.report());
        judge = conversion.judge();
    }
    if (report.failure || refusedAtEnd(report, judge, strict, refusals)) {
        return report;
    }
    commitWithCount(report, sink);
    return report;
}

}  // namespace varnel
