// Telling a comet file from an element list by what was asked or by the first piece, and
// refusing an element list that gives no comet.
#include "streams/list_input.h"

#include "cometfile/file_kind.h"
#include "elements/element_lines.h"
#include "recognition/input_checks.h"
#include "recognition/input_kind.h"
#include "streams/comet_streams.h"

namespace varnel {

namespace {

// The refusal refuseAsElementList makes of what the text was judged to be, if any.
std::optional<Failure> refusalOf(InputKind kind, std::string_view subject) {
    if (auto refused = refuseAsElementList(kind, subject); !refused.ok()) {
        return refused.failure();
    }
    return std::nullopt;
}

}  // namespace

std::optional<Failure> refuseAsElementListText(std::string_view bytes, std::string_view subject) {
    std::string converted;
    return refusalOf(recognizeElementText(elementTextOf(bytes, converted)), subject);
}

std::optional<Failure> refuseAsElementListText(InputChunks& input, std::string_view subject) {
    const auto kind = judgeElementText(input);
    if (!kind.ok()) {
        return kind.failure();
    }
    return refusalOf(kind.value(), subject);
}

Result<bool> startsAsCometFile(InputChunks& input) {
    auto start = input.next();
    if (!start.ok()) {
        return start.failure();
    }
    const bool asComets = looksLikeCometFile(start.value());
    if (auto rewound = input.rewind(); !rewound.ok()) {
        return rewound.failure();
    }
    return asComets;
}

Result<bool> readsAsCometFile(InputChunks& input, const std::string& kind,
                              std::string_view subject) {
    bool asComets = kind == "comets";
    if (kind.empty()) {
        auto starts = startsAsCometFile(input);
        if (!starts.ok()) {
            return starts.failure();
        }
        asComets = starts.value();
    }
    if (!asComets) {
        if (auto refused = refuseAsElementListText(input, subject)) {
            return *refused;
        }
    }
    return asComets;
}

Result<bool> readsAsCometFile(std::string_view bytes, const std::string& kind,
                              std::string_view subject) {
    const bool asComets = kind.empty() ? looksLikeCometFile(bytes) : kind == "comets";
    if (!asComets) {
        if (auto refused = refuseAsElementListText(bytes, subject)) {
            return *refused;
        }
    }
    return asComets;
}

}  // namespace varnel
