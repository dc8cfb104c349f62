// A conversion's end: the refusals it reports last, and the count written before the commit.
#include "streams/conversion_end.h"

#include <string_view>

#include "cometfile/comet_writer.h"

namespace varnel {

bool refusedAtEnd(ConvertReport& report, const ElementListJudge& judge, bool strict,
                  ConvertRefusals refusals) {
    // The first refusal that applies is the only one reported: an input without comets is named
    // for what it is even where `strict` or an empty choice would refuse it too.
    if (refusals.withoutComets && !judge.holdsComets()) {
        report.notAList = judge.verdict();
        return true;
    }
    if (strict && !report.cellProblems.empty()) {
        report.strictRefused = true;
        return true;
    }
    if (refusals.nothingChosen && report.written == 0) {
        report.nothingChosen = true;
        return true;
    }
    return false;
}

void commitWithCount(ConvertReport& report, ByteSink& sink) {
    const auto header = headerBytes(report.written);
    const std::string_view count(reinterpret_cast<const char*>(header.data()), header.size());
    // The count has to go in before the commit, which is skipped when the rewrite fails. `count`
    // only views `header`, so that array must outlive this call.
    Result<void> written = sink.rewriteStart(count);
    if (written.ok()) {
        written = sink.commit();
    }
    if (!written.ok()) {
        report.failure = written.failure();
    }
}

}  // namespace varnel
