// Reading the criteria of a command line, and telling what a choice of comets found.
#include "cli/comet_choice.h"

#include <memory>
#include <utility>

#include "cli/command_input.h"
#include "cli/observing_options.h"
#include "cometfile/comet_reader.h"
#include "cometfile/file_kind.h"
#include "cometfile/name_codec.h"
#include "elements/import_elements.h"
#include "parallel/fan_out.h"
#include "selection/observed_selection.h"
#include "streams/comet_streams.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// The comets of a comet file, or of an element list, for --same-comets-as: their names
// alone, which are all that tells one comet from another, read as the file streams by
// and held as their designations.
Result<std::shared_ptr<DesignationSet>> readSameComets(const std::string& path, const Io& io) {
    auto opened = openInput(path);
    if (!opened.ok()) {
        return opened.failure();
    }
    InputChunks& input = *opened.value();
    // The first piece holds the first record, by which a comet file is told.
    auto start = input.next();
    if (!start.ok()) {
        return start.failure();
    }
    const bool asComets = looksLikeCometFile(start.value());
    if (auto rewound = input.rewind(); !rewound.ok()) {
        return rewound.failure();
    }
    auto comets = std::make_shared<DesignationSet>();
    std::uint64_t count = 0;
    Result<void> read;
    if (asComets) {
        CometFileScanner scanner;
        read = forEachPiece(input, [&](std::string_view piece) {
            scanner.feed(piece, [&](const RecordBuffer& record) {
                comets->add(RecordTexts(record).texts().name);
                ++count;
            });
            return true;
        });
        if (read.ok()) {
            tellLoadProblem(scanner.finish(), path, io);
        }
    } else {
        read = forEachElementComet(input, /*trimNames=*/false,
                                   [&](std::int64_t, const CometTexts& comet) {
                                       comets->add(comet.name);
                                       ++count;
                                       return true;
                                   });
    }
    if (!read.ok()) {
        return read.failure();
    }
    if (count == 0) {
        io.tell(quotedText(path) + " holds no comets, so no comet is the same as one of them.");
    }
    return comets;
}

}  // namespace

std::optional<int> refuseMalformedCriteria(const Arguments& a, const Io& io) {
    const CriteriaFromOptions parsed = criteriaFromOptions(a.options);
    if (!parsed.error.empty()) {
        return io.usage(parsed.error);
    }
    const ObservingFromOptions observing = observingFromOptions(a, {});
    if (!observing.error.empty()) {
        return io.usage(observing.error);
    }
    return std::nullopt;
}

std::optional<int> readCriteria(const Arguments& a, const Io& io, CometCriteria& into,
                                std::string_view input, std::string_view placeFlag) {
    CriteriaFromOptions parsed = criteriaFromOptions(a.options);
    if (!parsed.error.empty()) {
        return io.usage(parsed.error);
    }
    ObservingFromOptions observing = observingFromOptions(a, placeFlag);
    if (!observing.error.empty()) {
        return io.usage(observing.error);
    }
    CriteriaOptions& options = parsed.options;
    into.chosen = std::move(options.chosen);
    into.observing = observing.criteria;
    into.any = options.any || into.observing.any();
    if (options.sameCometsAs == "-" && input == "-") {
        return io.usage("the standard input can be read only once; give --same-comets-as a file.");
    }
    if (options.sameCometsAs) {
        into.sameCometsPath = *options.sameCometsAs;
        auto comets = readSameComets(into.sameCometsPath, io);
        if (!comets.ok()) {
            return io.fail(comets.failure().description);
        }
        into.chosen.criteria.sameCometsAs = std::move(comets.value());
    }
    return std::nullopt;
}

void readTable(const std::string& bytes, bool asComets, const std::string& path, CometTable& table,
               const Io& io) {
    if (!asComets) {
        importElementText(bytes, table);
        return;
    }
    const LoadReport report = loadCometFile(bytes, table);
    tellLoadProblem(report, path, io);
}

void tellChoice(const StreamedChoice& choice, const Io& io) {
    for (const std::string& note : choice.notes()) {
        io.tell(note);
    }
}

}  // namespace varnel
