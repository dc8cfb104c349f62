// The command line's criteria options (--max-q, --brighter-than, ...) and what they read into.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "selection/criteria.h"

namespace varnel {

// The options that choose comets, taken by convert, fetch and list alike.
inline constexpr const char* criteriaOptionNames[] = {
    "--name",           "--perihelion-from",        "--perihelion-to",
    "--max-q",          "--max-absolute-magnitude", "--brighter-than",
    "--min-elongation", "--same-comets-as",         "--on"};

struct CriteriaOptions {
    // Without sameCometsAs, which names a file still to be read; the moment of --on, or now.
    ChosenCriteria chosen;
    std::optional<std::string> sameCometsAs;
    bool any = false;  // whether any criterion was given
};

// The criteria of the options given as (name, value) pairs, a later option of a name
// replacing an earlier one; otherwise the usage error, naming the option and the form
// it takes.
struct CriteriaFromOptions {
    CriteriaOptions options;
    std::string error;
};

CriteriaFromOptions criteriaFromOptions(
    const std::vector<std::pair<std::string, std::string>>& options);

// The moment `value` of the option `name` (--on, --until), or nothing and in `error` the
// usage error of a value that is no moment or lies outside the years of the ephemeris.
std::optional<CalendarMoment> momentOfOption(std::string_view name, const std::string& value,
                                             std::string& error);

}  // namespace varnel
