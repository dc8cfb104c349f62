// Where a plan's rows go, the same for every front end: a listing printer, measured first
// for the aligned table, or the events of a calendar.
#pragma once

#include <ostream>

#include "calendar/calendar_writer.h"
#include "listing/listing_printer.h"
#include "listing_engine/plan_listing.h"
#include "selection/observing_criteria.h"

namespace varnel {

// Where, under what sky and over which nights the observing criteria plan.
PlanRequest planRequestOf(const ObservingCriteria& o);

// The rows printed by `printer` (its columns planColumns()); `begun` turns true once the
// first row has begun the listing.
PlanOutput planListingOutput(ListingPrinter& printer, bool& begun);

// The rows written to `out` as the events of `calendar`; the calendar's opening and close
// are the caller's.
PlanOutput planCalendarOutput(std::ostream& out, const CalendarWriter& calendar,
                              const PlanRequest& request);

}  // namespace varnel
