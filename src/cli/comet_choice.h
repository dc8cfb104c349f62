// The criteria of a command line read from its options, and what a choice of comets tells.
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
#include "listing_engine/streamed_choice.h"
#include "selection/criteria.h"
#include "selection/observing_criteria.h"
#include "table/comet_table.h"

namespace varnel {

// The usage error of a criterion whose value is not of its form, judged before the
// count of files: in "--max-q Soft01Cmt.txt" the option has taken the file as its value.
std::optional<int> refuseMalformedCriteria(const Arguments& a, const Io& io);

// Reads the criteria options of `a`; on a usage error or an unreadable file of
// --same-comets-as the exit status. `input` is the command's own input, if it reads one;
// `placeFlag` a flag of the command that needs --place as well (see observing_options.h).
std::optional<int> readCriteria(const Arguments& a, const Io& io, CometCriteria& into,
                                std::string_view input = {}, std::string_view placeFlag = {});

// Fills `table` with the comets of `bytes`, read from `path`, as a comet file or as an
// element list; a damaged comet file is told on stderr and gives the comets it holds.
void readTable(const std::string& bytes, bool asComets, const std::string& path, CometTable& table,
               const Io& io);

// What a streamed choice tells on stderr (see choiceNotes).
void tellChoice(const StreamedChoice& choice, const Io& io);

// Why an answer with no row is empty, in one line on standard error, where the user
// cannot see it otherwise: no darkness at the place in any of the nights asked for, or no
// comet meeting the criteria. Nothing when rows were given or no criterion was.
void tellWhyNothing(const CometCriteria& criteria, bool nothing, const Io& io);

}  // namespace varnel
