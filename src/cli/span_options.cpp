// The span of an ephemeris as list's options give it, checked as a usage error would be.
#include "cli/span_options.h"

#include "cli/criteria_options.h"
#include "selection/criteria_text.h"
#include "text/visible_text.h"

namespace varnel {

// Checks one condition at a time and returns at the first that fails, so `error` holds one
// sentence and `moments` stays empty beside it. With neither option given both members are empty,
// which means a list without a span.
SpanFromOptions spanFromOptions(const Arguments& a, bool ephemeris, bool otherColumns) {
    SpanFromOptions result;
    const auto until = optionValue(a, "--until");
    const auto every = optionValue(a, "--every");
    if (!until) {
        if (every) {
            result.error = "--every is the step of an ephemeris over a span; give --until too.";
        }
        return result;
    }
    // momentOfOption is handed result.error to fill, so a refused moment needs no sentence here.
    const auto last = momentOfOption("--until", *until, result.error);
    if (!last) {
        return result;
    }
    const auto on = optionValue(a, "--on");
    if (!on) {
        result.error = "--until ends an ephemeris over a span; give --on, its first moment, too.";
        return result;
    }
    if (!every) {
        result.error =
            "--until needs --every STEP, the time between the moments: 30m, 6h, 1d or 7d.";
        return result;
    }
    const auto step = stepMinutesOf(*every);
    if (!step) {
        result.error = refusedValue(
            "--every", "a whole number of minutes, hours or days, such as 30m, 6h, 1d or 7d",
            *every);
        return result;
    }
    // The two flags are looked at only after the values have been read, so a malformed --every is
    // told before a missing --ephemeris.
    if (!ephemeris) {
        result.error = "--until lists the ephemeris over a span; give --ephemeris too.";
        return result;
    }
    if (otherColumns) {
        result.error = "--until lists the ephemeris alone: --observe and --sort do not go with it.";
        return result;
    }
    // --on has been read by the criteria already.
    const auto first = parseMoment(*on);
    // Dereferencing `first` relies on the criteria having refused a malformed --on before this
    // call. Nothing comes back when --until is before --on; the same moment for both is accepted.
    result.moments = SpanMoments::of(*first, *last, *step);
    if (!result.moments) {
        result.error = "--until takes a moment no earlier than --on; " + quotedText(*until) +
                       " is before " + quotedText(*on) + ".";
        return result;
    }
    // A short step reaches the limit quickly: 1m over seven days is 7 x 1440 = 10080 steps, more
    // than the 10000 moments the help allows.
    if (result.moments->count() > SpanMoments::most) {
        result.error = "--every " + visibleText(*every) + " from --on to --until makes " +
                       std::to_string(result.moments->count()) + " moments; at most " +
                       std::to_string(SpanMoments::most) + " are listed.";
        // Cleared so that an error never comes with moments, as in the returns above.
        result.moments.reset();
    }
    return result;
}

}  // namespace varnel
