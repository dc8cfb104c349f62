// The command line's criteria options (--max-q, --brighter-than, ...) read into criteria.
#include "cli/criteria_options.h"

#include <cmath>
#include <string_view>

#include "cli/arguments.h"
#include "ephemeris/sighting.h"
#include "ephemeris/time_scales.h"
#include "numbers/number_text.h"
#include "selection/criteria_text.h"
#include "text/visible_text.h"

namespace varnel {

// The text is parsed first and its year tested after, so a malformed value and a real date out of
// range get different sentences. On either refusal the result is empty and `error` is filled; on
// success `error` is left untouched.
std::optional<CalendarMoment> momentOfOption(std::string_view name, const std::string& value,
                                             std::string& error) {
    const auto moment = parseMoment(value);
    if (!moment) {
        error = refusedValue(name, "a moment as YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]", value);
        return std::nullopt;
    }
    // Only the year is compared, and both end years are accepted whole, up to the last moment of
    // December 31.
    if (moment->year < firstYearOfMoments || moment->year > lastYearOfMoments) {
        error = std::string(name) + " takes a moment from " + std::to_string(firstYearOfMoments) +
                " to " + std::to_string(lastYearOfMoments) +
                ", the years in which the Earth's position is known well; " + quotedText(value) +
                " is outside them.";
        return std::nullopt;
    }
    return moment;
}

CriteriaFromOptions criteriaFromOptions(
    const std::vector<std::pair<std::string, std::string>>& options) {
    CriteriaFromOptions result;
    CriteriaOptions& given = result.options;
    // Values go straight into the result through this reference, so a return on an error still
    // carries the criteria read before it.
    Criteria& c = given.chosen.criteria;
    std::optional<CalendarMoment> moment;
    for (const auto& option : options) {
        const std::string& name = option.first;
        const std::string& value = option.second;
        // Built anew for each option, so that it names the current option and value when it
        // refuses. It assigns even then; the test of the error after the chain ends the reading.
        const auto number = [&](std::optional<double>& into, std::string_view form) {
            const Converted<double> n = parseReal(value);
            if (n.problem) {
                result.error = refusedValue(name, form, value);
            }
            into = n.value;
        };
        const auto date = [&](std::optional<CalendarMoment>& into) {
            into = parseCalendarDate(value);
            if (!into) {
                result.error = refusedValue(name, "a date as YYYY-MM-DD", value);
            }
        };
        if (name == "--name") {
            c.nameContains = value;
        } else if (name == "--perihelion-from") {
            date(c.perihelionFrom);
        } else if (name == "--perihelion-to") {
            date(c.perihelionTo);
        } else if (name == "--max-q") {
            number(c.maxPerihelionDistance, "a distance in AU, such as 1.5");
        } else if (name == "--max-absolute-magnitude") {
            number(c.maxAbsoluteMagnitude, "a magnitude, such as 12");
        } else if (name == "--brighter-than") {
            number(c.maxEstimatedMagnitude, "a magnitude, such as 12");
        } else if (name == "--min-elongation") {
            number(c.minElongation, "an angle in degrees, such as 30");
        } else if (name == "--same-comets-as") {
            given.sameCometsAs = value;
        } else if (name == "--on") {
            moment = momentOfOption(name, value, result.error);
        } else {
            // The pairs may hold options of other kinds, such as --format; skipping them here
            // keeps them from counting as criteria.
            continue;
        }
        // Tested after each option, so the first bad value in the order given is the one reported.
        if (!result.error.empty()) {
            return result;
        }
        // --on only sets the moment to judge at and chooses no comet, so given alone it leaves
        // `any` false.
        given.any = given.any || name != "--on";
    }
    // A date the calendar has, in the years ERFA's clock knows, always converts.
    given.chosen.momentTt = julianDateTtFromUtc(moment.value_or(calendarMomentNow())).value_or(0);
    return result;
}

}  // namespace varnel
