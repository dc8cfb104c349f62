#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_io.h"
#include "cli/criteria_options.h"
#include "cometfile/comet_reader.h"
#include "selection/criteria.h"
#include "selection/observing_criteria.h"
#include "table/comet_table.h"

namespace varnel {

// The criteria of a command line, with the comets of --same-comets-as read.
struct CommandCriteria {
    ChosenCriteria chosen;
    ObservingCriteria observing;
    bool any = false;  // whether any criterion was given
    std::string sameCometsPath;
};

// The usage error of a criterion whose value is not of its form, judged before the
// count of files: in "--max-q Soft01Cmt.txt" the option has taken the file as its value.
std::optional<int> refuseMalformedCriteria(const Arguments& a, const Io& io);

// Reads the criteria options of `a`; on a usage error or an unreadable file of
// --same-comets-as the exit status. `input` is the command's own input, if it reads one;
// `placeFlag` a flag of the command that needs --place as well (see observing_options.h).
std::optional<int> readCriteria(const Arguments& a, const Io& io, CommandCriteria& into,
                                std::string_view input = {}, std::string_view placeFlag = {});

// Fills `table` with the comets of `bytes`, read from `path`, as a comet file or as an
// element list; a damaged comet file is told on stderr and gives the comets it holds.
void readTable(const std::string& bytes, bool asComets, const std::string& path, CometTable& table,
               const Io& io);

// What a choice tells on stderr, whether it judged a table or a stream: the comets that
// could not be judged, and those of --same-comets-as that the list lacks.
void tellChoice(const UnjudgedComets& unjudged, const Selector& selector,
                const CommandCriteria& criteria, const Io& io);

// The judge of the observing criteria of `c`, the nights' skies computed on every core.
ObservingJudge observingJudge(const CommandCriteria& c);

// The rows of `table` that meet the criteria (all of them without criteria), told as
// tellChoice does, with what the observing criteria learnt of each chosen comet, in the
// same order (nothing for a comet they did not look at). The observing criteria judge
// the comets on every core.
struct ObservedChoice {
    std::vector<std::int32_t> rows;
    std::vector<std::optional<CometObservation>> observations;
};
ObservedChoice chooseObservedComets(const CometTable& table, const CommandCriteria& c,
                                    const std::optional<ObservingJudge>& judge, const Io& io);

// The criteria applied to comets as they stream by, told at the end as the table path
// tells them.
//
// The observing criteria judge many comets at once on every core, and --brightest needs
// every comet's rank first: with them (weighsFirst()) the list is gone through twice, the
// first time handing weigh() each comet, after which keptPositions() names the comets
// chosen by their place in the list.
class StreamedChoice {
  public:
    explicit StreamedChoice(const CommandCriteria& c);

    bool any() const { return criteria_.any; }
    // Whether `comet` meets the criteria besides the observing ones.
    bool chosen(const CometTexts& comet);
    void tell(const Io& io) const { tellChoice(unjudged_, selector_, criteria_, io); }

    // The judgement of chosen() in parts that several threads may do at once, each with
    // a share of its own; the shares are then taken in list order, so that what is told
    // is what chosen() would tell.
    struct Share {
        UnjudgedComets unjudged;
        std::vector<std::size_t> designationsFound;
    };
    bool chosen(const CometTexts& comet, Share& share) const;
    void take(Share& share);

    bool weighsFirst() const { return criteria_.observing.any(); }
    void weigh(const CometTexts& comet);
    // The positions, from 0 in list order, of the comets chosen, in list order.
    std::vector<std::size_t> keptPositions();

  private:
    // A comet weighed and not yet judged by the observing criteria; without `comet` one
    // the other criteria could not judge.
    struct Weighed {
        std::size_t position = 0;
        std::string name;
        CellSet unusable;
        std::optional<PreparedComet> comet;
    };
    void judgeWeighed();

    const CommandCriteria& criteria_;
    Selector selector_;
    std::optional<ObservingJudge> observing_;
    UnjudgedComets unjudged_;
    std::vector<Weighed> weighed_;
    std::size_t weighedCount_ = 0;
    std::vector<std::size_t> matched_;          // positions of the comets every criterion chose
    std::vector<std::optional<double>> ranks_;  // of the matched, for --brightest
};

}  // namespace varnel
