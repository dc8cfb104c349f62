// What an option needs of the rest of its command line to have any effect, and the usage
// error of one given without it: each option says what brings what it acts on.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace varnel {

struct OptionNeed {
    std::string_view option;
    // The options or flags of which at least one must be given too.
    std::vector<std::string_view> anyOf;
    std::string_view what;  // what they bring, as the sentence names it
};

// The nights' options of a command whose columns and criteria judged over the nights are
// `judgedOverNights`, the sky's settings of those of them each acts on, and --on of one
// whose users of a moment are `usingTheMoment`.
std::vector<OptionNeed> observingNeeds(const std::vector<std::string_view>& judgedOverNights,
                                       std::vector<std::string_view> usingTheMoment);

// "--night needs a column or criterion judged over the nights: --observe, --visible or
// --detectable.", for the first option given whose needs the line does not meet; empty
// when it meets them all.
std::string unmetNeed(const Arguments& a, std::span<const OptionNeed> needs);

}  // namespace varnel
