// The options that do nothing without others, refused by what each needs.
#include "cli/option_needs.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace varnel {

namespace {

// A need may name either kind of argument: --detectable is a flag, --brightest takes a value. Both
// lists are searched, so the needs don't have to say which.
bool given(const Arguments& a, std::string_view name) {
    return hasFlag(a, name) ||
           std::any_of(a.options.begin(), a.options.end(),
                       [name](const auto& option) { return option.first == name; });
}

}  // namespace

std::vector<OptionNeed> observingNeeds(const std::vector<std::string_view>& judgedOverNights,
                                       std::vector<std::string_view> usingTheMoment) {
    std::vector<OptionNeed> needs;
    // These four share one need: a single user from `judgedOverNights` is enough for them.
    for (const std::string_view option : {"--night", "--nights", "--min-altitude", "--sun-below"}) {
        needs.push_back({option, judgedOverNights, "a column or criterion judged over the nights"});
    }
    needs.push_back({"--on", std::move(usingTheMoment), "something judged at a moment"});
    // The sky's settings act on some of those only: the sky and the instrument on what is
    // judged against the sky, the air on every seen magnitude, the reserve on detectability.
    const auto among = [&](std::initializer_list<std::string_view> users) {
        std::vector<std::string_view> found;
        std::copy_if(judgedOverNights.begin(), judgedOverNights.end(), std::back_inserter(found),
                     [&](std::string_view o) {
                         return std::find(users.begin(), users.end(), o) != users.end();
                     });
        return found;
    };
    const auto againstTheSky = among({"--observe", "--detectable"});
    for (const std::string_view option : {"--sky", "--instrument"}) {
        needs.push_back({option, againstTheSky, "a column or criterion judged against the sky"});
    }
    needs.push_back({"--extinction",
                     among({"--observe", "--detectable", "--seen-brighter-than", "--brightest"}),
                     "a column or criterion of the seen magnitude"});
    needs.push_back({"--reserve", among({"--detectable"}), "the criterion of what is detectable"});
    return needs;
}

// Answers with the first unmet need only, going through what was given rather than through
// `needs`.
std::string unmetNeed(const Arguments& a, std::span<const OptionNeed> needs) {
    std::vector<std::string_view> givenNames;
    for (const auto& option : a.options) {
        givenNames.push_back(option.first);
    }
    // Flags go after the options, so an unmet option is told before an unmet flag.
    givenNames.insert(givenNames.end(), a.flags.begin(), a.flags.end());
    for (const std::string_view name : givenNames) {
        const auto need = std::find_if(needs.begin(), needs.end(),
                                       [&name](const OptionNeed& n) { return n.option == name; });
        // A name without an entry needs nothing; otherwise one given user is enough.
        if (need == needs.end() || std::any_of(need->anyOf.begin(), need->anyOf.end(),
                                               [&a](std::string_view o) { return given(a, o); })) {
            continue;
        }
        std::string list;
        for (std::size_t i = 0; i < need->anyOf.size(); ++i) {
            // The first name gets no separator, the last " or ", those between a comma: one name
            // gives "A", two "A or B", three "A, B or C". Testing i == 0 first keeps a lone name,
            // which is also the last, free of " or ".
            list += i == 0 ? "" : i + 1 == need->anyOf.size() ? " or " : ", ";
            list += need->anyOf[i];
        }
        return std::string(name) + " has no effect here: it needs " + std::string(need->what) +
               ", " + list + ".";
    }
    return {};
}

}  // namespace varnel
