// The rows of an ephemeris over a span, made on every core a comet's moments at a time and
// printed in list order as the list streams by.
#include "listing_engine/span_listing.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "listing/listing.h"
#include "listing_engine/comet_batches.h"
#include "listing_engine/listing_passes.h"
#include "listing_engine/partial_listing.h"
#include "observing/sky_at_moment.h"
#include "parallel/cores.h"
#include "parallel/fan_out.h"
#include "rows/row_numbers.h"
#include "selection/prepared_comets.h"
#include "table/columns.h"
#include "table/headings.h"

namespace varnel {

namespace {

// The rows one piece of work makes: a comet at a run of its moments.
constexpr std::int64_t rowsPerPiece = 512;
// The rows a batch of comets may make: what the threads make is held until it is printed.
constexpr std::int64_t rowsPerBatchAndThread = 4096;
constexpr std::size_t mostCometsPerBatch = 4096;

// Every moment's Earth, and from a place its sky, computed once for every comet.
struct MomentSkies {
    std::vector<std::optional<ObservingMoment>> moments;
    std::vector<std::optional<SkyAtMoment>> skies;
};

MomentSkies skiesOf(const SpanMoments& span, const std::optional<ObservingConditions>& from) {
    MomentSkies s;
    const auto count = static_cast<std::size_t>(span.count());
    s.moments.resize(count);
    if (from) {
        s.skies.resize(count);
    }
    forEachChunk(count, usableCores(), 64, [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k) {
            const double tt = span.julianDateTt(static_cast<std::int64_t>(k));
            s.moments[k].emplace(tt);
            if (from) {
                s.skies[k].emplace(from->place, tt);
            }
        }
    });
    return s;
}

struct Piece {
    std::size_t comet = 0;  // in the batch
    std::int64_t first = 0;
    std::int64_t end = 0;
};

// What one piece made: the rows of one comet at its moments, beside the comet's own cells.
struct Made : PartialListing {
    std::vector<ListingCell> cometRow;
};

class SpanPass {
  public:
    SpanPass(const SpanMoments& span, const MomentSkies& skies, ListingPrinter& printer,
             bool measuring)
        : span_(span), skies_(skies), printer_(printer), measuring_(measuring) {}

    std::size_t cometsPerBatch() const {
        const std::int64_t rows = rowsPerBatchAndThread * usableCores();
        return static_cast<std::size_t>(
            std::clamp<std::int64_t>(rows / span_.count(), 1, mostCometsPerBatch));
    }

    bool take(const CometBatch& batch) {
        pieces_.clear();
        for (std::size_t c = 0; c < batch.count; ++c) {
            for (std::int64_t k = 0; k < span_.count(); k += rowsPerPiece) {
                pieces_.push_back({c, k, std::min(k + rowsPerPiece, span_.count())});
            }
        }
        if (made_.size() < pieces_.size()) {
            made_.resize(pieces_.size());
        }
        const bool first = printer_.printedRows() == 0;
        parallelFor(pieces_.size(), usableCores(), [&](std::size_t p) {
            make(batch.rows[pieces_[p].comet].texts(), pieces_[p], first && p == 0, made_[p]);
        });
        // Every piece holds rows, so only the first was formatted as the listing's start.
        bool none = first;
        for (std::size_t p = 0; p < pieces_.size(); ++p) {
            mergePartial(made_[p], none, p == 0, printer_, measuring_, nullptr);
        }
        return !printer_.failed();
    }

  private:
    void make(const CometTexts& comet, const Piece& piece, bool first, Made& m) const {
        m.lines.clear();
        m.rows = 0;
        // The comet's own cells with the numbers they read as, for json; then each
        // moment's ephemeris from numbers read once.
        fillListingRow(m.cometRow, comet);
        addEphemerisCells(m.cometRow, comet, *skies_.moments[0]);
        m.cometRow.resize(column::count);
        const RowNumbers numbers = rowNumbers(comet, orbitCells | brightnessCells);
        std::optional<Orbit> orbit;
        if (!skies_.skies.empty()) {
            orbit = prepareComet(comet).orbit;
        }
        for (std::int64_t k = piece.first; k < piece.end; ++k) {
            m.row.resize(1);
            m.row[0].text = span_.text(k);
            m.row.insert(m.row.end(), m.cometRow.begin(), m.cometRow.end());
            const auto at = static_cast<std::size_t>(k);
            addEphemerisCells(m.row, numbers, *skies_.moments[at]);
            if (!skies_.skies.empty()) {
                addPlaceCells(m.row,
                              orbit ? std::optional(skies_.skies[at]->of(*orbit)) : std::nullopt);
            }
            takeRow(m, printer_, measuring_, first);
        }
    }

    const SpanMoments& span_;
    const MomentSkies& skies_;
    ListingPrinter& printer_;
    bool measuring_;
    std::vector<Piece> pieces_;
    std::vector<Made> made_;
};

}  // namespace

std::vector<ListingColumn> spanColumns(bool fromPlace) {
    std::vector<ListingColumn> columns{
        {std::string(heading::moment), ColumnKind::text, false, true}};
    const std::vector<ListingColumn> comet = cometColumns(true);
    columns.insert(columns.end(), comet.begin(), comet.end());
    if (fromPlace) {
        const std::vector<ListingColumn> place = placeColumns();
        columns.insert(columns.end(), place.begin(), place.end());
    }
    return columns;
}

Result<SpanListed> listOverSpan(InputChunks& input, bool asComets, ListingPrinter& printer,
                                const SpanMoments& moments,
                                const std::optional<ObservingConditions>& from,
                                const CometCriteria& criteria) {
    const MomentSkies skies = skiesOf(moments, from);
    // With the observing criteria every comet is prescanned and those kept are known
    // by their place in the list; otherwise each pass judges the comets as they come,
    // and what is told is told from the last pass.
    const bool prescans = criteria.observing.any();
    std::optional<StreamedChoice> choice;
    std::vector<std::size_t> kept;
    SpanListed listed;
    if (prescans) {
        choice.emplace(criteria);
        auto prescanned = prescanEveryComet(input, asComets, *choice);
        if (!prescanned.ok()) {
            return prescanned.failure();
        }
        kept = std::move(prescanned.value());
    }
    const auto pass = [&](bool measuring) -> Result<void> {
        if (auto rewound = input.rewind(); !rewound.ok()) {
            return rewound;
        }
        if (!prescans && criteria.any) {
            choice.emplace(criteria);
        }
        SpanPass spanPass(moments, skies, printer, measuring);
        KeptCursor cursor(kept);
        const KeepComet keep = [&](std::uint64_t position, const CometTexts& comet) {
            if (prescans) {
                return cursor.keeps(position);
            }
            return !choice || choice->chosen(comet);
        };
        auto read = forEachCometBatch(input, asComets, spanPass.cometsPerBatch(), keep,
                                      [&](CometBatch& b) { return spanPass.take(b); });
        if (!read.ok()) {
            return read.failure();
        }
        listed.report = read.value();
        return {};
    };
    if (const Result<void> printed = measureThenPrint(printer, pass); !printed.ok()) {
        return printed.failure();
    }
    if (choice) {
        listed.notes = choice->notes();
    }
    return listed;
}

}  // namespace varnel
