// Reading the comets of --same-comets-as, a comet file record by record or an element
// list comet by comet, into a set of designations.
#include "listing_engine/same_comets.h"

#include "streams/comet_streams.h"
#include "streams/list_input.h"

namespace varnel {

Result<SameComets> readSameComets(InputChunks& input) {
    auto asComets = startsAsCometFile(input);
    if (!asComets.ok()) {
        return asComets.failure();
    }
    SameComets same;
    same.designations = std::make_shared<DesignationSet>();
    const CometVisitor add = [&](std::int64_t, const CometTexts& comet) {
        same.designations->add(comet.name);
        ++same.count;
        return true;
    };
    if (asComets.value()) {
        auto read = forEachCometRecord(input, add);
        if (!read.ok()) {
            return read.failure();
        }
        same.report = read.value();
    } else if (auto read = forEachElementComet(input, /*trimNames=*/false, add); !read.ok()) {
        return read.failure();
    }
    return same;
}

}  // namespace varnel
