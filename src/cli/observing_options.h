// The command line's place, night and instrument options, and what they read into.
#pragma once

#include <string>

#include "cli/arguments.h"
#include "cli/command_io.h"
#include "selection/observing_criteria.h"

namespace varnel {

// The options of seeing comets from a place, taken by convert, fetch and list alike.
inline constexpr const char* observingOptionNames[] = {
    "--place",      "--sun-below",          "--min-altitude", "--night",
    "--nights",     "--seen-brighter-than", "--brightest",    "--sky",
    "--extinction", "--instrument",         "--reserve"};
inline constexpr const char* observingFlagNames[] = {"--visible", "--detectable"};

// The observing criteria of a command line, the last of each option counting; otherwise
// the usage error, naming the option and the form it takes. `withPlaceColumns` names a
// flag of the command that needs a place too (list's --observe), or is empty.
struct ObservingFromOptions {
    ObservingCriteria criteria;
    std::string error;
};

ObservingFromOptions observingFromOptions(const Arguments& a, std::string_view withPlaceColumns);

// The place a command judges from, said where a person would miss it otherwise: above
// the table's heading (the title to give its printer, empty without a place or in the
// other formats), and on standard error when that is a terminal and the table does not
// go to one.
std::string tellPlaceUsed(const ObservingCriteria& c, bool table, const Io& io);

// The flags of a command with that of the observing criteria.
std::vector<std::string_view> withObservingFlags(std::vector<std::string_view> flags);

}  // namespace varnel
