// The streamed conversion of an element list, on one thread or in chunks on every core.
#include "streams/comet_streams.h"

#include <cstring>
#include <limits>

#include "elements/element_lines.h"
#include "elements/row_from_element_line.h"
#include "streams/conversion_end.h"
#include "streams/line_records.h"
#include "streams/parallel_convert.h"
#include "text/utf8.h"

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
    const Result<void> read = forEachPiece(input, [&](std::string_view piece) {
        scanner.feed(piece, [&](const RecordBuffer& record) {
            if (going) {
                going = visit(++number, RecordTexts(record).texts());
            }
        });
        return going;
    });
    if (!read.ok()) {
        return read.failure();
    }
    return scanner.finish();
}

Result<InputKind> judgeElementText(InputChunks& input) {
    if (auto rewound = input.rewind(); !rewound.ok()) {
        return rewound.failure();
    }
    ElementListJudge judge;
    const Result<void> read =
        forEachElementText(input, [&](std::string_view text) { return !judge.takeLines(text); });
    if (!read.ok()) {
        return read.failure();
    }
    return judge.verdict();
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

namespace {

// The conversion on the calling thread, a line at a time. Without a filter each line is
// made into its record straight from its columns where it can be; a filter needs the
// line's texts.
class OneThreadConversion {
  public:
    OneThreadConversion(bool trimNames, const CometFilter& filter, bool strict, ByteSink& sink)
        : trimNames_(trimNames),
          filter_(filter),
          strict_(strict),
          slices_(sink),
          lines_(trimNames) {
        // The count is not known before the end: four bytes are kept for it.
        std::memset(slices_.room(headerSize), 0, headerSize);
    }

    // Each element line in turn; `ascii`: its text is known to be ASCII. False to stop.
    bool take(std::string_view line, bool ascii);
    // Each piece of text before its lines, for the judge to tell blank from empty.
    void takeText(std::string_view text) { judge_.takeText(text); }
    bool tooMany() const { return tooMany_; }
    const ElementListJudge& judge() const { return judge_; }
    SlicedWriter& slices() { return slices_; }
    ConvertReport& report() { return report_; }

  private:
    bool trimNames_;
    const CometFilter& filter_;
    bool strict_;
    SlicedWriter slices_;
    CometRecordEncoder encoder_;
    LineRecordEncoder lines_;
    std::array<std::uint8_t, recordSize> unwritten_{};
    ElementListJudge judge_;
    ConvertReport report_;
    bool tooMany_ = false;
};

bool OneThreadConversion::take(std::string_view line, bool ascii) {
    const std::int64_t number = ++report_.read;
    CometTexts comet;
    if (filter_) {
        comet = elementTexts(line, trimNames_);
        judge_.take(comet);
        if (!filter_(comet)) {
            return true;
        }
    }
    if (report_.written == std::numeric_limits<std::int32_t>::max()) {
        tooMany_ = true;
        return false;
    }
    // Once nothing will be committed, records are still made for their problems' sake,
    // but not written.
    const bool writing = !(strict_ && !report_.cellProblems.empty());
    std::uint8_t* at = writing ? slices_.room(recordSize) : nullptr;
    if (writing && at == nullptr) {
        // A write failed: the end tells of it, nothing is committed. The judge has seen
        // this line all the same, as it has with a filter.
        if (!filter_) {
            judge_.take(elementTexts(line, trimNames_));
        }
        return false;
    }
    std::uint8_t* const out = at != nullptr ? at : unwritten_.data();
    if (filter_) {
        encoder_.encode(comet, number, out, report_.cellProblems);
    } else {
        lines_.encode(line, ascii, number, out, report_.cellProblems, judge_);
    }
    ++report_.written;
    return true;
}

}  // namespace

ConvertReport convertElementListOnOneThread(InputChunks& input, bool trimNames,
                                            const CometFilter& filter, bool strict, ByteSink& sink,
                                            ConvertRefusals refusals) {
    OneThreadConversion conversion(trimNames, filter, strict, sink);
    const Result<void> read = forEachElementText(input, [&](std::string_view text) {
        const bool ascii = !filter && isAscii(text);
        conversion.takeText(text);
        ElementLineCursor lines(text);
        while (const auto line = lines.next()) {
            if (!conversion.take(*line, ascii)) {
                return false;
            }
        }
        return true;
    });
    ConvertReport& report = conversion.report();
    if (!read.ok()) {
        report.failure = read.failure();
    } else if (conversion.tooMany()) {
        report.failure = tooManyRecords();
    }
    if (report.failure || refusedAtEnd(report, conversion.judge(), strict, refusals)) {
        return std::move(report);
    }
    if (auto flushed = conversion.slices().flush(); !flushed.ok()) {
        report.failure = flushed.failure();
        return std::move(report);
    }
    commitWithCount(report, sink);
    return std::move(report);
}

}  // namespace varnel
