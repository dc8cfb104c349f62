// The plan's rows as the cells of a listing or the events of a calendar.
#include "listing_engine/plan_outputs.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "calendar/plan_calendar.h"
#include "listing/plan_columns.h"

namespace varnel {

PlanRequest planRequestOf(const ObservingCriteria& o) {
    const SkySettings settings = skyFor(*o.conditions, o.sky);
    return {o.conditions->place, settings, o.firstNight, o.nights, o.conditions->from};
}

PlanOutput planListingOutput(ListingPrinter& printer, bool& begun) {
    PlanOutput out;
    auto cells = std::make_shared<std::vector<ListingCell>>();
    if (printer.needsMeasuring()) {
        out.measure = [&printer, cells](const PlanRow& r) {
            fillPlanRow(*cells, r.name, r.window);
            printer.measure(*cells);
        };
    }
    out.take = [&printer, &begun, cells](const PlanRow& r) {
        if (!begun) {
            printer.begin();
            begun = true;
        }
        fillPlanRow(*cells, r.name, r.window);
        printer.print(*cells);
        return !printer.failed();
    };
    return out;
}

PlanOutput planCalendarOutput(std::ostream& out, const CalendarWriter& calendar,
                              const PlanRequest& request) {
    // The rows come night by night: the names of the night so far, as a name listed
    // twice needs a UID of its own for each of its events.
    struct NightSoFar {
        std::optional<Night> night;
        std::unordered_map<std::string, int> seen;
    };
    PlanOutput output;
    output.take = [&out, &calendar, request,
                   so = std::make_shared<NightSoFar>()](const PlanRow& r) {
        if (so->night != r.window.night) {
            so->night = r.window.night;
            so->seen.clear();
        }
        const int occurrence = ++so->seen[r.name];
        out << calendar.event(
            planEvent(r.name, r.window, request.place, request.settings, occurrence));
        return static_cast<bool>(out);
    };
    return output;
}

}  // namespace varnel
