// The passes of a streamed listing over an element list or a comet file.
#include "listing_engine/streamed_listing.h"

#include "listing_engine/element_listing.h"
#include "listing_engine/listing_passes.h"
#include "listing_engine/record_listing.h"

namespace varnel {

Result<StreamedListed> listStreamed(InputChunks& input, bool asComets, ListingPrinter& printer,
                                    const std::optional<ObservingMoment>& moment,
                                    const CometCriteria& criteria) {
    StreamedListed listed;
    std::optional<StreamedChoice> choice;
    // One pass over the comets, or two when the columns are aligned to their widest
    // text; what a pass could not judge is told once, after the last.
    auto pass = [&](bool measuring) -> Result<void> {
        if (auto rewound = input.rewind(); !rewound.ok()) {
            return rewound;
        }
        choice.emplace(criteria);
        StreamedChoice* judging = choice->any() ? &*choice : nullptr;
        if (!asComets) {
            return passOverElementLines(input, printer, measuring, moment, judging);
        }
        auto read = passOverCometRecords(input, printer, measuring, moment, judging);
        if (!read.ok()) {
            return read.failure();
        }
        listed.report = read.value();
        return {};
    };
    if (const Result<void> printed = measureThenPrint(printer, pass); !printed.ok()) {
        return printed.failure();
    }
    listed.notes = choice->notes();
    return listed;
}

}  // namespace varnel
