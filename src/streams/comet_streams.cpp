#include "streams/comet_streams.h"

#include <cstring>
#include <limits>

#include "elements/element_lines.h"
#include "elements/row_from_element_line.h"
#include "streams/conversion_end.h"
#include "streams/parallel_convert.h"

namespace varnel {

namespace {

// Every line of `text`, numbered from 1; false when the visitor stopped.
bool visitLines(std::string_view text, bool trimNames, std::int64_t& number,
                const CometVisitor& visit) {
    ElementLineCursor lines(text);
    while (const auto line = lines.next()) {
        if (!visit(++number, elementTexts(*line, trimNames))) {
            return false;
        }
    }
    return true;
}

}  // namespace

Result<void> forEachElementComet(InputChunks& input, bool trimNames, const CometVisitor& visit) {
    std::int64_t number = 0;
    return forEachElementText(
        input, [&](std::string_view text) { return visitLines(text, trimNames, number, visit); });
}

Result<LoadReport> forEachCometRecord(InputChunks& input, const CometVisitor& visit) {
    CometFileScanner scanner;
    std::int64_t number = 0;
    bool going = true;
    if (auto read = forEachPiece(input,
                                 [&](std::string_view piece) {
                                     scanner.feed(piece, [&](const RecordBuffer& record) {
                                         if (going) {
                                             going = visit(++number, RecordTexts(record).texts());
                                         }
                                     });
                                     return going;
                                 });
        !read.ok()) {
        return read.failure();
    }
    return scanner.finish();
}

ConvertReport convertElementList(InputChunks& input, bool trimNames, const CometFilter& filter,
                                 bool strict, ByteSink& sink, ConvertRefusals refusals,
                                 unsigned threads) {
    // On one core too: the chunks then are converted on this thread, with the records
    // made straight from the columns.
    if (!filter && sink.canStartOver()) {
        return convertWholeListInParallel(input, trimNames, strict, sink, refusals, threads);
    }
    return convertElementListOnOneThread(input, trimNames, filter, strict, sink, refusals);
}

ConvertReport convertElementListOnOneThread(InputChunks& input, bool trimNames,
                                            const CometFilter& filter, bool strict, ByteSink& sink,
                                            ConvertRefusals refusals) {
    ConvertReport report;
    SlicedWriter slices(sink);
    // The count is not known before the end: four bytes are kept for it.
    std::memset(slices.room(headerSize), 0, headerSize);
    CometRecordEncoder encoder;
    std::array<std::uint8_t, recordSize> unwritten{};
    bool tooMany = false;
    ElementListJudge judge;

    const Result<void> read =
        forEachElementComet(input, trimNames, [&](std::int64_t line, const CometTexts& comet) {
            ++report.read;
            judge.take(comet);
            if (filter && !filter(comet)) {
                return true;
            }
            if (report.written == std::numeric_limits<std::int32_t>::max()) {
                tooMany = true;
                return false;
            }
            // Once nothing will be committed, records are still made for their
            // problems' sake, but not written.
            const bool writing = !(strict && !report.cellProblems.empty());
            std::uint8_t* at = writing ? slices.room(recordSize) : nullptr;
            if (writing && at == nullptr) {
                return false;  // a write failed: the end tells of it, nothing is committed
            }
            encoder.encode(comet, line, at != nullptr ? at : unwritten.data(), report.cellProblems);
            ++report.written;
            return true;
        });
    if (!read.ok()) {
        report.failure = read.failure();
    } else if (tooMany) {
        report.failure = tooManyRecords();
    }
    if (report.failure || refusedAtEnd(report, judge, strict, refusals)) {
        return report;
    }
    if (auto flushed = slices.flush(); !flushed.ok()) {
        report.failure = flushed.failure();
        return report;
    }
    commitWithCount(report, sink);
    return report;
}

}  // namespace varnel
