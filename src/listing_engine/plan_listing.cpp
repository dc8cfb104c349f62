// The plan's passes over the list: nights judged on every core, their rows held, sorted and
// handed over a block of nights at a time.
#include "listing_engine/plan_listing.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "cometfile/name_codec.h"
#include "listing_engine/comet_batches.h"
#include "parallel/cores.h"
#include "selection/prepared_comets.h"
#include "selection/selection_messages.h"

namespace varnel {

namespace {

constexpr std::size_t cometsPerBatch = 4096;

bool planOrder(const PlanRow& a, const PlanRow& b) {
    if (a.window.night != b.window.night) {
        return a.window.night < b.window.night;
    }
    if (a.window.best != b.window.best) {
        return a.window.best < b.window.best;
    }
    return a.position < b.position;
}

// The first night past the rows kept when `rows` hold more than `most`: the latest night
// such that the rows of the nights before it are at most half of `most` (at least one
// night past `first`, however many rows it holds), the rows of it and later dropped.
Night cutNights(std::vector<PlanRow>& rows, std::size_t most, Night first) {
    std::map<Night, std::size_t> perNight;
    for (const PlanRow& r : rows) {
        ++perNight[r.window.night];
    }
    Night cut{first.day + 1};
    std::size_t kept = 0;
    for (const auto& [night, count] : perNight) {
        if (night >= cut && kept + count > most / 2) {
            break;
        }
        kept += count;
        cut = Night{night.day + 1};
    }
    std::erase_if(rows, [&](const PlanRow& r) { return r.window.night >= cut; });
    return cut;
}

class PlanPasses {
  public:
    PlanPasses(InputChunks& input, bool asComets, const PlanRequest& request,
               const CometCriteria& criteria)
        : input_(input), asComets_(asComets), request_(request), criteria_(criteria) {}

    // With the observing criteria every comet is prescanned; the kept are then known
    // by their place in the list.
    Result<void> prescan() {
        if (!criteria_.observing.any()) {
            return {};
        }
        choice_.emplace(criteria_);
        auto prescanned = prescanEveryComet(input_, asComets_, *choice_);
        if (!prescanned.ok()) {
            return prescanned.failure();
        }
        kept_ = std::move(prescanned.value());
        return {};
    }

    // One pass over the list for the nights [first, end): the rows of nights before
    // `end` handed to `row`, which may move `end` earlier.
    Result<void> pass(Night first, Night& end, const std::function<void(PlanRow&&)>& row) {
        if (auto rewound = input_.rewind(); !rewound.ok()) {
            return rewound;
        }
        const bool firstPass = passes_++ == 0;
        const bool prescanned = criteria_.observing.any();
        // What the criteria leave out, and who cannot be judged, is told from the first
        // pass; later ones judge again without telling.
        std::optional<StreamedChoice> again;
        if (!prescanned && criteria_.any) {
            (firstPass ? choice_ : again).emplace(criteria_);
        }
        StreamedChoice* judging =
            firstPass ? (choice_ ? &*choice_ : nullptr) : (again ? &*again : nullptr);
        const DetectableNights nights(request_.place, request_.settings, first, end.day - first.day,
                                      usableCores(), request_.from);
        KeptCursor cursor(kept_);
        const KeepComet keep = [&](std::uint64_t position, const CometTexts& comet) {
            if (prescanned) {
                return cursor.keeps(position);
            }
            return judging == nullptr || judging->chosen(comet);
        };
        std::vector<std::optional<CometToJudge>> judged;
        auto read =
            forEachCometBatch(input_, asComets_, cometsPerBatch, keep, [&](CometBatch& batch) {
                judged.assign(batch.count, std::nullopt);
                for (std::size_t i = 0; i < batch.count; ++i) {
                    const PreparedComet p = prepareComet(batch.rows[i].texts());
                    const CellSet missing = p.unusable & (orbitCells | brightnessCells);
                    if (!missing.empty() || !p.orbit) {
                        if (firstPass) {
                            unjudged_.add(shownName(batch.rows[i].Text()), missing);
                        }
                        continue;
                    }
                    judged[i] = CometToJudge{*p.orbit, Brightness{p.absoluteMagnitude, p.slope}};
                }
                windowsOnThreads(
                    nights, batch.count, [&](std::size_t i) { return judged[i]; },
                    [&](std::size_t i, std::vector<DetectableWindow>&& windows) {
                        for (DetectableWindow& w : windows) {
                            if (w.night < end) {
                                row({batch.positions[i],
                                     std::string(shownName(batch.rows[i].Text())), w});
                            }
                        }
                    },
                    usableCores());
                return true;
            });
        if (!read.ok()) {
            return read.failure();
        }
        report_ = read.value();
        return {};
    }

    PlanListed listed(std::uint64_t rows) const {
        PlanListed l{report_, {}, rows};
        if (choice_) {
            l.notes = choice_->notes();
        }
        if (unjudged_.count() > 0) {
            l.notes.push_back(unjudged_.message());
        }
        return l;
    }

  private:
    InputChunks& input_;
    bool asComets_;
    const PlanRequest& request_;
    const CometCriteria& criteria_;
    std::optional<StreamedChoice> choice_;
    std::vector<std::size_t> kept_;
    UnjudgedComets unjudged_;
    LoadReport report_;
    int passes_ = 0;
};

}  // namespace

Result<PlanListed> planOverNights(InputChunks& input, bool asComets, const PlanRequest& request,
                                  const CometCriteria& criteria, const PlanOutput& output) {
    return planOverNights(input, asComets, request, criteria, output, planRowsHeld);
}

Result<PlanListed> planOverNights(InputChunks& input, bool asComets, const PlanRequest& request,
                                  const CometCriteria& criteria, const PlanOutput& output,
                                  std::size_t rowsHeld) {
    PlanPasses passes(input, asComets, request, criteria);
    if (auto scanned = passes.prescan(); !scanned.ok()) {
        return scanned.failure();
    }
    const Night last{request.first.day + request.nights};  // one past the last night
    std::vector<PlanRow> rows;
    // A block of nights whose rows fit in `rowsHeld`: the pass narrows `end` as they grow.
    const auto block = [&](Night first, Night& end) -> Result<void> {
        rows.clear();
        return passes.pass(first, end, [&](PlanRow&& r) {
            rows.push_back(std::move(r));
            if (rows.size() > rowsHeld) {
                end = cutNights(rows, rowsHeld, first);
            }
        });
    };
    Night end = last;
    Night blockStart = request.first;
    if (auto made = block(request.first, end); !made.ok()) {
        return made.failure();
    }
    std::sort(rows.begin(), rows.end(), planOrder);
    if (output.measure) {
        for (const PlanRow& r : rows) {
            output.measure(r);
        }
        // The nights not held are measured as they come, in a pass of their own.
        if (end < last) {
            Night measuredEnd = last;
            auto measured = passes.pass(end, measuredEnd, [&](PlanRow&& r) { output.measure(r); });
            if (!measured.ok()) {
                return measured.failure();
            }
        }
    }
    std::uint64_t taken = 0;
    for (;;) {
        for (const PlanRow& r : rows) {
            ++taken;
            if (!output.take(r)) {
                return passes.listed(taken);
            }
        }
        if (end >= last) {
            break;
        }
        // The nights after are judged as many at a time as the last block held, as
        // their rows are likely as many.
        const Night first = end;
        end = Night{std::min(last.day, first.day + (first.day - blockStart.day))};
        blockStart = first;
        if (auto made = block(first, end); !made.ok()) {
            return made.failure();
        }
        std::sort(rows.begin(), rows.end(), planOrder);
    }
    return passes.listed(taken);
}

}  // namespace varnel
