// The command line's place, night and instrument options read into observing criteria.
#include "cli/observing_options.h"

#include <cmath>
#include <vector>

#include "ephemeris/sighting.h"
#include "listing/place_text.h"
#include "numbers/number_text.h"
#include "selection/criteria_text.h"
#include "text/separated.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

// Spliced into the refusal of a --place value that does not parse; a place that parses but lies
// out of range gets the sentence of placeRangeError instead.
constexpr std::string_view placeForm =
    "a place as LAT,LON[,HEIGHT]: degrees north and east, metres, such as 48.14,11.58,520";
// The two dates bound both --night and the last night that --nights reaches. They are real
// calendar dates, which the unchecked dereferences of nightOf below rely on.
constexpr CivilDate firstNightDate{firstYearOfMoments, 1, 1};
constexpr CivilDate lastNightDate{lastYearOfMoments, 12, 31};

// Nothing comes back when the text is no calendar date or when nightOf gives none. The range of
// years is left to the caller.
std::optional<Night> nightOfText(const std::string& text) {
    const auto date = parseCalendarDate(text);
    if (!date) {
        return std::nullopt;
    }
    return nightOf({date->year, date->month, date->day});
}

// `value` says which of the three numbers was out of range; whatever is neither latitude nor
// longitude is reported as the height.
std::string placeRangeError(PlaceValue value, const std::string& text) {
    const char* what = value == PlaceValue::latitude    ? "a latitude from -90 to 90 degrees"
                       : value == PlaceValue::longitude ? "a longitude from -180 to 360 degrees"
                                                        : "a height from -1000 to 10000 metres";
    return std::string("--place takes ") + what + " (LAT,LON[,HEIGHT]); " + quotedText(text) +
           " is outside it.";
}

// A place of three numbers whose latitude is written with a decimal point and whose
// longitude and height are whole, such as 48.14,11,58, reads just as well with a decimal
// comma in the longitude (11.58, no height): the usage error that says so, or nothing.
std::string decimalCommaError(std::string_view text) {
    const std::vector<std::string_view> parts = separatedFields(text, ',');
    // An optional sign and then digits alone: 11 and -11 pass, while 11.0, a lone sign and an
    // empty part do not.
    const auto whole = [](std::string_view part) {
        if (!part.empty() && (part[0] == '-' || part[0] == '+')) {
            part.remove_prefix(1);
        }
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // All three signs of a decimal comma must be there. 48.14,11,58 is refused; 48.14,11.0,58
    // passes because its longitude has a point, and 48,11,58 because its latitude has none.
    if (parts.size() != 3 || parts[0].find('.') == std::string_view::npos || !whole(parts[1]) ||
        !whole(parts[2])) {
        return {};
    }
    return "--place " + quotedText(text) + " reads two ways: longitude " + std::string(parts[1]) +
           "° at " + std::string(parts[2]) + " m, or longitude " + std::string(parts[1]) + "." +
           std::string(parts[2]) + "° with a decimal comma; write the longitude with a point (" +
           std::string(parts[1]) + ".0 or " + std::string(parts[1]) + "." + std::string(parts[2]) +
           ").";
}

// The usage error of a criterion given without --place, or nothing.
std::string withoutPlace(const Arguments& a, const ObservingCriteria& c,
                         std::string_view withPlaceColumns) {
    // When several of these are given, the order of this list decides which one the error names,
    // not the order on the command line. --brightest is not among them, so it passes here without
    // a place.
    const char* needing[] = {"--sun-below",  "--min-altitude",       "--night",
                             "--nights",     "--seen-brighter-than", "--sky",
                             "--extinction", "--instrument",         "--reserve"};
    std::string option;
    for (const char* name : needing) {
        if (option.empty() && optionValue(a, name)) {
            option = name;
        }
    }
    if (option.empty() && c.visible) {
        option = "--visible";
    }
    if (option.empty() && c.detectable) {
        option = "--detectable";
    }
    // The caller's own flag is asked about last, such as --observe for list; an empty name means
    // there is none to ask about.
    if (option.empty() && !withPlaceColumns.empty() && hasFlag(a, withPlaceColumns)) {
        option = withPlaceColumns;
    }
    if (option.empty()) {
        return {};
    }
    return option + " needs --place LAT,LON[,HEIGHT], the place to see the comets from.";
}

}  // namespace

// Options are read in the order given, a later one replacing an earlier one of the same name. What
// belongs to the place and the night waits in `conditions` and `night` until the loop is over, so
// --night may stand before --place. Only with a place are they joined to the criteria, by seeFrom.
ObservingFromOptions observingFromOptions(const Arguments& a, std::string_view withPlaceColumns) {
    ObservingFromOptions result;
    ObservingCriteria& c = result.criteria;
    ObservingConditions conditions;
    std::optional<Night> night;
    bool place = false;
    for (const auto& [name, value] : a.options) {
        std::string& error = result.error;
        if (name == "--place") {
            const auto parsed = parsePlace(value);
            // Asked before the result of the parse is used, since a value that reads two ways may
            // parse without complaint and would then be taken with the longitude cut short.
            if (const std::string ambiguous = decimalCommaError(value); !ambiguous.empty()) {
                error = ambiguous;
            } else if (!parsed) {
                error = refusedValue(name, placeForm, value);
            } else if (const auto wrong = valueOutOfRange(*parsed)) {
                error = placeRangeError(*wrong, value);
            } else {
                conditions.place = *parsed;
                place = true;
            }
        } else if (name == "--sun-below") {
            const auto n = numberWithin(value, lowestSunLimit, highestSunLimit);
            if (!n) {
                error = refusedValue(name, "an altitude of the Sun from -18 to 0 degrees", value);
            }
            // The fallback only matters after a refusal, and the test at the end of the loop
            // returns before it is used.
            conditions.sunBelow = n.value_or(0);
        } else if (name == "--min-altitude") {
            const auto n = numberWithin(value, lowestAltitudeLimit, highestAltitudeLimit);
            if (!n) {
                error = refusedValue(name, "an altitude from 0 to 89 degrees", value);
            }
            conditions.minAltitude = n.value_or(0);
        } else if (name == "--night") {
            night = nightOfText(value);
            // The test for no night comes first because the comparisons dereference it. Both end
            // dates are themselves accepted.
            if (!night || *night < *nightOf(firstNightDate) || *night > *nightOf(lastNightDate)) {
                error = refusedValue(
                    name, "the date of a night's evening as YYYY-MM-DD, from 1900 to 2100", value);
            }
        } else if (name == "--nights") {
            const auto n = numberWithin(value, 1, ObservingSpan::mostNights);
            // A fraction is refused, as 2.5 differs from its floor 2, so an accepted number loses
            // nothing in the cast to int.
            if (!n || *n != std::floor(*n)) {
                error = refusedValue(name, "a number of nights from 1 to 366", value);
            }
            c.nights = static_cast<int>(n.value_or(1));
        } else if (name == "--seen-brighter-than") {
            // Any number that parseReal accepts will do here; unlike the options around it, this
            // one has no range.
            const Converted<double> n = parseReal(value);
            if (n.problem) {
                error = refusedValue(name, "a magnitude, such as 12", value);
            }
            c.maxSeenMagnitude = n.value;
        } else if (name == "--sky") {
            const auto n = numberWithin(value, brightestSky, darkestSky);
            if (!n) {
                error =
                    refusedValue(name,
                                 "the night sky's brightness at the zenith from 16 to 22.5 "
                                 "mag/arcsec² (21.0 a dark rural sky, 19.5 a suburb, 18 a city)",
                                 value);
            }
            // Without this option, the brightness that the criteria start with stays in force;
            // --extinction, --instrument and --reserve keep their starting values in the same way.
            c.sky.sky = n.value_or(c.sky.sky);
        } else if (name == "--extinction") {
            const auto n = numberWithin(value, leastExtinction, mostExtinction);
            if (!n) {
                error = refusedValue(name, "an extinction from 0.05 to 1 magnitudes per airmass",
                                     value);
            }
            conditions.extinction = n.value_or(conditions.extinction);
        } else if (name == "--instrument") {
            const auto instrument = parseInstrument(value);
            if (!instrument) {
                error =
                    refusedValue(name,
                                 "eye, or MxD: a magnification M from 1 to 1000 and an aperture "
                                 "D from 5 to 2000 mm, such as 10x50",
                                 value);
            }
            c.sky.instrument = instrument.value_or(c.sky.instrument);
        } else if (name == "--reserve") {
            const auto n = numberWithin(value, leastReserve, mostReserve);
            if (!n) {
                error = refusedValue(name, "a reserve from -2 to 5 magnitudes", value);
            }
            c.sky.reserve = n.value_or(c.sky.reserve);
        } else if (name == "--brightest") {
            // The upper bound keeps the count within a std::size_t of 32 bits.
            const auto n = numberWithin(value, 1, 1e9);
            if (!n || *n != std::floor(*n)) {
                error = refusedValue(name, "a number of comets, such as 20", value);
            }
            c.brightest = static_cast<std::size_t>(n.value_or(1));
        }
        // The first bad value ends the reading, so it is reported ahead of a missing --place.
        if (!error.empty()) {
            return result;
        }
    }
    // These flags have to be set before withoutPlace is called, which reads them from the
    // criteria.
    c.visible = hasFlag(a, "--visible");
    c.detectable = hasFlag(a, "--detectable");
    // A missing place is no error in itself: the error stays empty unless something given needs a
    // place, and seeFrom is not run.
    if (!place) {
        result.error = withoutPlace(a, c, withPlaceColumns);
        return result;
    }
    seeFrom(c, conditions, night);
    // Tested after seeFrom, because the first night is read from the criteria. The first night
    // counts as one of the nights, hence the minus one: from 2100-12-30, 2 nights end on
    // 2100-12-31 and are accepted, while 3 are refused.
    if (Night{c.firstNight.day + c.nights - 1} > *nightOf(lastNightDate)) {
        result.error =
            "--nights takes a number of nights that end by 2100-12-31, the end of the years in "
            "which the Earth's position is known well; " +
            std::to_string(c.nights) + " nights reach past it.";
    }
    return result;
}

// The place becomes the title of a table; for other formats the title is empty, so their output
// holds only the listing. It is also told when the errors go to a terminal, except when a table on
// the terminal already shows it: a table sent to a file has it in both places.
std::string tellPlaceUsed(const ObservingCriteria& c, bool table, const Io& io) {
    if (!c.conditions) {
        return {};
    }
    const std::string line = placeLine(c.conditions->place);
    if (io.errIsTerminal && !(table && io.outIsTerminal)) {
        io.tell(line);
    }
    return table ? line : std::string();
}

// The caller's own flags stay in front and the shared ones follow. The result holds views, so the
// text of the names passed in must outlive it, as string literals do.
std::vector<std::string_view> withObservingFlags(std::vector<std::string_view> flags) {
    flags.insert(flags.end(), std::begin(observingFlagNames), std::end(observingFlagNames));
    return flags;
}

}  // namespace varnel
