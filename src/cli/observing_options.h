// The command line's place, night and instrument options, and what they read into.
#pragma once

#include <string>

#include "cli/arguments.h"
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

// The flags of a command with that of the observing criteria.
std::vector<std::string_view> withObservingFlags(std::vector<std::string_view> flags);

}  // namespace varnel
